#include "web_shot.hpp"

#include <emscripten.h>

#include <memory>

#include "web/main_loop.hpp"

namespace webplay {

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// clang-format off
EM_JS(int, jsPrepareCanvas, (int width, int height), {
    var c = Module['canvas'] || document.getElementById('canvas');
    if (!c) return 0;
    if (c.width !== width) c.width = width;
    if (c.height !== height) c.height = height;
    return 1;
});
EM_JS(void, jsKeepShot, (const char* path), {
    var c = Module['canvas'] || document.getElementById('canvas');
    Module.playShots = Module.playShots || {};
    Module.playShots[UTF8ToString(path)] = c.toDataURL('image/png');
});
EM_JS(int, jsSaveShot, (const char* path), {
    var c = Module['canvas'] || document.getElementById('canvas');
    var url = c.toDataURL('image/png');
    var text = atob(url.substring(url.indexOf(',') + 1));
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    try {
        FS.writeFile(UTF8ToString(path), bytes);
    } catch (e) {
        return 0;
    }
    return 1;
});
// clang-format on

bool drawFrame(eng::World& world, std::string& why) {
    // One drawer for the page: it keeps the texts it has sent to the page's script.
    static std::unique_ptr<web::FrameDrawer> drawer = web::makeCanvasDrawer(world);
    if (!drawer || !jsPrepareCanvas(kWidth, kHeight)) {
        why = "the page has no canvas";
        return false;
    }
    drawer->resize(kWidth, kHeight);
    // The page makes a sprite's bitmap at a new size only when two frames running ask for it
    // (a tween passes through many): the picture is drawn twice, as the desktop draws every
    // sprite at its exact size.
    drawer->draw(world, web::Overlays{});
    drawer->draw(world, web::Overlays{});
    return true;
}

}  // namespace

bool screenshot(eng::World& world, const std::string& path, std::string& why) {
    if (!drawFrame(world, why)) return false;
    jsKeepShot(path.c_str());
    return true;
}

bool capture(eng::World& world, const std::string& path) {
    std::string why;
    return drawFrame(world, why) && jsSaveShot(path.c_str()) != 0;
}

}  // namespace webplay
