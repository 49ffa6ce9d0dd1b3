# Compiler settings every target of the browser build shares, included before the engine and the
# game so that they compile unchanged.
#
# Emscripten's C++ library has its coroutine support under <experimental/coroutine> only; the
# shim folder supplies <coroutine> ahead of the library's headers. Timed sequences resume one
# another by returning coroutine handles, which needs WebAssembly tail calls to keep the stack flat.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/shim)
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The shim hands the compiler the experimental names on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's Emscripten runs its JavaScript optimiser with the Node.js on the PATH and needs Debian's
# acorn, which only Debian's own Node.js finds by itself; any other Node.js is shown the way.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()
