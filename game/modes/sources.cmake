# Sources of game/modes (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  modes/Book_Checking_Controller.cpp
  modes/Book_Layout.cpp
  modes/Judge.cpp
  modes/Marks.cpp
  modes/Order.cpp
  modes/Star_Controller.cpp
)
