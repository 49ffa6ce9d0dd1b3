# The game's folders include one another in one direction only. They stand in levels, from the
# bottom: a folder's headers and sources may include its own folder and the folders of the levels
# below it, never one beside it or above it (so one recipe never reaches into another).
#
#   effects      the visual helpers, which know only the engine
#   state        the game's state, its instances, the loaders, the menus and the next buttons
#   audio        the sound manager and its helper
#   interaction  the kit of drags, gauges and controls the recipes are made of
#   ads          the ad facade, the popups and the rewarded videos
#   promo        the cross-promotion panel, switched by the ads' remote settings
#   economy      coins, locks and achievements, which open the coin popups and pay the rewards
#   recipes/*    the donut, the glazed donut, the milkshake
#   modes        the recipe book, the order ticket, the marks, the judge and the stars, which
#                read what a recipe made
#   scenes       the scene layouts, which put everything together
#
# The ads stand below the coins: the coin wallet and the locks open the ads' popups and pay the
# rewards, while the ads ask the wallet for coins and coin effects only through the hooks of
# ads/rewarded_ads.hpp. A lower folder that must reach a higher one does it the same way, through a
# small struct of hooks the higher folder fills in at start-up (state/state_hooks.hpp,
# rewards::Hooks in ads/rewarded_ads.hpp, decoration::Receivers in recipes/donut/decoration_calls.hpp,
# Pop_Scale_Downn::closed in effects/idle_hint.hpp).
#
# Run as `cmake -DGAME_DIR=<game folder> -P layering.cmake`.
cmake_minimum_required(VERSION 3.25)
set(levels
  "effects"
  "state"
  "audio"
  "interaction"
  "ads"
  "promo"
  "economy"
  "recipes/donut|recipes/glazed_donut|recipes/milkshake"
  "modes"
  "scenes"
)
set(faults 0)
macro(fault text)
  message(SEND_ERROR "${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

# Every folder of the game with code stands on a level.
set(placed "")
foreach(level IN LISTS levels)
  string(REPLACE "|" ";" folders "${level}")
  list(APPEND placed ${folders})
endforeach()
file(GLOB_RECURSE all_sources RELATIVE "${GAME_DIR}" "${GAME_DIR}/*.hpp" "${GAME_DIR}/*.cpp")
foreach(source IN LISTS all_sources)
  get_filename_component(folder "${source}" DIRECTORY)
  if(NOT folder IN_LIST placed)
    fault("${source}: game/${folder} stands on no level of layering.cmake")
    list(APPEND placed "${folder}")
  endif()
endforeach()

set(below "")
foreach(level IN LISTS levels)
  string(REPLACE "|" ";" folders "${level}")
  foreach(folder IN LISTS folders)
    file(GLOB sources RELATIVE "${GAME_DIR}" "${GAME_DIR}/${folder}/*.hpp" "${GAME_DIR}/${folder}/*.cpp")
    if(NOT sources)
      fault("no sources in ${GAME_DIR}/${folder}: is the level list out of date?")
    endif()
    foreach(source IN LISTS sources)
      file(STRINGS "${GAME_DIR}/${source}" lines REGEX "^#include \"[^\"]+\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" included "${line}")
        get_filename_component(target "${included}" DIRECTORY)
        if(target STREQUAL folder OR NOT target IN_LIST placed OR target IN_LIST below)
          continue()
        endif()
        fault("${source}: #include \"${included}\" (game/${folder} may include only the folders below it)")
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${folders})
endforeach()

if(faults EQUAL 0)
  message(STATUS "game folders: every include goes to the own folder or a level below")
endif()
