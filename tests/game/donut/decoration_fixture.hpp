// The decoration scene as the game builds it, with a finger to play it: presses, drags and
// releases at world points, button clicks, and what the decoration reports to the ticket and
// the book.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/view.hpp"
#include "fixture.hpp"  // tests/support: the game world
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/donut/eating.hpp"
#include "state/game_manager.hpp"

namespace game::testing {

enum class Mode { None, Free, Order, Book };

struct DecorationWorld {
    GameWorld g;
    // What went to the ticket and the book, in order: "Ear=ear_3", "Compare_Ear", ...
    std::vector<std::string> reports;

    // `cream`: the cream chosen in the cream step; `eat`: a value left from an earlier game.
    explicit DecorationWorld(Mode mode, int cream = 0, int eat = 0) {
        GameManager& gm = GameManager::Instance();
        gm._G_Donut_Cream_Layer = cream;
        gm._G_Eat = eat;
        gm._G_Simple_Mode = mode == Mode::Free;
        gm._G_Order_Mode = mode == Mode::Order;
        gm._G_Book_Mode = mode == Mode::Book;
        using decoration::Receivers;
        Receivers::madeRecord = [this](decoration::FaceSlot s, const std::string& sprite) {
            reports.push_back(std::string("made ") + decoration::slotName(s) + "=" + sprite);
        };
        Receivers::bookChoice = [this](decoration::FaceSlot s, const std::string& sprite) {
            reports.push_back(std::string("book ") + decoration::slotName(s) + "=" + sprite);
        };
        Receivers::bookOperation = [this](const char* op) { reports.push_back(op); };
        g.enter("7_Donut_Making");
    }
    ~DecorationWorld() {
        decoration::Receivers::madeRecord = {};
        decoration::Receivers::bookChoice = {};
        decoration::Receivers::bookOperation = {};
    }

    eng::World& w() { return g.world; }
    Donut_Making_7_Main& d() { return *Donut_Making_7_Main::_inst; }
    Donut_Tab_To_Eat& eat() { return g.behaviourOn<Donut_Tab_To_Eat>("7_Donut_Making"); }
    eng::GameObject& obj(const std::string& name) {
        eng::GameObject* o = w().findIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // The donut's middle, in the world.
    eng::Vec3 donut() { return obj("Donut_Main").position(); }

    void frames(int n) { w().steps(n); }
    void seconds(float s) { g.seconds(s); }
    void press(eng::Vec3 at) {
        w().input().setPointer(true, eng::worldToScreen(w(), at));
        w().step();
    }
    void moveTo(eng::Vec3 to, int steps = 12) {
        const eng::Vec2 from = w().input().pointerScreen();
        const eng::Vec2 end = eng::worldToScreen(w(), to);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            w().input().setPointer(true, {from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t});
            w().step();
        }
    }
    void release() {
        w().input().setPointer(false, w().input().pointerScreen());
        w().step();
    }
    void tap(eng::Vec3 at) {
        press(at);
        release();
    }
    // A UI button pressed as a completed tap does, then one frame.
    void click(const std::string& name) {
        eng::Button* b = obj(name).getComponent<eng::Button>();
        if (!b || !obj(name).activeInHierarchy()) throw std::runtime_error("cannot click " + name);
        b->click();
        w().step();
    }
    std::vector<std::string> takeReports() { return std::exchange(reports, {}); }
};

}  // namespace game::testing
