// Screenshots of the play-script runner in the browser: the current frame drawn on a canvas of
// 1280 x 720 (as the desktop's pictures are) and handed to the page as a PNG data URL in
// Module.playShots[path]. The page's driver writes them out as files.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace webplay {

bool screenshot(eng::World& world, const std::string& path, std::string& why);
// The device's screen capture in the runner: the frame drawn the same way and written as a PNG
// file at `path` in the page's file system (not handed to the driver).
bool capture(eng::World& world, const std::string& path);

}  // namespace webplay
