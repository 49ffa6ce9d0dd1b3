# Sources of game/modes (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  modes/Book_Checking_Controller.cpp
  modes/Book_Layout.cpp
)
