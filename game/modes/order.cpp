// The telephone call, the note and the order ticket.
#include "modes/order.hpp"

#include "effects/idle_hint.hpp"
#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"

namespace game {

namespace {

// Sets up an Order-mode game: a random look is drawn for each category on the paper note, its
// sprite names are copied to the ticket, and the telephone scene plays the call before loading the
// next scene. The note must have drawn before the ticket's Random_Items reads it. The ticket is
// kept across loads, gathers the face sprites the child picks through a hook, and when pressed
// opens the order popup over the decoration. The small helpers here reach components through
// object references.
std::string spriteOf(const eng::ObjRef& o) {
    eng::GameObject* g = o.get();
    const auto* r = g ? g->getComponent<eng::SpriteRenderer>() : nullptr;
    return r ? r->sprite : std::string();
}
void setSprite(const eng::ObjRef& o, const std::string& sprite) {
    if (eng::GameObject* g = o.get())
        if (auto* r = g->getComponent<eng::SpriteRenderer>()) r->sprite = sprite;
}
// Like the other setters here, it quietly does nothing when the object or the component is
// missing, so callers need no checks of their own.
void boxOn(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* b = g->getComponent<eng::BoxCollider>()) b->setEnabled(on);
}
void animatorOn(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* a = g->getComponent<eng::Animator>()) a->setEnabled(on);
}
void show(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

// --- the note -------------------------------------------------------------------------------------------

void Random_Order_Generated::onEnable() {
    if (!claimInstance()) world().keepAcrossLoads(gameObject());
    eng::Random& rnd = world().random();
    // One independent pick per slot; a short option array picks among what it has.
    const auto pick = [&rnd](const eng::ObjRef& slot, const std::vector<eng::ObjRef>& options, int n) {
        // n is also an upper limit: with n = 6 and eight options, the last two are never drawn.
        // The result is used as an index, so range must leave out its upper bound.
        const int count = std::min<int>(n, static_cast<int>(options.size()));
        // With no options the slot keeps the sprite it already shows.
        if (count <= 0) return;
        setSprite(slot, spriteOf(options[static_cast<std::size_t>(rnd.range(0, count))]));
    };
    pick(Cream_main, Cream_Change, 6);
    pick(Sprinkle_main, Sprinkle_Change, 8);
    // The four candies share one option array and draw separately, so the same candy can be
    // ordered more than once.
    pick(Candy_1, Candy_Change_1, 8);
    pick(Candy_2, Candy_Change_1, 8);
    pick(Candy_3, Candy_Change_1, 8);
    pick(Candy_4, Candy_Change_1, 8);
    pick(Ear, Ear_Change, 7);
    pick(Horn, Horn_Change, 8);
    pick(Texture, Texture_Change, 8);
    pick(Eyes, Eyes_Change, 8);
    pick(Wing, Wing_Change, 7);
    pick(Paw, Paw_Change, 6);
    pick(Mouth, Mouth_Change, 8);
    const std::pair<const eng::ObjRef*, const eng::ObjRef*> mirrors[] = {{&Cream_main, &Cream_main_R},
                                                                         {&Sprinkle_main, &Sprinkle_main_R},
                                                                         {&Candy_1, &Candy_1_R},
                                                                         {&Candy_2, &Candy_2_R},
                                                                         {&Candy_3, &Candy_3_R},
                                                                         {&Candy_4, &Candy_4_R},
                                                                         {&Ear, &Ear_R},
                                                                         {&Horn, &Horn_R},
                                                                         {&Texture, &Texture_R},
                                                                         {&Eyes, &Eyes_R},
                                                                         {&Wing, &Wing_R},
                                                                         {&Paw, &Paw_R},
                                                                         {&Mouth, &Mouth_R}};
    // Runs after the picks and copies what each slot now shows, so both sides agree even where a
    // slot had no options and kept its old sprite.
    for (const auto& [from, to] : mirrors) setSprite(*to, spriteOf(*from));
}

// --- the ticket -----------------------------------------------------------------------------------------

namespace {
// Closing the order popup (effects/idle_hint.hpp) gives the decoration back the colliders of its
// topping mode.
void ticketSeesThePopupClose() {
    // The ticket is looked up at each call, so the hook can stay installed while no ticket exists.
    if (Donut_Controller_Comparison* ticket = Donut_Controller_Comparison::live()) ticket->popupClosed();
}
// The comma expression installs the hook while this constant is initialised; the true only gives
// the constant a value.
[[maybe_unused]] const bool kPopupCloseHook = (Pop_Scale_Downn::closed = &ticketSeesThePopupClose, true);
// The donut mixing step shows the ticket's hint hand (recipes/donut/decoration_calls.hpp).
void showTicketHintHand() {
    if (Donut_Controller_Comparison* t = Donut_Controller_Comparison::live())
        if (eng::GameObject* hand = t->Hint_Hand_Item_Order.get()) hand->setActive(true);
}
[[maybe_unused]] const bool kTicketHintHook =
    (decoration::Receivers::ticketHintHand = &showTicketHintHand, true);
}  // namespace

void Donut_Controller_Comparison::start() {
    world().keepAcrossLoads(gameObject());
    claimInstance();
    Random_Items();
    // Only the ticket that holds the instance may receive the child's choices; a second ticket
    // would otherwise take over the hook.
    if (_inst == this) {
        // The lambda holds a bare this pointer, so onDestroy has to remove it before the ticket is
        // gone.
        decoration::Receivers::madeRecord = [this](decoration::FaceSlot slot, const std::string& sprite) {
            Donut_Creat& made = order_taking.order_making;
            using decoration::FaceSlot;
            // A later choice for the same slot replaces the earlier one, so the record ends with
            // the last look chosen. Toppings have no slot here: marking reads them from the
            // decoration's own list of placed objects.
            switch (slot) {
                case FaceSlot::Cream:
                    made.Cream = sprite;
                    break;
                case FaceSlot::Ear:
                    made.Ear = sprite;
                    break;
                case FaceSlot::Eyes:
                    made.Eyes = sprite;
                    break;
                case FaceSlot::Horn:
                    made.Horn = sprite;
                    break;
                case FaceSlot::Wing:
                    made.Wing = sprite;
                    break;
                case FaceSlot::Paw:
                    made.Paw = sprite;
                    break;
                case FaceSlot::Mouth:
                    made.Mouth = sprite;
                    break;
                case FaceSlot::Texture:
                    made.Texture = sprite;
                    break;
            }
        };
    }
}

void Donut_Controller_Comparison::onDestroy() {
    // The check keeps a duplicate ticket from removing the hook of the one that holds the
    // instance.
    if (_inst == this) decoration::Receivers::madeRecord = {};
}

void Donut_Controller_Comparison::Random_Items() {
    Random_Order_Generated* note = Random_Order_Generated::live();
    // Without a live note the order already held is left as it is.
    if (!note) return;
    // Entry 0 is made before the reference to it is taken, since growing the vector afterwards
    // could leave that reference dangling.
    if (order_taking.donut_order_generate.empty()) order_taking.donut_order_generate.emplace_back();
    Donut_Creat& order = order_taking.donut_order_generate[0];
    order.Toppings.resize(5);
    order.Cream = spriteOf(note->Cream_main);
    // These positions are the ones toppingMarks reads: candies at 0 to 3, compared by sprite, and
    // the sprinkle at 4, compared by object name.
    order.Toppings[0] = spriteOf(note->Candy_1);
    order.Toppings[1] = spriteOf(note->Candy_2);
    order.Toppings[2] = spriteOf(note->Candy_3);
    order.Toppings[3] = spriteOf(note->Candy_4);
    order.Toppings[4] = spriteOf(note->Sprinkle_main);
    order.Ear = spriteOf(note->Ear);
    order.Horn = spriteOf(note->Horn);
    order.Texture = spriteOf(note->Texture);
    order.Eyes = spriteOf(note->Eyes);
    order.Wing = spriteOf(note->Wing);
    order.Paw = spriteOf(note->Paw);
    order.Mouth = spriteOf(note->Mouth);
}

void Donut_Controller_Comparison::onPointerDown() {
    eng::World& w = world();
    if (eng::GameObject* a = w.find("Achievements Button"))
        if (auto* b = a->getComponent<eng::Button>()) b->setEnabled(false);
    // Outside the donut decoration this object is not found; the popup then opens with no
    // colliders to save.
    if (eng::GameObject* donut = w.find("7_Donut_Making")) {
        // Remembered so that closing the popup gives the decoration back the colliders of the
        // topping mode it was in.
        Donut_Making_7_Main* d = Donut_Making_7_Main::live();
        auto* box = donut->getComponent<eng::BoxCollider>();
        eng::PolygonCollider2D* polygon = nullptr;
        if (d)
            if (eng::GameObject* body = d->Donut_Main.get())
                polygon = body->getComponent<eng::PolygonCollider2D>();
        // Saves on the first press only. A second press with the popup still open would find the
        // box already at size 0 and the polygon off, and saving those would leave the donut dead
        // to touch after closing.
        if (!saved_) {
            saved_ = true;
            savedBox_ = box ? box->size : eng::Vec3{};
            savedPolygon_ = polygon && polygon->enabled();
        }
        // The box is shrunk, not disabled, so its enabled state needs no saving; the polygon is
        // switched off and has its state saved instead.
        if (box) box->size = {0, 0, 0};
        if (polygon) polygon->setEnabled(false);
    }
    Wating_for_hint_script::popup_value = true;
    show(Black_Bg, true);
    if (Refer_Donut_Pop_Up) {
        w.tweens().scale(Refer_Donut_Pop_Up, {3.3f, 3.3f, 1}, 1);
        w.tweens().localMove(Refer_Donut_Pop_Up, {5.1f, -14, 0}, 1);
    }
}

void Donut_Controller_Comparison::popupClosed() {
    // A close with no saved press behind it must not write the default zero size into the box.
    if (!saved_) return;
    // Cleared before the lookups, so if the donut is gone the old values are dropped and the next
    // press saves fresh ones.
    saved_ = false;
    eng::GameObject* donut = world().find("7_Donut_Making");
    if (!donut) return;
    if (auto* box = donut->getComponent<eng::BoxCollider>()) box->size = savedBox_;
    if (Donut_Making_7_Main* d = Donut_Making_7_Main::live())
        if (eng::GameObject* body = d->Donut_Main.get())
            if (auto* polygon = body->getComponent<eng::PolygonCollider2D>())
                polygon->setEnabled(savedPolygon_);
}

// --- the telephone --------------------------------------------------------------------------------------

void OrderTelephone::start() {
    // The ticket and the popup item stay untouchable during the call; answer() turns both back on
    // just before the next scene loads.
    boxOn(Donut_Controller, false);
    boxOn(Pop_All_Item_R, false);
    // The treat's select flag stays 0 until sceneStart sets it to 1. The conditional yields the
    // field itself, so the assignment lands in whichever one glazed() picks.
    GameManager& gm = GameManager::Instance();
    (glazed() ? gm._G_Glaze_Donut_Select : gm._G_Donut_Select) = 0;
    startSequence(sceneStart());
}

eng::Task OrderTelephone::sceneStart() {
    co_await eng::wait(0.1f);
    if (Donut_Controller)
        world().tweens().localMove(Donut_Controller, {-9.6f, -5.88f, 0}, 0, {.ease = eng::Ease::OutBounce});
    co_await eng::nextFrame();
    // No_Count::Add_marks later tests these select flags to choose the topping weights, so only
    // this scene's treat is set.
    GameManager& gm = GameManager::Instance();
    gm._G_Order_Mode = 1;
    (glazed() ? gm._G_Glaze_Donut_Select : gm._G_Donut_Select) = 1;
}

void OrderTelephone::Telephone_Btn() { startSequence(answer()); }

// Runs on fixed times: about half a second after the press the pen starts, and ten seconds later
// the next scene is loaded.
eng::Task OrderTelephone::answer() {
    co_await eng::wait(0.01f);
    animatorOn(Telephone, false);
    // Switched off so that further presses do not start a second call.
    if (eng::GameObject* t = Telephone.get())
        if (auto* p = t->getComponent<eng::PressButton>()) p->setEnabled(false);
    if (!glazed()) show(Sound_Layer, false);
    if (eng::AudioSource* s = Telephone_s.get()) s->stop();
    animatorOn(Pen, true);
    // The call is answered: the idle hint has nothing left to point at while the order is written.
    stopIdleHints(world());
    co_await eng::wait(0.5f);
    for (const eng::ObjRef& o : Animation_Object) animatorOn(o, true);
    if (eng::AudioSource* s = pen_s.get()) s->play();
    // The length of the writing is set here and not read from the animations, so a longer
    // animation needs a longer wait.
    co_await eng::wait(10);
    show(Act_Pop_Up_Bg, true);
    if (eng::AudioSource* s = pen_s.get()) s->stop();
    boxOn(Pop_All_Item_R, true);
    // The ticket goes along into the next scene, where it must take presses to open the popup.
    boxOn(Donut_Controller, true);
    LoadingScene::loadNumbered(world(), glazed() ? 12 : 6);
}

ENG_REGISTER_BEHAVIOUR(Random_Order_Generated);
ENG_REGISTER_BEHAVIOUR(Donut_Controller_Comparison);
// The two telephone behaviours share all their code; glazed() alone decides the select flag, the
// sound layer and the scene number.
ENG_REGISTER_BEHAVIOUR(Order_Generate_Main);
ENG_REGISTER_BEHAVIOUR(Order_Generate_Main_Glaze_Donut);

}  // namespace game
