# Sources of game/ads (paths relative to game/).
target_sources(sprinkles_game PRIVATE
  ads/AdSettings.cpp
  ads/AdsManager.cpp
  ads/HouseAdNetwork.cpp
  ads/PopUpHandler.cpp
  ads/RewardedAds.cpp
  ads/SplashPopup.cpp
)
