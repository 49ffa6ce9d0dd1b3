# Sources of game/effects (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  effects/MultiRez.cpp
  effects/ArrowEffects.cpp
  effects/IdleHint.cpp
  effects/CoverView.cpp
)
