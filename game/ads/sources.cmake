# Sources of game/ads (paths relative to game/).
# Every .cpp of the folder is picked up by itself, so a new behaviour's header and .cpp need no
# edit here.
file(GLOB SPRINKLES_ADS_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/ads/*.cpp)
target_sources(sprinkles_game PRIVATE ${SPRINKLES_ADS_SOURCES})
