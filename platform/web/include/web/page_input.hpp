// The page's events to the game's input, by the rules the desktop window follows
// (common/pointer_input.hpp): the script in input.js hands each pointer, key and motion event to
// the functions below, and every step pushes the state into the engine.
#pragma once

#include "common/pointer_input.hpp"

namespace web {

// The page's input, installed once (the listeners stay for the page's life).
platform::PointerInput& pageInput();
void installPageInput();

// Called once, on the player's first touch or key: a browser lets sound start only then.
void onFirstGesture(void (*callback)(void*), void* context);

}  // namespace web
