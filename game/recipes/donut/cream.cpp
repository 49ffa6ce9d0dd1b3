/*
 * Drives the choice of cream and the scraper's press and release. `Cream_Grid_F` swaps the grid
 * and empty bowl for the chosen cream's bowl and tool, and `Redo_Btn_F` brings the grid back.
 * Object lists are indexed from 0 while the button number, `check_Btn_cream` and
 * `_G_Donut_Cream_Layer` count from 1. In book mode the choice is compared with the recipe, whose
 * index comes through optional callbacks in `decoration::Receivers`.
 */
#include "recipes/donut/cream.hpp"

#include <cstddef>

#include "audio/sound_manager_own.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_mask_detect.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace {

constexpr const char* kScraperName = "tool_scrapper_cream";

void playSource(const eng::ObjRef& holder) {
    if (eng::GameObject* o = holder.get())
        if (auto* source = o->getComponent<eng::AudioSource>()) source->play();
}

void stopSource(const eng::ObjRef& holder) {
    if (eng::GameObject* o = holder.get())
        if (auto* source = o->getComponent<eng::AudioSource>()) source->stop();
}

void showAll(const std::vector<eng::ObjRef>& objects, bool shown) {
    for (const eng::ObjRef& o : objects) setShown(o, shown);
}

void showAt(const std::vector<eng::ObjRef>& objects, int index, bool shown) {
    // An index outside the list is skipped, so a list shorter than `Active_Scrapper` does no harm.
    if (index >= 0 && static_cast<std::size_t>(index) < objects.size()) setShown(objects[index], shown);
}

// The cream a book recipe asks for, by its index (0 when the recipe has none).
int expectedCream(int orderIndex) {
    // Takes a recipe index from 0 and gives a button number from 1: recipe 1 expects button 3,
    // which is list index 2. Since `Cream_Grid_F` refuses buttons below 1, 0 is free to mean that
    // there is no rule; an index of -1 ends there too.
    switch (orderIndex) {
        case 0:
            return 6;
        case 1:
            return 3;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

void slideTo(eng::Behaviour& owner, const eng::ObjRef& target, eng::Vec3 to, float seconds, eng::Ease ease) {
    if (!target) return;
    owner.tweens().kill(target);
    owner.tweens().localMove(target, to, seconds, {.ease = ease});
}

// --- scene start -------------------------------------------------------------------------------------

void Donut_Making_6::start() {
    slideTo(*this, Cream_Grid, {0, 0, 0}, 1.5f, eng::Ease::OutBounce);
    slideTo(*this, Empty_Cream_Bowl, {4.94f, -0.33f, 0}, 1.5f, eng::Ease::OutBounce);
    // The hint comes 1 s in, while the 1.5 s slides are still running.
    invoke("Active_Scroll_Bar_Hand", 1.0f);
}

void Donut_Making_6::Active_Scroll_Bar_Hand() {
    playSource(Plz_Scroll_bar_Vo);
    setShown(Hand_Scroll_Bar, true);
}

// --- choosing a cream --------------------------------------------------------------------------------

void Donut_Making_6::Cream_Grid_F(int btn) {
    // `Active_Scrapper` sets the number of creams: with six entries, buttons 1 to 6 pass, and 0 or
    // 7 changes nothing.
    if (btn < 1 || static_cast<std::size_t>(btn) > Active_Scrapper.size()) return;  // no such cream
    const int i = btn - 1;
    slideTo(*this, Cream_Bowl, {4.94f, -0.33f, 0}, 1.5f, eng::Ease::OutBounce);
    slideTo(*this, Main_Scapper, {4.95f, 0.42f, 0}, 1.5f, eng::Ease::OutBounce);
    slideTo(*this, Cream_Grid, {-1200, 0, 0}, 1.5f, eng::Ease::OutBounce);

    // All looks are hidden before the chosen one is shown, so a second choice after a re-do leaves
    // no earlier cream visible.
    for (std::size_t k = 0; k < Active_Scrapper.size(); ++k) {
        setShown(Active_Scrapper[k], false);
        showAt(Active_Cream_On_Donut, static_cast<int>(k), false);
        showAt(Active_Cream_in_Bowl, static_cast<int>(k), false);
    }
    GameManager::Instance()._G_Donut_Cream_Layer = btn;

    // The entries of `Active_Scrapper` stay hidden and only lend their sprite; the one tool object
    // changes its look and remains the thing that is dragged. If any object or renderer is absent,
    // the tool keeps its old look.
    if (eng::GameObject* tool = Main_Scapper.get())
        if (auto* toolSprite = tool->getComponent<eng::SpriteRenderer>())
            if (eng::GameObject* look = Active_Scrapper[i].get())
                if (auto* lookSprite = look->getComponent<eng::SpriteRenderer>())
                    toolSprite->sprite = lookSprite->sprite;
    showAt(Active_Cream_On_Donut, i, true);
    showAt(Active_Cream_in_Bowl, i, true);
    setShown(Hand_Scroll_Bar, false);

    // Must be set before `Cream_Compare`, which reads the choice from this field.
    check_Btn_cream = btn;
    slideTo(*this, Empty_Cream_Bowl, {12.05f, -2.12f, 0}, 1.5f, eng::Ease::Linear);
    if (auto* sound = SoundManager_Own::Instance) {
        sound->Click_s();
        sound->Celebration_s();
    }
    if (GameManager::Instance().inBookMode()) Cream_Compare();
    // The delay equals the scraper's 1.5 s slide, so the hint appears when the tool has arrived.
    invoke("Hand_Active", 1.5f);

    showAll(Tick, false);
    showAt(Tick, i, true);
}

void Donut_Making_6::Hand_Active() { setShown(Hand_Tool, true); }

void Donut_Making_6::Cream_Compare() {
    const int expected = expectedCream(cream_records::bookOrderIndex(world()));
    if (expected == 0) return;  // no recipe, or one without a cream rule
    // For recipe 0 the expected button is 6: choosing 6 hides the re-do button and celebrates,
    // while choosing 2 offers the re-do.
    if (check_Btn_cream == expected) {
        setShown(Re_Do_Btn, false);
        celebrate();
    } else {
        setShown(Re_Do_Btn, true);
    }
}

void Donut_Making_6::Redo_Btn_F() {
    // Grid and empty bowl return to the positions `start` gave them, only faster. The layer and
    // tick of the last choice stay as they are until the next choice replaces them.
    slideTo(*this, Cream_Grid, {0, 0, 0}, 0.5f, eng::Ease::OutBounce);
    slideTo(*this, Empty_Cream_Bowl, {4.94f, -0.33f, 0}, 0.5f, eng::Ease::OutBounce);
    slideTo(*this, Cream_Bowl, {12.94f, -0.33f, 0}, 1.5f, eng::Ease::OutBounce);
    slideTo(*this, Main_Scapper, {4.95f, 5.09f, 0}, 0.5f, eng::Ease::OutBounce);
    setShown(Hand_Tool, false);
    // The scraper has gone: a tool hint still pending from the last choice would point at nothing.
    cancelInvoke("Hand_Active");
}

// --- the scraper ---------------------------------------------------------------------------------------

void Scrapper_Collider_Donut::onPointerDown() {
    Donut_MaskDetect::check_is_Scrapper = true;
    setShown(hand, false);
    // The flag is set even without a live controller; only the sound depends on one.
    if (Donut_Making_6* c = Donut_Making_6::live()) playSource(c->cream_s);
}

void Scrapper_Collider_Donut::onPointerUp() {
    if (gameObject().name() != kScraperName) return;
    Donut_MaskDetect::check_is_Scrapper = false;
    if (Donut_Making_6* c = Donut_Making_6::live()) stopSource(c->cream_s);
}

// --- fixed cream -----------------------------------------------------------------------------------------

void Donut_Making_6a_Main::onEnable() {
    // The layer number counts from 1, so cream 2 is index 1 in the list below.
    GameManager::Instance()._G_Donut_Cream_Layer = 2;
    showAt(Active_Cream_On_Donut, 1, true);
}

// --- order ticket and recipe book --------------------------------------------------------------------------

// The ticket takes the cream through the decoration's made-record hook (skipped without a ticket);
// the recipe book is skipped the same way when there is none.
void cream_records::writeOrderCream(eng::World&, const std::string& spriteName) {
    decoration::recordOrderPick(decoration::FaceSlot::Cream, spriteName);
}
void cream_records::writeBookCream(eng::World&, const std::string& spriteName) {
    // The callback is empty when no recipe book has registered, and calling an empty
    // `std::function` would throw.
    if (decoration::Receivers::bookCream) decoration::Receivers::bookCream(spriteName);
}
int cream_records::bookOrderIndex(const eng::World&) {
    // Without a book the -1 becomes 0 in `expectedCream`, and `Cream_Compare` returns without
    // touching the re-do button.
    return decoration::Receivers::bookOrderIndex ? decoration::Receivers::bookOrderIndex() : -1;
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_6);
ENG_REGISTER_BEHAVIOUR(Scrapper_Collider_Donut);
ENG_REGISTER_BEHAVIOUR(Donut_Making_6a_Main);

}  // namespace game
