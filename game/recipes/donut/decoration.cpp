// The donut decoration: face items from grids 3 to 10, then sprinkles and candies.
#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace {

// The cap counts showers alone. Candies are kept in their own list and have no limit.
constexpr std::size_t kMostSprinkles = 100;  // showers kept on the donut; the oldest goes first
constexpr float kGridOffX = -700;            // grid panels wait out of view at this anchored x

// A reference that no longer leads to an object is skipped, so callers pass scene fields without
// checking them first.
void show(const eng::ObjRef& o, bool on = true) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}
// The sprite of an object, without touching the object's activation.
void showSprite(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* r = g->getComponent<eng::SpriteRenderer>()) r->setEnabled(on);
}
// Only x is meant to change: the y of the target is read once, when the slide starts, and handed
// back unchanged.
void slideX(eng::World& w, const eng::ObjRef& o, float x, float duration) {
    if (eng::GameObject* g = o.get()) {
        const eng::Vec3 p = g->localPosition();
        w.tweens().anchoredMove(o, {x, p.y}, duration, {.ease = eng::Ease::OutBounce});
    }
}
void moveLocal(eng::World& w, const eng::ObjRef& o, eng::Vec3 to, float duration, eng::Ease ease) {
    if (o) w.tweens().localMove(o, to, duration, {.ease = ease});
}
void setPolygon(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* p = g->getComponent<eng::PolygonCollider2D>()) p->setEnabled(on);
}
// A voice-over that is not already playing starts and the others stop.
void voiceOver(const eng::CompRef<eng::AudioSource>& vo,
               std::initializer_list<const eng::CompRef<eng::AudioSource>*> others) {
    // A line that is already playing is left to finish, so quick repeated taps do not restart it.
    // In that case, and when the source is missing, the others are not stopped either.
    eng::AudioSource* s = vo.get();
    if (!s || s->isPlaying()) return;
    s->play();
    for (const auto* o : others)
        if (eng::AudioSource* a = o->get()) a->stop();
}
void clickSound() {
    if (SoundManager_Own* s = SoundManager_Own::live()) s->Click_s();
}
// Looks up by the numbers the buttons use, which count from one. With a list of 3, number 3 gives
// v[2], while 0 and 4 give null. The lower bound matters: 0 would pass the size test and then
// index before the start. The result points into the vector, so use it before the list changes.
template <class T>
const T* at(const std::vector<T>& v, int oneBased) {
    return oneBased >= 1 && static_cast<std::size_t>(oneBased) <= v.size() ? &v[oneBased - 1] : nullptr;
}
void erase(std::vector<eng::ObjRef>& list, const eng::ObjRef& o) { std::erase(list, o); }

}  // namespace

// --- the controller -------------------------------------------------------------------------------

void Donut_Making_7_Main::onEnable() {
    claimInstance();
    // Enabling can happen more than once, and the setup must not. Running it again would reset the
    // grid number and the pick counter in the middle of a decoration.
    if (started_) return;
    started_ = true;
    // The scene starts: the cream of the cream step is on the donut and grid 3 (the creams) in.
    GameManager& gm = GameManager::Instance();
    // onPointerDown refuses every tap while this is 1, so a value left from an earlier donut would
    // block the sprinkles.
    gm._G_Eat = 0;
    Main_Grid_No = 3;
    // This counter belongs to the class and not to one grid, so it would otherwise carry picks
    // over from an earlier donut.
    Grid_Item_Active_Script::count_next_btn = 0;
    next_btn_particle = true;
    if (const eng::ObjRef* cream = at(Active_Cream_On_Donut, gm._G_Donut_Cream_Layer)) show(*cream);
    // Grid numbers count from one and the vector from zero, so index 2 is the panel of
    // Main_Grid_No 3.
    if (Grid_Array.size() >= 3) slideX(world(), Grid_Array[2], 110, 1);
    if (gm.inFreeMode()) show(No_Face_Btn);
    if (eng::GameObject* ticket = world().find("Donut_Controller")) {
        ticket->setLocalScale({1, 1, 0});
        ticket->setLocalPosition({-5.33f, 0.82f, 0});
    }
    if (gm.inBookMode()) {
        if (eng::GameObject* hint = world().find("hint_Btn")) {
            hint->setLocalScale({1, 1, 0});
            if (eng::GameObject* bar = world().find("Filling_Bar_Book"))
                bar->setLocalScale({0.65f, 0.65f, 0});
        }
    }
}

void Donut_Making_7_Main::update() {
    eng::Input& in = world().input();
    // The held candy follows the pointer on the z = 0 plane. If it was removed meanwhile,
    // lastObject leads nowhere and nothing moves.
    if (isMouseDown) {
        if (eng::GameObject* candy = lastObject.get()) {
            const eng::Vec3 p = eng::pointerWorld(world());
            candy->setPosition({p.x, p.y, 0});
        }
    }
    // Checked after the move, so on the frame of the release the candy first reaches its final
    // place and is judged there.
    if (in.pointerReleasedThisFrame()) updateReleasedCandy();
}

// Decides the fate of a candy by the insideToping flag. placeCandy sets it when the candy is made,
// and Collider_Detect_Donut_Making_7 clears it when the candy leaves the donut, so no position is
// tested here.
void Donut_Making_7_Main::updateReleasedCandy() {
    isMouseDown = false;
    // Only the release of the candy just made counts, once: a later release anywhere touches
    // neither a candy that may be gone nor the book's score.
    if (!instantiateObj) return;
    instantiateObj = false;
    if (!insideToping) {
        removeTopping(lastObject);  // let go off the donut: thrown away
    } else {
        setPolygon(lastObject, false);  // it stays where it was let go and reacts no more
        if (GameManager::Instance().inBookMode()) decoration::compareTopping(world());
    }
    insideToping = false;
}

void Donut_Making_7_Main::onPointerDown() {
    // Once the decoration is over a tap on the donut is a bite, not a topping.
    if (finished_ || GameManager::Instance()._G_Eat == 1) return;
    // Shared by showers and candies as their sorting order, so a later topping is drawn over an
    // earlier one of either kind. Taps that make nothing still raise it; the gaps do no harm
    // because only the order matters.
    ++count;
    if (Particle_Play) {
        if (const eng::ObjRef* tmpl = at(Donut_Particle, Particle_Select); tmpl && tmpl->get()) {
            eng::GameObject& shower = world().instantiate(**tmpl);
            shower.setPosition((*tmpl)->position());
            shower.setActive(true);
            shower.setParent(Sprinkle_Parent.get(), true);
            // The shower's picture may sit on the shower itself or on its child.
            if (auto* r = shower.getComponentInChildren<eng::SpriteRenderer>(true)) r->sortingOrder = count;
            Last_Topping = &shower;
            // The same shower goes into two lists with different uses: Particle_List enforces the
            // cap, while Book_checking_List keeps the order in which showers and candies were
            // made, for RemoveLastItem.
            Particle_List.push_back(&shower);
            Book_checking_List.push_back(&shower);
            // Tested after the push: the 101st shower makes the size 101, the front one is removed
            // and 100 remain. The newest is at the back, so Last_Topping is never the one that
            // goes.
            if (Particle_List.size() > kMostSprinkles) removeTopping(Particle_List.front());
            if (GameManager::Instance().inBookMode()) decoration::compareTopping(world());
            if (const eng::ObjRef* tick = at(Sprinkle_Tick, Particle_Select)) show(*tick);
        }
    }
    // Delayed by a second; finishDecoration cancels the call if the decoration ends first.
    invoke("Next_Btn_Active", 1);
    moveLocal(world(), Dell_Btn, {-3.59f, -1.27f, 0}, 1.5f, eng::Ease::OutBounce);
    playClick();
    show(Hand_Donut, false);
}

// Makes the candy under the pointer and hands it to update(), which drags it until the release.
// The book is not asked here, because the candy may still be thrown away; updateReleasedCandy does
// that once it is kept.
void Donut_Making_7_Main::placeCandy() {
    if (finished_) return;
    const eng::ObjRef* tmpl = at(Active_Candy, Candy_Select);
    if (!tmpl || !tmpl->get()) return;
    ++count;
    // One factor for all three axes, so candies differ in size but not in shape: 0.75 gives a
    // scale of {0.75, 0.75, 0.75}.
    const float s = world().random().range(0.5f, 1.0f);
    const eng::Vec3 p = eng::pointerWorld(world());
    eng::GameObject& candy = world().instantiate(**tmpl);
    candy.setActive(true);
    candy.setParent(Donut_Making_Main.get(), true);
    candy.setPosition({p.x, p.y, 0});
    candy.setRotationZ(0);
    candy.setLocalScale({s, s, s});
    if (auto* r = candy.getComponent<eng::SpriteRenderer>()) r->sortingOrder = count;
    Last_Topping = &candy;
    Candy_List.push_back(&candy);
    Book_checking_List.push_back(&candy);
    // A new candy counts as on the donut from the start, because the press that made it landed
    // there. instantiateObj marks it as not yet judged, and isMouseDown lets update() move it.
    instantiateObj = isMouseDown = insideToping = true;
    lastObject = &candy;
    if (const eng::ObjRef* tick = at(Candy_Tick, Candy_Select)) show(*tick);
    playClick();
    show(Hand_Donut, false);
}

// The one way a topping leaves: it is taken out of the three lists before it is destroyed, so none
// of them keeps a dead entry. Erasing from a list that does not hold it changes nothing, so
// showers and candies need no separate paths.
void Donut_Making_7_Main::removeTopping(const eng::ObjRef& topping) {
    const eng::ObjRef gone = topping;  // the reference may live in one of the lists
    erase(Particle_List, gone);
    erase(Candy_List, gone);
    erase(Book_checking_List, gone);
    // Stops update() from dragging an object that is about to go.
    if (lastObject == gone) lastObject = {};
    world().destroy(gone);
}

void Donut_Making_7_Main::RemoveLastItem() {
    if (Book_checking_List.empty()) return;
    // The back of this list is the newest topping, shower or candy, so repeated calls undo in
    // reverse order of making.
    removeTopping(Book_checking_List.back());
}

void Donut_Making_7_Main::playClick() {
    if (click_s.empty()) return;
    const int r = world().random().range(0, 2);
    // The remainder keeps the index inside the list however few clips are set: with one clip, a
    // draw of 1 becomes 1 % 1 = 0. The empty list has to be turned away above, since a remainder
    // by zero is undefined.
    if (eng::AudioSource* s = click_s[static_cast<std::size_t>(r) % click_s.size()].get()) s->play();
}

void Donut_Making_7_Main::Next_Btn_Active() {
    // Reached through a delayed call, so the decoration may have ended since it was asked for.
    if (finished_) return;
    moveLocal(world(), Next_Btn, {0, 0, 0}, 1.5f, eng::Ease::OutBounce);
    moveLocal(world(), Dell_Btn, {-3.59f, -1.27f, 0}, 1.5f, eng::Ease::OutBounce);
    // The star sound belongs to the first appearance only. Later toppings call this again and
    // merely repeat the moves.
    if (next_btn_particle) {
        next_btn_particle = false;
        if (SoundManager_Own* s = SoundManager_Own::live()) s->New_P_star_Side();
    }
}

// Ends both topping modes at once and turns off the donut's polygon. The caller chooses the size
// left to the root's box.
void Donut_Making_7_Main::leaveToppingModes(eng::Vec3 boxSize) {
    Particle_Play = false;
    Active_Candy_b = false;
    if (eng::GameObject* root = Donut_Making_Main.get())
        if (auto* box = root->getComponent<eng::BoxCollider>()) box->size = boxSize;
    setPolygon(Donut_Main, false);
}

// Setting finished_ makes the tap, candy and next-button handlers return early. A candy still held
// stays where it is and is not judged, since both drag flags are cleared.
void Donut_Making_7_Main::finishDecoration() {
    finished_ = true;
    Particle_Play = false;
    Active_Candy_b = false;
    isMouseDown = false;
    instantiateObj = false;
    // Both are needed: the cancel stops a slide that has not begun, the kill one that is under
    // way. Either could bring the button back after the end.
    cancelInvoke("Next_Btn_Active");
    if (Next_Btn) world().tweens().kill(Next_Btn);
}

// --- grids and phase buttons ------------------------------------------------------------------------

void Donut_Making_7_Main::Grid_btn(int n) {
    voiceOver(plz_scroll_bar, {&vo_grid, &vo_sprinkle, &vo_candy});
    // The chosen panel is parked too, so it slides in from the same place whether or not it was
    // already open.
    for (const eng::ObjRef& panel : Grid_Array) {
        if (eng::GameObject* g = panel.get()) {
            world().tweens().kill(panel);  // a panel still sliding in stops where it is
            const eng::Vec3 p = g->localPosition();
            g->setLocalPosition({kGridOffX, p.y, p.z});
            g->setActive(false);
        }
    }
    // Active_Item_Function reads this to find which face slot a pick belongs to, so it has to
    // match the panel on screen.
    Main_Grid_No = n;
    if (const eng::ObjRef* panel = at(Grid_Array, n)) {
        show(*panel);
        slideX(world(), *panel, 190.78f, 1);
    }
    clickSound();
    show(Hand_Scroll_Bar);
}

void Donut_Making_7_Main::Cream_Btn_Next() {
    show(Cream_Btn, false);
    slideX(world(), Main_btn, -68, 1.5f);
    // A zero scale hides the grid and leaves it active, unlike show().
    if (!Grid_Array_Face_Item.empty())
        if (eng::GameObject* g = Grid_Array_Face_Item[0].get()) g->setLocalScale({0, 0, 0});
    if (eng::GameObject* g = Next_Btn_Cream.get()) g->setLocalScale({0, 0, 0});
    if (GameManager::Instance().inFreeMode()) show(No_Face_Btn);
}

void Donut_Making_7_Main::After_Face_Btn_Function() {
    slideX(world(), Main_Btn_Sprinkle_Candy, -68, 1.5f);
    show(Main_btn, false);
    for (const eng::ObjRef& grid : Grid_Array_Face_Item) show(grid, false);
    show(No_Face_Btn, false);
    show(Next_Btn_After_Face_Item, false);
    show(Hand_Scroll_Bar, false);
    clickSound();
}

void Donut_Making_7_Main::No_Face_Btn_Function() {
    // Outside Free mode the button only clicks; the look already picked stays.
    if (GameManager::Instance().inFreeMode()) {
        // The same as the face-item next button (its click is the one below)...
        slideX(world(), Main_Btn_Sprinkle_Candy, -68, 1.5f);
        show(Main_btn, false);
        for (const eng::ObjRef& grid : Grid_Array_Face_Item) show(grid, false);
        show(No_Face_Btn, false);
        show(Next_Btn_After_Face_Item, false);
        show(Hand_Scroll_Bar, false);
        // ... and the donut is plain again, with the cream of the cream step.
        show(All_Face_Item_Active, false);
        showSprite(Donut_Main, true);
        // Undoes the hiding done by Active_Item_Function. Every cream gets its renderer back, but
        // activation is untouched, so only a cream whose object is active shows.
        for (const eng::ObjRef& cream : Active_Cream_On_Donut) showSprite(cream, true);
    }
    clickSound();
}

void Donut_Making_7_Main::Particle_Select_F(int n) {
    Particle_Play = true;
    Active_Candy_b = false;
    Particle_Select = n;
    voiceOver(vo_sprinkle, {&plz_scroll_bar, &vo_grid, &vo_candy});
    // The root's box and the donut's polygon take turns. For showers the box is opened and the
    // polygon is off; Active_Candy_F does the reverse. Change both functions together, or a tap
    // may reach the wrong handler or none.
    if (eng::GameObject* root = Donut_Making_Main.get())
        if (auto* box = root->getComponent<eng::BoxCollider>()) box->size = {4, 5.5f, 3};
    setPolygon(Donut_Main, false);
    clickSound();
    show(Hand_Scroll_Bar, false);
    show(Hand_Donut);
}

void Donut_Making_7_Main::Active_Candy_F(int n) {
    voiceOver(vo_candy, {&vo_sprinkle, &plz_scroll_bar, &vo_grid});
    Candy_Select = n;
    Particle_Play = false;
    Active_Candy_b = true;
    // Choosing a candy is enough to bring the next button. With sprinkles it waits for the first
    // tap on the donut.
    invoke("Next_Btn_Active", 1);
    setPolygon(Donut_Main, true);
    if (eng::GameObject* root = Donut_Making_Main.get())
        if (auto* box = root->getComponent<eng::BoxCollider>()) box->size = {0, 0, 0};
    clickSound();
    show(Hand_Scroll_Bar, false);
    show(Hand_Donut);
}

// --- face items ----------------------------------------------------------------------------------------

std::string Grid_Item_Active_Script::pickedSprite(bool wings) const {
    // Reads the look from the item numbered active_item, so that field must be set before the
    // call. Wings carry their sprite on the first child. A missing item, child or renderer gives
    // an empty string.
    const eng::ObjRef* item = at(Array_Item_Active, active_item);
    eng::GameObject* o = item ? item->get() : nullptr;
    if (o && wings) o = o->child(0);
    const auto* r = o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
    return r ? r->sprite : std::string();
}

void Grid_Item_Active_Script::Active_Item_Function(int btn) {
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    // The number is checked here once; the direct index further down relies on it.
    if (!d || !at(Array_Item_Active, btn)) return;
    eng::World& w = world();
    d->leaveToppingModes({0, 0.5f, 0});
    moveLocal(w, d->Dell_Btn, {-3.62f, -12.02f, 0}, 1.5f, eng::Ease::Linear);
    show(d->Hand_Scroll_Bar, false);
    // Leaves exactly one item of this grid active: button 2 shows index 1 and hides the rest. The
    // ticks follow the same rule.
    for (std::size_t i = 0; i < Array_Item_Active.size(); ++i)
        show(Array_Item_Active[i], i + 1 == std::size_t(btn));
    for (std::size_t i = 0; i < Array_Tick.size(); ++i) show(Array_Tick[i], i + 1 == std::size_t(btn));
    active_item = btn;
    Grid_Last_Object = Array_Item_Active[static_cast<std::size_t>(btn) - 1];
    show(Active_Item_Dull);
    // The picked look carries the donut from now on.
    showSprite(d->Donut_Main, false);
    for (const eng::ObjRef& cream : d->Active_Cream_On_Donut) showSprite(cream, false);
    slideX(w, d->Main_btn, -68, 1.5f);

    const GameManager& gm = GameManager::Instance();
    // Grid numbers without a face slot record nothing.
    if (decoration::FaceSlot slot; decoration::slotOfGrid(d->Main_Grid_No, slot)) {
        const std::string sprite = pickedSprite(slot == decoration::FaceSlot::Wing);
        if (gm.inOrderMode()) decoration::recordOrderPick(slot, sprite);
        if (gm.inBookMode()) decoration::recordBookPick(w, slot, sprite);
    }
    // Each grid counts once, at its first pick; changing the pick later does not count again. In
    // Book mode the first picks of seven grids give 7, below 8, and the eighth brings the button.
    // In the other modes the first pick is enough.
    if (press_bool) {
        press_bool = false;
        ++count_next_btn;
        const int needed = gm.inBookMode() ? 8 : 1;  // Book mode wants a pick in every grid
        if (count_next_btn >= needed) {
            show(d->Next_Btn_After_Face_Item);
            count_next_btn = 0;
        }
    }
}

// --- the donut body -------------------------------------------------------------------------------------

void Donut_Candy_Active::onPointerDown() {
    if (Donut_Making_7_Main* d = Donut_Making_7_Main::live()) d->placeCandy();
}

void Collider_Detect_Donut_Making_7::onTriggerExit2D(eng::GameObject& other) {
    // Other objects also cross triggers, so both the donut's name and the candy's tag must match.
    if (gameObject().name() != "Donut_Main" || !other.compareTag("Candy_Donut")) return;
    if (Donut_Making_7_Main* d = Donut_Making_7_Main::live()) d->insideToping = false;
}

void Donut_Caption_Follow::update() {
    eng::GameObject* target = Target.get();
    const eng::Canvas* canvas = nullptr;
    // Climbs the parents and stops at the nearest canvas, whose scale turns pixels into local
    // units.
    for (eng::GameObject* p = gameObject().parent(); p && !canvas; p = p->parent())
        canvas = p->getComponent<eng::Canvas>();
    if (!target || !canvas) return;
    const float scale = eng::canvasScale(world(), *canvas);
    // Guards the division below.
    if (scale <= 0) return;
    const eng::Vec2 screen = world().screenSize();
    const eng::Vec2 px = eng::worldToScreen(world(), target->position());
    const eng::Vec3 p = gameObject().localPosition();
    // Moves the origin from the screen's corner to its centre and flips y, as pixels count
    // downwards here. On a 1920 by 1080 screen with scale 2, a target at pixel (1160, 440) gives
    // ((1160 - 960) / 2, (540 - 440) / 2) = (100, 50).
    gameObject().setLocalPosition({(px.x - screen.x / 2) / scale, (screen.y / 2 - px.y) / scale, p.z});
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_7_Main);
ENG_REGISTER_BEHAVIOUR(Grid_Item_Active_Script);
ENG_REGISTER_BEHAVIOUR(Donut_Candy_Active);
ENG_REGISTER_BEHAVIOUR(Collider_Detect_Donut_Making_7);
ENG_REGISTER_BEHAVIOUR(Donut_Caption_Follow);

}  // namespace game
