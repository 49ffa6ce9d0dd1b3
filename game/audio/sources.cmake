# Sources of game/audio (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  audio/SoundManager_Own.cpp
  audio/SoundHalper.cpp
)
