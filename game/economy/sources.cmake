# Sources of game/economy (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  economy/CoinHandler.cpp
)
