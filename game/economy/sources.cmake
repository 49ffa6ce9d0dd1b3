# Sources of game/economy (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  economy/Achievements.cpp
  economy/CoinHandler.cpp
  economy/Locks.cpp
)
