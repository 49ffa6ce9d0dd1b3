# Sources of game/promo (paths relative to game/).
# Every .cpp of the folder is picked up by itself, so a new behaviour's header and .cpp need no
# edit here.
file(GLOB SPRINKLES_PROMO_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/promo/*.cpp)
target_sources(sprinkles_game PRIVATE ${SPRINKLES_PROMO_SOURCES})

# The descriptor is read with nlohmann-json (Debian's nlohmann-json3-dev), header only. The browser
# build's compiler does not look in the system's headers, so it gets a copy of that one folder.
if(EMSCRIPTEN)
  find_path(SPRINKLES_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(_json_copy ${CMAKE_BINARY_DIR}/third_party/include)
  file(COPY ${SPRINKLES_NLOHMANN_DIR}/nlohmann DESTINATION ${_json_copy})
  target_include_directories(sprinkles_game SYSTEM PRIVATE ${_json_copy})
else()
  find_package(nlohmann_json 3.9 REQUIRED)
  target_link_libraries(sprinkles_game PRIVATE nlohmann_json::nlohmann_json)
endif()
