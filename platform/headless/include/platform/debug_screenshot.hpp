// A debug picture of the current frame, for headless runs until the real renderer exists.
//
// The main camera's view over the camera's background colour: every enabled sprite as a filled
// rectangle (its size times the object's scale, turned by its z rotation) in a colour made from
// its sprite name and tinted by its colour, in sorting order and then far to near; then the UI
// canvases: images as rectangles (partly, by their fill), texts as a thin dark bar.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace platform {

// Writes the picture as an RGB PNG of width x height pixels, laid out as a screen of that size
// would show it. Returns false when the size is unusable or the file cannot be written.
bool writeDebugScreenshot(eng::World& world, const std::string& pngPath, int width = 1280, int height = 720);

}  // namespace platform
