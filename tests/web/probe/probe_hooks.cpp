// Questions for the browser tests, linked into the game's own page program (platform/web's
// entry point, unchanged): functions the tests call between frames to check what the game shows
// (play-script `expect` lines) and to find where on the canvas an object is, so that they can touch
// it with real touch events. The tests serve this module in place of the game's on the game's own
// page.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "economy/achievements.hpp"
#include "economy/coin_handler.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"
#include "playscript/resolve.hpp"
#include "playscript/runner.hpp"
#include "web/main_loop.hpp"

namespace {

std::string gOutput;

// Where a finger goes for an object: the centre of its enabled collider, else its position.
eng::Vec3 objectPoint(const eng::GameObject& o) {
    for (const eng::Collider* c : o.getComponents<eng::Collider>()) {
        if (!c->enabled()) continue;
        if (const auto* box = dynamic_cast<const eng::BoxCollider*>(c)) return o.transformPoint(box->center);
        std::vector<eng::Vec2> outline;
        float zNear = 0, zFar = 0;
        c->worldShape(outline, zNear, zFar);
        if (outline.empty()) break;
        eng::Vec2 sum{};
        for (const eng::Vec2& p : outline) sum = {sum.x + p.x, sum.y + p.y};
        return {sum.x / outline.size(), sum.y / outline.size(), o.position().z};
    }
    return o.position();
}

// Runs play-script lines against the live game and returns the runner's exit status, with what it
// printed in gOutput. `framesToo`: lines that run frames are taken too (their frames at once,
// inside the call); otherwise only expect and echo lines, since the page runs the frames.
int runLines(const char* lines, bool framesToo) {
    gOutput.clear();
    eng::World* world = web::pageWorld();
    if (!world) {
        gOutput = "the game has not started";
        return play::kExitError;
    }
    play::PlayScript script;
    script.parse(lines);
    if (!framesToo)
        for (const play::Command& c : script.script().commands)
            if (c.kind != play::Command::Kind::Expect && c.kind != play::Command::Kind::Echo) {
                gOutput = "only expect and echo lines: the page runs the frames";
                return play::kExitError;
            }
    std::ostringstream out;
    const int status = script.run(*world, {}, out);
    gOutput = out.str();
    return status;
}

}  // namespace

extern "C" {

// Runs play-script lines that take no frames (expect, echo) against the live game. Returns the
// runner's exit status; sprinkles_probe_output() has what it printed.
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_check(const char* lines) { return runLines(lines, false); }

EMSCRIPTEN_KEEPALIVE const char* sprinkles_probe_output() { return gOutput.c_str(); }

// Runs play-script lines of any kind against the live game, their frames at once inside this
// call (a scene's set-up before a figure is taken in real time).
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_run(const char* lines) { return runLines(lines, true); }

// Room for the text the tests pass in (written with stringToUTF8).
EMSCRIPTEN_KEEPALIVE char* sprinkles_probe_buffer(int bytes) {
    static std::string buffer;
    buffer.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    return buffer.data();
}

// Pays coins into the balance the way the game's rewards do (CoinHandler::addToBalance: the
// balance the game holds plus n, saved). Returns the new balance.
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_add_coins(int coins) {
    eng::World* world = web::pageWorld();
    if (!world) return -1;
    game::CoinHandler::addToBalance(*world, coins);
    return world->prefs().getInt("TotalCoin");
}

// Claims a reward as the achievements panel's claim button does: unless the game holds it as
// claimed (game::isClaimed), it is marked claimed and its coins are paid. `key` names an
// achievement of the catalogue by its key, or any other claim by itself. Returns 1 when it paid.
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_claim(const char* key, int coins) {
    eng::World* world = web::pageWorld();
    if (!world) return 0;
    game::Achievement a;
    a.Key = key;
    a.Name = key;
    for (const game::Achievement& known : game::achievementCatalogue())
        if (known.Key == key) a = known;
    if (game::isClaimed(world->prefs(), a)) return 0;
    world->prefs().setInt(game::claimedKey(a), 1);
    game::CoinHandler::addToBalance(*world, coins);
    return 1;
}

// The last point found by sprinkles_probe_point.
float gPointX = 0, gPointY = 0;
EMSCRIPTEN_KEEPALIVE float sprinkles_probe_x() { return gPointX; }
EMSCRIPTEN_KEEPALIVE float sprinkles_probe_y() { return gPointY; }

// Replaces the scene, as a play script's `scene NAME` does (the page runs the next frame).
// Returns 0 for a scene the build does not have.
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_load(const char* name) {
    eng::World* world = web::pageWorld();
    if (!world || !world->scenes().has(name)) return 0;
    world->scenes().loadNow(name);
    return 1;
}

// The canvas pixel (y down) a finger aims at for a play-script TARGET (an object, OBJ+(DX,DY) or
// X Y): returns 1 (sprinkles_probe_x and _y then have it), or 0 with the reason in
// sprinkles_probe_output().
EMSCRIPTEN_KEEPALIVE int sprinkles_probe_point(const char* target) {
    gOutput.clear();
    eng::World* page = web::pageWorld();
    if (!page) return 0;
    eng::World& world = *page;
    play::PlayScript script;
    if (!script.parse(std::string("press ") + target) || script.script().commands.empty()) {
        gOutput = script.parseError() ? script.parseError()->why : "no target";
        return 0;
    }
    const play::Target& t = script.script().commands.front().to;
    eng::Vec2 out{};
    if (t.isPoint) {
        out = eng::worldToScreen(world, {t.point.x, t.point.y, 0});
    } else {
        const play::ObjFound o = play::resolveObject(world, t.obj);
        if (o.status != play::Status::Found) {
            gOutput = o.why.empty() ? "not found" : o.why;
            return 0;
        }
        if (!o.object->activeInHierarchy()) {
            gOutput = "inactive";
            return 0;
        }
        eng::Rect rect;
        if (o.object->getComponent<eng::RectTransform>() && eng::uiScreenRect(world, *o.object, rect)) {
            out = rect.center();
        } else {
            const eng::Vec3 p = objectPoint(*o.object);
            out = eng::worldToScreen(world, {p.x + t.offset.x, p.y + t.offset.y, p.z});
        }
    }
    gPointX = out.x;
    gPointY = out.y;
    return 1;
}

}  // extern "C"
