# Sources of game/ads (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  ads/AdsManager.cpp
)
