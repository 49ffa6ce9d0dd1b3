# Sources of game/scenes (paths relative to game/). Every scene layout is a `*_scene.cpp` file of
# this folder and is picked up by itself: adding a scene stays one row in catalogue.hpp.
file(GLOB SPRINKLES_SCENE_LAYOUTS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/scenes/*_scene.cpp)
target_sources(sprinkles_game PRIVATE
  scenes/book_layout.cpp
  scenes/achievement_panel.cpp
  scenes/catalogue.cpp
  scenes/coin_bar.cpp
  scenes/decoration_locks.cpp
  scenes/kit.cpp
  scenes/layout.cpp
  scenes/menu_parts.cpp
  scenes/star_popup.cpp
  ${SPRINKLES_SCENE_LAYOUTS}
)
