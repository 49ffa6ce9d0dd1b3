/*
 * Decides when hint hands appear and how they move. The idle timer and the tap hint each count
 * untouched time, and both read the shared popup_value flag, which the menu and popup handlers
 * raise and lower. Hands also know of each other through the shared live_ list, so that a reminder
 * gives way to a hint or to another drawn reminder. The dragging hand works out its item and
 * target afresh every frame, then hands position, scale and opacity to place.
 */
#include "effects/idle_hint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace game {

namespace {

constexpr float kIdleSeconds = 7.0f;

// The achievements button cannot be pressed under an open popup.
void achievementsButton(eng::World& w, bool on, bool logIt) {
    eng::GameObject* o = w.find("Achievements Button");
    if (!o) return;
    if (logIt) w.log().write("Find_button");
    if (auto* button = o->getComponent<eng::Button>()) button->setEnabled(on);
}

void setShown(const eng::ObjRef& ref, bool shown) {
    if (eng::GameObject* o = ref.get()) o->setActive(shown);
}

}  // namespace

// --- idle timer ---------------------------------------------------------------------------------

void Wating_for_hint_script::start() {
    // A popup left open in the scene before never blocks this scene's hint.
    popup_value = false;
}

eng::Task Wating_for_hint_script::showHandLater() {
    co_await eng::wait(kIdleSeconds);
    setShown(hint_hand, true);
    // The sequence ends here by itself, so its id is cleared and a later cancelWait has nothing to
    // stop.
    waitingCourtine = 0;
}

void Wating_for_hint_script::cancelWait() {
    if (waitingCourtine.get() != 0) stopSequence(waitingCourtine);
    waitingCourtine = 0;
}

void Wating_for_hint_script::hideHand() { setShown(hint_hand, false); }

void Wating_for_hint_script::standDown() {
    // The pending wait goes first, or it could bring the hand back after it was hidden.
    cancelWait();
    hideHand();
    setEnabled(false);
}

void Wating_for_hint_script::update() {
    // An open popup cancels the wait every frame. Once it closes, counting resumes only with the
    // next release, just as a new scene shows no hand before its first touch.
    if (popup_value) {
        hideHand();
        cancelWait();
        return;
    }
    const eng::Input& input = world().input();
    if (input.pointerReleasedThisFrame()) {
        cancelWait();
        waitingCourtine = startSequence(showHandLater());
    } else if (input.pointerPressedThisFrame()) {
        hideHand();
        cancelWait();
    }
}

// --- hint menu and popup close ------------------------------------------------------------------

void Menu_Hint_Btn_Script::onPointerDown() {
    eng::World& w = world();
    // One script serves both the opening and the closing object and tells them apart by object
    // name, so renaming either in the scene makes its press do nothing.
    const std::string& name = gameObject().name();
    if (name == "hint_Btn") {
        setShown(Black_Bg, true);
        if (Hint_Panel_Menu) w.tweens().localMove(Hint_Panel_Menu, {0, 0, 0}, 1.0f);
        if (eng::GameObject* ads = Ads_Object.get(); ads && !ads->activeSelf()) {
            ads->setActive(true);
            ads->setActive(false);
        }
        achievementsButton(w, false, true);
        Wating_for_hint_script::popup_value = true;
    } else if (name == "Pop_Up_Menu") {
        setShown(Black_Bg, false);
        if (Hint_Panel_Menu) w.tweens().localMove(Hint_Panel_Menu, {0, 7, 0}, 0.5f);
        achievementsButton(w, true, true);
        Wating_for_hint_script::popup_value = false;
    }
}

void Pop_Scale_Downn::onPointerDown() {
    setShown(Black_Bg, false);
    achievementsButton(world(), true, false);
    world().tweens().localMove(&gameObject(), {9.5f, 10, 0}, 0.5f);
    Wating_for_hint_script::popup_value = false;
    // Called last, so the callback already finds popup_value lowered and the achievements button
    // back on.
    if (closed) closed();
}

// --- one hand at a time ---------------------------------------------------------------------------

namespace {
bool isDrawn(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    // A sprite renderer decides before an image does; an active object with neither counts as
    // drawn.
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) return s->enabled();
    if (auto* i = o.getComponent<eng::Image>()) return i->enabled();
    return true;
}
}  // namespace

void Hint_Hand::onEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    // A reminder comes on hidden and has to earn its calm time in update before it is drawn.
    if (reminder) {
        calm_ = 0;
        drawn(false);
        return;
    }
    // A hint that comes on sends every reminder of its world back at once.
    for (Hint_Hand* h : live_)
        if (h != this && h->reminder && &h->world() == &world()) {
            h->calm_ = 0;
            h->drawn(false);
        }
}

// Runs on disable and again on destroy, so no dead pointer stays in live_; the second call finds
// nothing to remove.
void Hint_Hand::forget() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }
void Hint_Hand::onDisable() { forget(); }
void Hint_Hand::onDestroy() { forget(); }

void Hint_Hand::drawn(bool on) {
    // Only the picture is switched, not the object: a hidden reminder stays active, so it keeps
    // its place in live_ and goes on counting.
    if (auto* s = gameObject().getComponent<eng::SpriteRenderer>()) s->setEnabled(on);
    if (auto* i = gameObject().getComponent<eng::Image>()) i->setEnabled(on);
}

void Hint_Hand::update() {
    if (!reminder) return;
    bool others = false, otherReminder = false;
    for (const Hint_Hand* h : live_) {
        if (h == this || &h->world() != &world() || !h->gameObject().activeInHierarchy()) continue;
        // An ordinary hint blocks by being active, even undrawn; a reminder blocks only once
        // drawn. Otherwise two waiting reminders would hold each other back for ever. If both come
        // due in one frame, the first to update is drawn and the second starts over.
        if (!h->reminder)
            others = true;
        else if (isDrawn(h->gameObject()))
            otherReminder = true;
    }
    if (others || otherReminder) {
        calm_ = 0;
        drawn(false);
        return;
    }
    calm_ += world().clock().deltaTime();
    drawn(calm_ >= kReminderCalm);
}

int Hint_Hand::shownIn(const eng::World& w) {
    int n = 0;
    for (const Hint_Hand* h : live_)
        if (&h->world() == &w && isDrawn(h->gameObject())) ++n;
    return n;
}

// --- showing a drag -------------------------------------------------------------------------------

namespace {
bool canBeTaken(const eng::GameObject& item) {
    if (!item.activeInHierarchy() || item.destroying()) return false;
    const eng::Vec3 s = item.lossyScale();
    // An item shrunk to almost nothing counts as gone, even while its object is still active.
    if (std::abs(s.x) < 0.05f || std::abs(s.y) < 0.05f) return false;
    for (const eng::Collider* c : item.getComponents<eng::Collider>())
        if (c->touches()) return true;
    return false;
}
}  // namespace

int Drag_Hint_Hand::current() const {
    // The order of Items is the order of the demonstration: the first one that can still be taken
    // is shown.
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (const eng::GameObject* o = Items[i].get(); o && canBeTaken(*o)) return static_cast<int>(i);
    return -1;
}

eng::GameObject* Drag_Hint_Hand::currentItem() const {
    const int i = current();
    return i < 0 ? nullptr : Items[static_cast<std::size_t>(i)].get();
}

eng::GameObject* Drag_Hint_Hand::currentTarget() const {
    const int i = current();
    if (i < 0 || Targets.empty()) return nullptr;
    // When targets run short the last one serves the rest: with four items and two targets, items
    // 1, 2 and 3 all go to target 1.
    return Targets[std::min(static_cast<std::size_t>(i), Targets.size() - 1)].get();
}

eng::Vec3 Drag_Hint_Hand::grip() const {
    const eng::GameObject* o = currentItem();
    return o ? o->position() + Item_Offset : eng::Vec3{};
}

eng::Vec3 Drag_Hint_Hand::drop() const {
    const eng::GameObject* o = currentTarget();
    // Without a target the drop falls back to the grip, so the hand plays its loop over the item.
    return o ? o->position() + Target_Offset : grip();
}

void Drag_Hint_Hand::onEnable() {
    t_ = 0;
    place(grip(), 1, 0);
}

void Drag_Hint_Hand::place(eng::Vec3 fingertip, float scale, float alpha) {
    eng::GameObject& h = gameObject();
    // The picture hangs below the fingertip, clear of the banner's band.
    eng::Vec3 middle{fingertip.x, fingertip.y - Size / 2, -2};
    const float left = Banner_Band.x, right = Banner_Band.y, top = Banner_Band.z;
    // A band whose left is not below its right is ignored. Otherwise a hand overlapping it
    // sideways is lifted clear: with Size 2 and a top of -4, the middle stays at -3 or higher.
    if (left < right && middle.x + Size / 2 > left && middle.x - Size / 2 < right)
        middle.y = std::max(middle.y, top + Size / 2);
    h.setPosition(middle);
    h.setLocalScale({scale, scale, 1});
    if (auto* s = h.getComponent<eng::SpriteRenderer>()) s->color.a = alpha;
}

void Drag_Hint_Hand::update() {
    const eng::World& w = world();
    if (!currentItem() || w.input().pointerHeld()) {
        // Starts again from the item once the finger is lifted.
        t_ = 0;
        // Opacity 0 hides the hand while the object stays active, so update can notice when to
        // begin again.
        place(grip(), 1, 0);
        return;
    }
    t_ = std::fmod(t_ + w.clock().deltaTime(), kLoop);
    const eng::Vec3 from = grip(), to = drop();
    const auto glide = [](float u) { return eng::evaluate(eng::Ease::InOutSine, std::clamp(u, 0.0f, 1.0f)); };
    constexpr float kPressed = 0.86f;
    float t = t_;
    if (t < kAppear) return place(from, 1, t / kAppear);
    // Each finished phase is taken off t, so every test below compares the time spent within its
    // own phase; the phases must stay in this order.
    t -= kAppear;
    if (t < kPress) return place(from, 1 - (1 - kPressed) * glide(t / kPress), 1);
    t -= kPress;
    // Carried in an arc, as a lifted thing goes, over whatever stands between (higher for a
    // longer way).
    const float lift = std::clamp(kArc * std::hypot(to.x - from.x, to.y - from.y), 0.3f, 1.6f);
    const auto arc = [lift](float u) {
        return eng::Vec3{0, lift * std::sin(3.14159265f * std::clamp(u, 0.0f, 1.0f)), 0};
    };
    if (t < kCarry) return place(from + (to - from) * glide(t / kCarry) + arc(t / kCarry), kPressed, 1);
    t -= kCarry;
    if (t < kLetGo) return place(to, kPressed + (1 - kPressed) * glide(t / kLetGo), 1);
    t -= kLetGo;
    if (t < kHold) return place(to, 1, 1);
    t -= kHold;
    // Back to the item, fading a little, to take it again.
    const float u = t / kBack;
    // Opacity dips from 1 to 0.5 halfway back and returns to 1 at the item.
    place(to + (from - to) * glide(u) + arc(u), 1,
          1 - 0.5f * std::sin(3.14159265f * std::clamp(u, 0.0f, 1.0f)));
}

// --- a tap that is waited for -------------------------------------------------------------------

void Tap_Hint::update() {
    const eng::World& w = world();
    // The release frame counts as touched too, so idle time starts from the frame after the finger
    // lifts.
    const bool touched = w.input().pointerHeld() || w.input().pointerReleasedThisFrame();
    if (!waiting || !waiting() || Wating_for_hint_script::popup_value || touched) {
        idle_ = 0;
        setShown(hint_hand, false);
        return;
    }
    // Comparing before and after the addition catches the one frame that crosses After, so the
    // voice plays once per idle stretch and not on every later frame.
    const bool before = idle_ >= After;
    idle_ += w.clock().deltaTime();
    if (!before && idle_ >= After) {
        setShown(hint_hand, true);
        if (eng::AudioSource* v = Voice.get()) v->play();
    }
}

// --- idle timers that are done ----------------------------------------------------------------------

void stopIdleHints(eng::World& w) {
    // Goes through every object of the world, so all idle timers in it stand down, whichever hand
    // they serve.
    for (eng::GameObject* o : w.allObjects())
        for (Wating_for_hint_script* t : o->getComponents<Wating_for_hint_script>()) t->standDown();
}

ENG_REGISTER_BEHAVIOUR(Hint_Hand);
ENG_REGISTER_BEHAVIOUR(Drag_Hint_Hand);
ENG_REGISTER_BEHAVIOUR(Tap_Hint);
ENG_REGISTER_BEHAVIOUR(Wating_for_hint_script);
ENG_REGISTER_BEHAVIOUR(Menu_Hint_Btn_Script);
ENG_REGISTER_BEHAVIOUR(Pop_Scale_Downn);

}  // namespace game
