# Sources of game/ads (paths relative to game/).
# Every .cpp of the folder is picked up by itself, so a new behaviour's header and .cpp need no
# edit here.
file(GLOB SPRINKLES_ADS_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/ads/*.cpp)
target_sources(sprinkles_game PRIVATE ${SPRINKLES_ADS_SOURCES})

# The advertising settings the game ships with go into the build as a string
# (ads::shippedRemoteSettingsText); editing the file reconfigures.
set(_shipped_ad_settings ${CMAKE_CURRENT_SOURCE_DIR}/ads/remote_ad_settings.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_shipped_ad_settings})
file(READ ${_shipped_ad_settings} SPRINKLES_SHIPPED_AD_SETTINGS)
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/shipped_ad_settings.cpp
     CONTENT "// Made by game/ads/sources.cmake from game/ads/remote_ad_settings.txt.\n#include \"ads/ad_settings.hpp\"\n\nnamespace game::ads {\nstd::string_view shippedRemoteSettingsText() {\n    return R\"sprinkles(@SPRINKLES_SHIPPED_AD_SETTINGS@)sprinkles\";\n}\n}  // namespace game::ads\n"
     @ONLY)
target_sources(sprinkles_game PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated/shipped_ad_settings.cpp)
