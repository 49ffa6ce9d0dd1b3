# A behaviour's object or component reference declared as a plain member would be neither
# inspected nor remapped on template copies: every one is an ENG_FIELD (or eng::RunState, for a
# reference a copy must not share). Run as `cmake -DGAME_DIR=<game folder> -P declared_refs.cmake`.
file(GLOB_RECURSE headers "${GAME_DIR}/*.hpp")
set(reference "(eng::ObjRef|eng::CompRef<[^>]*>|std::vector<eng::ObjRef>|std::array<eng::ObjRef[^>]*>)")
set(faults 0)
foreach(header IN LISTS headers)
  file(STRINGS "${header}" members REGEX "^[ ]+(const )?${reference}[ ]+[A-Za-z_][A-Za-z0-9_]*[ ]*(=|;|{)")
  foreach(line IN LISTS members)
    file(RELATIVE_PATH shown "${GAME_DIR}" "${header}")
    message(SEND_ERROR "${shown}: '${line}' is a reference member outside ENG_FIELD")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
if(faults EQUAL 0)
  message(STATUS "game headers: every reference member is declared with ENG_FIELD")
endif()
