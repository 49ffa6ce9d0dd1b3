# Sources of game/scenes (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  scenes/catalogue.cpp
)
