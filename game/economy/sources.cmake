# Sources of game/economy (paths relative to game/).
# Every .cpp of the folder is picked up by itself, so a new behaviour's header and .cpp need no
# edit here.
file(GLOB SPRINKLES_ECONOMY_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/economy/*.cpp)
target_sources(sprinkles_game PRIVATE ${SPRINKLES_ECONOMY_SOURCES})
