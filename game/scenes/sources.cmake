# Sources of game/scenes (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  scenes/catalogue.cpp
  scenes/layout.cpp
  scenes/splash_scene.cpp
  scenes/loading_scene.cpp
  scenes/main_menu_scene.cpp
)
