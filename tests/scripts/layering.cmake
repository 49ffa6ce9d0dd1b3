# The game's folders include one another in one direction only: the shared kit (interaction,
# state, audio, ads, effects) knows no recipe, the interaction kit knows no scene, and one recipe
# never reaches into another. Run as `cmake -DGAME_DIR=<game folder> -P layering.cmake`.
set(rules
  "interaction:recipes/|scenes/"
  "state:recipes/"
  "audio:recipes/|scenes/"
  "ads:recipes/|scenes/"
  "effects:recipes/|scenes/"
  "recipes/donut:recipes/(glazed_donut|milkshake)/"
  "recipes/glazed_donut:recipes/(donut|milkshake)/"
  "recipes/milkshake:recipes/(donut|glazed_donut)/"
)
set(faults 0)
foreach(rule IN LISTS rules)
  string(FIND "${rule}" ":" colon)
  string(SUBSTRING "${rule}" 0 ${colon} folder)
  math(EXPR start "${colon} + 1")
  string(SUBSTRING "${rule}" ${start} -1 forbidden)
  file(GLOB sources "${GAME_DIR}/${folder}/*.hpp" "${GAME_DIR}/${folder}/*.cpp")
  if(NOT sources)
    message(SEND_ERROR "no sources in ${GAME_DIR}/${folder}: is the folder list out of date?")
    math(EXPR faults "${faults} + 1")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"(${forbidden})")
    foreach(line IN LISTS includes)
      file(RELATIVE_PATH shown "${GAME_DIR}" "${source}")
      message(SEND_ERROR "${shown}: ${line} (game/${folder} may not include ${forbidden})")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()
if(faults EQUAL 0)
  message(STATUS "game folders: every include goes the allowed way")
endif()
