# The world's header reaches only what the world's own declaration needs. The services it holds
# (tweens, physics, audio, the scheduler, prefs, device services) and the drawing, UI and camera
# headers are included by the code that uses them, so changing one of them rebuilds only its
# users, not every file that knows the world. This follows the engine's quoted includes from
# world.hpp and behaviour.hpp, header by header, and fails when one of those is reached again.
#
# Run as `cmake -DENGINE_INCLUDE=<engine/include folder> -P engine_headers.cmake`.
cmake_minimum_required(VERSION 3.25)
set(kept_out
  "engine/tween.hpp"
  "engine/physics.hpp"
  "engine/audio.hpp"
  "engine/scheduler.hpp"
  "engine/prefs.hpp"
  "engine/services.hpp"
  "engine/render.hpp"
  "engine/animator.hpp"
  "engine/ui.hpp"
  "engine/pointer.hpp"
  "engine/view.hpp"
)
set(faults 0)

foreach(start "engine/world.hpp" "engine/behaviour.hpp")
  set(seen "")
  set(todo "${start}")
  set(via_${start}_${start} "")
  while(todo)
    list(POP_FRONT todo header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${header}")
    set(file "${ENGINE_INCLUDE}/${header}")
    if(NOT EXISTS "${file}")
      message(SEND_ERROR "${start}: ${header} not found under ${ENGINE_INCLUDE}")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^#include \"engine/[a-z_]+\\.hpp\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"(engine/[a-z_]+\\.hpp)\".*" "\\1" next "${line}")
      if(NOT next IN_LIST seen)
        list(APPEND todo "${next}")
        if(NOT DEFINED via_${start}_${next})
          set(via_${start}_${next} "${via_${start}_${header}} ${header} ->")
        endif()
      endif()
    endforeach()
  endwhile()
  # Each header needs one engine header for certain; not seeing it means the includes went unread.
  if(start STREQUAL "engine/world.hpp")
    set(must "engine/object.hpp")
  else()
    set(must "engine/component.hpp")
  endif()
  if(NOT must IN_LIST seen)
    message(SEND_ERROR "${start}: did not reach ${must}; the includes were not read")
    math(EXPR faults "${faults} + 1")
  endif()
  foreach(out IN LISTS kept_out)
    if(out IN_LIST seen)
      message(SEND_ERROR "${start} includes ${out} (through${via_${start}_${out}} ${out}); include it where it is used")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} unwanted engine include(s)")
endif()
message(STATUS "world.hpp and behaviour.hpp reach none of the service headers")
