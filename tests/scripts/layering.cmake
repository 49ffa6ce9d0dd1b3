# The game's folders include one another in one direction only. They stand in levels, from the
# bottom: a folder's headers and sources may include its own folder and the folders of the levels
# below it, never one beside it or above it (so one recipe never reaches into another).
#
#   effects      the visual helpers, which know only the engine
#   state        the game's state, its instances, the loaders, the menus and the next buttons
#   audio        the sound manager and its helper
#   interaction  the kit of drags, gauges and controls the recipes are made of
#   economy      coins, locks and achievements
#   ads          the ad facade, the popups and the rewarded videos (which pay coins)
#   recipes/*    the donut, the glazed donut, the milkshake
#   modes        the recipe book, the order ticket, the marks, the judge and the stars, which
#                read what a recipe made
#   scenes       the scene layouts, which put everything together
#
# Run as `cmake -DGAME_DIR=<game folder> -P layering.cmake`.
cmake_minimum_required(VERSION 3.25)
set(levels
  "effects"
  "state"
  "audio"
  "interaction"
  "economy"
  "ads"
  "recipes/donut|recipes/glazed_donut|recipes/milkshake"
  "modes"
  "scenes"
)
# Includes that still go up a level, each as <file>:<include>. None may be added; one that no
# longer happens must be taken off the list.
set(still_upward
  "economy/CoinHandler.cpp:ads/PopUpHandler.hpp"
  "economy/Locks.cpp:ads/PopUpHandler.hpp"
  "economy/Locks.cpp:modes/Book_Checking_Controller.hpp"
  "recipes/donut/Cream.cpp:modes/Book_Checking_Controller.hpp"
  "recipes/donut/DecorationCalls.cpp:modes/Book_Checking_Controller.hpp"
  "recipes/donut/Donut_Making_2_Main.cpp:modes/Book_Checking_Controller.hpp"
  "recipes/donut/Donut_Making_2_Main.cpp:modes/Order.hpp"
  "state/Loaders.cpp:ads/AdsManager.hpp"
  "state/Loaders.cpp:scenes/catalogue.hpp"
  "state/Menus.cpp:ads/AdsManager.hpp"
  "state/Menus.cpp:ads/PopUpHandler.hpp"
  "state/Menus.cpp:audio/SoundManager_Own.hpp"
  "state/Menus.cpp:economy/Locks.hpp"
  "state/Menus.cpp:modes/Book_Checking_Controller.hpp"
  "state/Splash.cpp:interaction/FillBars.hpp"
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

set(used "")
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
        if("${source}:${included}" IN_LIST still_upward)
          list(APPEND used "${source}:${included}")
        else()
          fault("${source}: #include \"${included}\" (game/${folder} may include only the folders below it)")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${folders})
endforeach()

foreach(entry IN LISTS still_upward)
  if(NOT entry IN_LIST used)
    fault("${entry} no longer goes up a level: take it off the list in layering.cmake")
  endif()
endforeach()

if(faults EQUAL 0)
  list(LENGTH still_upward left)
  message(STATUS "game folders: every include goes down a level (${left} listed ones still go up)")
endif()
