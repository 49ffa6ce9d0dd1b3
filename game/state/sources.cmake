# Sources of game/state (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  state/GameManager.cpp
  state/Loaders.cpp
  state/NextButtons.cpp
  state/Menus.cpp
  state/Splash.cpp
)
