#include "effects/idle_hint.hpp"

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
    waitingCourtine = 0;
}

void Wating_for_hint_script::cancelWait() {
    if (waitingCourtine.get() != 0) stopSequence(waitingCourtine);
    waitingCourtine = 0;
}

void Wating_for_hint_script::hideHand() { setShown(hint_hand, false); }

void Wating_for_hint_script::update() {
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
    if (closed) closed();
}

ENG_REGISTER_BEHAVIOUR(Wating_for_hint_script);
ENG_REGISTER_BEHAVIOUR(Menu_Hint_Btn_Script);
ENG_REGISTER_BEHAVIOUR(Pop_Scale_Downn);

}  // namespace game
