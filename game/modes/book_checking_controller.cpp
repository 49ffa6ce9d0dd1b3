/*
 * Scores the player's decoration choices against the selected recipe and drains a bar for each
 * mismatch it charges. Choices reach the book record through hooks set at static initialisation,
 * and the comparison methods then read that record, so a choice has to be stored before it is
 * compared. Toppings are read from the live donut controllers instead. The score is static and
 * counted in thousandths, and the bar image and its marker are redrawn from it or stepped along
 * with it. When the score falls too low a popup appears: one button discards the book for a new
 * game, the other asks for a video whose reward refills the bar.
 */
#include "modes/book_checking_controller.hpp"

#include <cmath>
#include <cstddef>

#include "ads/ad_settings.hpp"
#include "ads/rewarded_ads.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"
#include "state/state_hooks.hpp"

namespace game {

namespace {

// The integer constants are in the unit of points_thousandths, so 5 means 0.005 of the bar.
// Starting from 1000 or from the refill's 505, drains of 5 and 250 keep the score a multiple of 5,
// which is why the small drains that stop at kSmallFloor end on exactly 50.
constexpr int kSmallDrain = 5;     // 0.005
constexpr int kCreamDrain = 250;   // 0.25
constexpr int kSmallFloor = 50;    // small drains only above 0.05
constexpr int kGlazeFloor = 5;     // the glazed cream drains only above 0.005
constexpr int kFailedBelow = 100;  // the level fails below 0.1
constexpr int kRefill = 505;       // a watched video refills to 0.505
// The float constants are local x values of the marker, unrelated to the thousandths: the two
// steps are subtracted from its position, while the two star positions replace it.
constexpr float kFaceStep = 2.2949998f;
constexpr float kToppingStep = 7.2f;
constexpr float kCreamStarX = 88.8f;
constexpr float kRefillStarX = -32.59995f;
constexpr const char* kCloneSuffix = "(Clone)";

// A placed copy is named after its template with "(Clone)" appended; the recipe names the
// template.
std::string withoutClone(const std::string& name) {
    const std::string suffix = kCloneSuffix;
    // One suffix is removed, and a name without it comes back unchanged. A name that is nothing
    // but the suffix becomes empty, which sameLook then refuses to match.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

// Two looks match when both are there and name the same sprite; a missing one never matches.
bool sameLook(const std::string& a, const std::string& b) { return !a.empty() && a == b; }

// The cream number of a cream look: the cream step paints "cream_N", the decoration's cream page
// shows "donut_cream_N"; both are cream N. 0 when the name is no cream.
int creamNumber(const std::string& name) {
    for (const char* stem : {"donut_cream_", "cream_"}) {
        const std::string s = stem;
        // rfind with position 0 tests for a prefix. A bare stem with no digits after it is skipped
        // and ends as 0.
        if (name.rfind(s, 0) != 0 || name.size() == s.size()) continue;
        int n = 0;
        for (std::size_t i = s.size(); i < name.size(); ++i) {
            // One character that is not a digit rejects the whole name: "cream_12" gives 1, then
            // 12, while "cream_1b" gives 0.
            if (name[i] < '0' || name[i] > '9') return 0;
            n = n * 10 + (name[i] - '0');
        }
        return n;
    }
    return 0;
}

// Equal names match first, so a look without a cream number can still match itself. Otherwise the
// numbers decide: "cream_3" and "donut_cream_3" both give 3. The n > 0 test keeps two names that
// are no creams from matching on their shared 0.
bool sameCream(const std::string& recipe, const std::string& chosen) {
    if (sameLook(recipe, chosen)) return true;
    const int n = creamNumber(recipe);
    return n > 0 && n == creamNumber(chosen);
}

// Null stands both for an index past the end of the recipe's list and for a reference that
// resolves to nothing, so callers need a single check.
const eng::GameObject* entry(const std::vector<eng::ObjRef>& toppings, std::size_t i) {
    return i < toppings.size() ? toppings[i].get() : nullptr;
}

// A missing object or renderer gives an empty name, which sameLook treats as no match.
std::string spriteOf(const eng::GameObject* o) {
    const auto* r = o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
    return r ? r->sprite : std::string();
}

// A topping on the treat against one recipe entry: a candy by its sprite, a sprinkle shower (no
// sprite of its own) by its name without the copy's suffix.
bool toppingMatches(const eng::GameObject& placed, const eng::GameObject* recipeEntry) {
    if (!recipeEntry) return false;
    // The placed object's renderer picks the rule, not the recipe entry's. A candy compared with
    // an entry that has no sprite therefore fails instead of falling back to names.
    if (placed.getComponent<eng::SpriteRenderer>()) return sameLook(spriteOf(recipeEntry), spriteOf(&placed));
    return sameLook(withoutClone(recipeEntry->name()), withoutClone(placed.name()));
}

void setPolygon(const eng::ObjRef& holder, bool on) {
    if (eng::GameObject* o = holder.get())
        if (auto* polygon = o->getComponent<eng::PolygonCollider2D>()) polygon->setEnabled(on);
}

void setBox(const eng::ObjRef& holder, eng::Vec3 size) {
    if (eng::GameObject* o = holder.get())
        if (auto* box = o->getComponent<eng::BoxCollider>()) box->size = size;
}

// The glazed donut's newest topping, or null without a live glazing controller.
const eng::GameObject* glazedLastTopping() {
    Glaze_Donut_5_Main* g = Glaze_Donut_5_Main::live();
    return g ? g->Last_Topping.get() : nullptr;
}

}  // namespace

// Rounds to the nearest thousandth instead of truncating, so a fill of 0.6996 becomes 700 and
// reaches the top band.
int bookThousandths(float fill) { return static_cast<int>(std::lround(fill * 1000.0f)); }

BookResult bookResultOf(float fill) {
    const int t = bookThousandths(fill);
    if (t >= 700) return {3, "Excellent"};
    // The limit is strict: 400 still earns one star and 401 earns two. A fill of 0.4004 rounds to
    // 400 and so stays in the lowest band.
    if (t > 400) return {2, "Good"};
    return {1, "Fair"};
}

// --- controller ----------------------------------------------------------------------------------

void Book_Checking_Controller::awake() {
    // A new book selection starts a new book game: a book carried from an earlier one goes, so
    // that its bar is not the one the scenes find.
    if (live() && _inst != this) {
        // The old object is reached through _inst, so the reference is taken first. _inst is then
        // cleared before the destruction, so it does not point at a destroyed controller and is
        // empty when the new one claims it.
        eng::GameObject& old = _inst->gameObject();
        _inst = nullptr;
        world().destroyImmediate(&old);
    }
    claimInstance();
}

void Book_Checking_Controller::start() {
    cream_check = false;
    // The score fields are static and outlive the controller, so each new book has to reset them
    // or it would go on with the previous game's score.
    points_thousandths = 1000;
    points_bar = 1;
    point_bar_star = 0;
    // Restricted to the controller that holds _inst and to an object without a parent; the whole
    // object is kept, so the bar, popup and choices travel on to the next scenes with it.
    if (_inst == this && !gameObject().parent()) world().keepAcrossLoads(gameObject());
}

void Book_Checking_Controller::update() {
    // Polling the index lets selectRecipe just write a number. shownRecipe_ starts at -1, so the
    // default index 0 already counts as a change and the first update draws the picture.
    if (_inst_order_select.order_Index != shownRecipe_) showRecipe();
}

const Order_Making* Book_Checking_Controller::recipe() const {
    const int i = _inst_order_select.order_Index;
    const auto& book = _inst_order_select.order_make;
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // value. The returned pointer refers into order_make, so it should not be held across a change
    // to that vector.
    if (i < 0 || static_cast<std::size_t>(i) >= book.size()) return nullptr;
    return &book[static_cast<std::size_t>(i)];
}

eng::GameObject* Book_Checking_Controller::ratingObject(const BookResult& result) const {
    if (result.stars >= 3) return Excellent.get();
    if (result.stars == 2) return Good.get();
    return Fair.get();
}

void Book_Checking_Controller::showFill() {
    // points_bar is derived from points_thousandths here, so code that changes the score has to
    // call this afterwards. A score of 995 gives a fill of 0.995.
    points_bar = static_cast<float>(points_thousandths) / 1000.0f;
    if (eng::GameObject* bar = Front_Bar.get())
        if (auto* image = bar->getComponent<eng::Image>()) image->setFillAmount(points_bar);
}

void Book_Checking_Controller::moveStarTo(float x) {
    if (eng::GameObject* star = Front_Bar_Star.get()) {
        const eng::Vec3 p = star->localPosition();
        star->setLocalPosition({x, p.y, p.z});
    }
}

// Applies the charge without checking a floor; the callers test the score first. From 1000, a
// small drain leaves 995, shows 0.995 and moves the marker left by markerStep from wherever it
// stands.
void Book_Checking_Controller::drain(int thousandths, float markerStep) {
    points_thousandths -= thousandths;
    showFill();
    point_bar_star = markerStep;
    if (eng::GameObject* star = Front_Bar_Star.get()) moveStarTo(star->localPosition().x - markerStep);
}

// The member pointer selects the same slot in the recipe and in the player's record, so one body
// serves all eight looks. Cream is singled out because its two pages name the same cream
// differently. With no recipe, or with an empty slot on either side, there is no match and the
// charge applies.
void Book_Checking_Controller::compareSlot(std::string Order_Making::*slot) {
    const Order_Making* wanted = recipe();
    const std::string& chosen = _inst_order_select._inst_order_making.*slot;
    const bool match = wanted && (slot == &Order_Making::Cream ? sameCream(wanted->*slot, chosen)
                                                               : sameLook(wanted->*slot, chosen));
    // At 55 the drain still applies and leaves 50; at 50 it stops, so wrong looks alone cannot
    // empty the bar.
    if (!match && points_thousandths > kSmallFloor) drain(kSmallDrain, kFaceStep);
    // Runs after a match too, so a score that is already too low raises the popup at the next
    // comparison whatever was picked.
    Level_Failed_Active();
}

void Book_Checking_Controller::Compare_New_Cream() { compareSlot(&Order_Making::Cream); }
void Book_Checking_Controller::Compare_Ear() { compareSlot(&Order_Making::Ear); }
void Book_Checking_Controller::Compare_Horn() { compareSlot(&Order_Making::Horn); }
void Book_Checking_Controller::Compare_Texture() { compareSlot(&Order_Making::Texture); }
void Book_Checking_Controller::Compare_Eyes() { compareSlot(&Order_Making::Eyes); }
void Book_Checking_Controller::Compare_Wing() { compareSlot(&Order_Making::Wing); }
void Book_Checking_Controller::Compare_Paw() { compareSlot(&Order_Making::Paw); }
void Book_Checking_Controller::Compare_Mouth() { compareSlot(&Order_Making::Mouth); }

void Book_Checking_Controller::Filling_Bar_Compare_Cream() {
    const Order_Making* wanted = recipe();
    const std::string& chosen = _inst_order_select._inst_order_making.Cream;
    if (wanted && sameCream(wanted->Cream, chosen)) {
        // A right cream also settles the matter: once cream_check is set, a later wrong cream
        // costs nothing until start resets the flag.
        cream_check = true;
        return;
    }
    if (cream_check) return;  // the wrong cream is charged once per book game
    points_thousandths -= kCreamDrain;
    showFill();
    // The marker jumps to a fixed place here instead of moving by a step, so point_bar_star keeps
    // the step of the last small drain.
    moveStarTo(kCreamStarX);
    cream_check = true;
}

void Book_Checking_Controller::Filling_Bar_Compare_Cream_Glaze() {
    const std::string& chosen = _inst_order_select._inst_order_making.Cream;
    // No cream chosen yet is not a mistake, so it costs nothing.
    if (chosen.empty()) return;
    const Order_Making* wanted = recipe();
    // Without a recipe the cream counts as wrong. Nothing records that it was judged, so each call
    // with a wrong cream costs another 5, down to a score of 5.
    if ((wanted && sameCream(wanted->Cream, chosen)) || points_thousandths <= kGlazeFloor) return;
    drain(kSmallDrain, kFaceStep);
}

void Book_Checking_Controller::Filling_Bar_Compare_Topping() {
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    const eng::GameObject* placed = d ? d->Last_Topping.get() : nullptr;
    const Order_Making* wanted = recipe();
    if (placed && wanted) {
        const std::vector<eng::ObjRef>& book = wanted->Topping_book;
        const bool candy = placed->getComponent<eng::SpriteRenderer>() != nullptr;
        // One pass per recipe entry: a wrong topping costs 0.005 for each entry.
        for (std::size_t pass = 0; pass < book.size(); ++pass) {
            // A candy may match either of the first two entries and a sprinkle just the third. The
            // answer does not depend on the pass, so a right topping leaves at the first pass and
            // a wrong one goes through them all. With three entries a wrong topping takes 1000 to
            // 985.
            const bool right =
                candy ? toppingMatches(*placed, entry(book, 0)) || toppingMatches(*placed, entry(book, 1))
                      : toppingMatches(*placed, entry(book, 2));
            if (right) break;
            // The floor is tested again at each pass: from 60, three passes give 55, then 50, and
            // the third takes nothing.
            if (points_thousandths > kSmallFloor) drain(kSmallDrain, kToppingStep);
        }
    }
    Level_Failed_Active();
}

// Unlike the donut check, the position of an entry has no meaning here: a match with any of them
// is enough, and a wrong topping is charged once however many entries the recipe has. Without a
// recipe the topping counts as wrong.
void Book_Checking_Controller::Filling_Bar_Compare_Topping_Glaze_Donut() {
    const eng::GameObject* placed = glazedLastTopping();
    if (!placed) return;
    if (const Order_Making* wanted = recipe())
        for (const eng::ObjRef& e : wanted->Topping_book)
            if (toppingMatches(*placed, e.get())) return;
    if (points_thousandths >= kSmallFloor) drain(kSmallDrain, kFaceStep);
}

void Book_Checking_Controller::Level_Failed_Active() {
    // The limit itself does not fail: 100 returns here, while the next small drain to 95 goes on
    // to show the popup.
    if (points_thousandths >= kFailedBelow) return;
    if (eng::GameObject* popup = Level_Failed_Pop_Up.get()) popup->setActive(true);
    if (GameManager::Instance()._G_Donut_Select != 1) return;
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    if (!d) return;  // not in the decoration: nothing to stop
    // With the polygon off and the box shrunk to nothing, these two colliders no longer take input
    // behind the popup. refill has to restore them to match the topping mode.
    setPolygon(d->Donut_Main, false);
    setBox(d->Donut_Making_Main, {0, 0, 0});
}

void Book_Checking_Controller::refill() {
    // The score is set, not added to. From 505 it takes 81 small drains to reach 100 and one more
    // to fail. As the score otherwise only falls, a refilled game can end with two stars at most.
    // cream_check is left alone, so a cream already judged is not charged again.
    points_thousandths = kRefill;
    showFill();
    moveStarTo(kRefillStarX);
    if (eng::GameObject* popup = Level_Failed_Pop_Up.get()) popup->setActive(false);
    // The failure stopped the decoration; it answers again as in the mode it was in.
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    if (!d) return;
    // The two topping modes need opposite colliders: the box with the polygon off here, the
    // polygon with an empty box in the next branch. Particle_Play is tested first and wins if both
    // flags are set.
    if (d->Particle_Play) {
        setBox(d->Donut_Making_Main, {4, 5.5f, 3});
        setPolygon(d->Donut_Main, false);
    } else if (d->Active_Candy_b) {
        setBox(d->Donut_Making_Main, {0, 0, 0});
        setPolygon(d->Donut_Main, true);
    } else {
        setBox(d->Donut_Making_Main, {0, 0.5f, 0});
    }
}

void Book_Checking_Controller::showRecipe() {
    // Recorded before the picture is looked up, so a book without one does not repeat this work at
    // every update.
    shownRecipe_ = _inst_order_select.order_Index;
    eng::GameObject* picture = Recipe_Picture.get();
    const Order_Making* wanted = recipe();
    if (!picture) return;
    // The hint panel's picture: one layer per look, named after the look's slot.
    const std::pair<const char*, const std::string*> layers[] = {
        {"Cream", wanted ? &wanted->Cream : nullptr}, {"Ear", wanted ? &wanted->Ear : nullptr},
        {"Horn", wanted ? &wanted->Horn : nullptr},   {"Texture", wanted ? &wanted->Texture : nullptr},
        {"Eyes", wanted ? &wanted->Eyes : nullptr},   {"Wing", wanted ? &wanted->Wing : nullptr},
        {"Paw", wanted ? &wanted->Paw : nullptr},     {"Mouth", wanted ? &wanted->Mouth : nullptr}};
    for (const auto& [name, look] : layers) {
        for (const eng::ObjRef& child : picture->children()) {
            eng::GameObject* layer = child.get();
            if (!layer || layer->name() != std::string("Recipe_") + name) continue;
            auto* r = layer->getComponent<eng::SpriteRenderer>();
            if (r && look) r->sprite = *look;
            // A layer is hidden when there is no recipe or its slot is empty, so nothing from the
            // previously shown recipe stays visible.
            layer->setActive(look && !look->empty());
        }
    }
    // The toppings of the recipe: its two candies and its sprinkle.
    for (int i = 0; i < 3; ++i) {
        for (const eng::ObjRef& child : picture->children()) {
            eng::GameObject* layer = child.get();
            // Layer names count from 1 and entries from 0, so entry 2 is drawn on
            // "Recipe_Topping_3".
            if (!layer || layer->name() != "Recipe_Topping_" + std::to_string(i + 1)) continue;
            const eng::GameObject* e =
                wanted ? entry(wanted->Topping_book, static_cast<std::size_t>(i)) : nullptr;
            std::string look = spriteOf(e);
            // A sprinkle entry has no sprite of its own, so its first child's sprite stands for
            // it. If that is missing too, the look stays empty and the layer is hidden.
            if (e && look.empty() && e->childCount() > 0) look = spriteOf(e->child(0));
            if (auto* r = layer->getComponent<eng::SpriteRenderer>()) r->sprite = look;
            layer->setActive(!look.empty());
        }
    }
}

// --- level-failed popup ------------------------------------------------------------------------------

void For_Retry_Btn_Watch_Video_Book::onPointerDown() {
    if (gameObject().name() != "Retry_Btn_Book_Book_Menu") return;
    if (GameManager::Instance()._G_Donut_Select != 1) return;
    eng::World& w = world();
    for (eng::GameObject* finished : w.findAllWithTag("finish")) w.destroy(finished);
    // A retry is a new book game: the failed book (its empty bar and its popup) goes, and the
    // book selection makes a fresh one.
    if (eng::GameObject* book = w.findIncludingInactive("Order_Book")) w.destroy(book);
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    if (!d) return;
    if (eng::GameObject* panel = d->Loading_Panel_New.get()) {
        // The target scene is written to each handler before the panel is activated, so a handler
        // that acts on activation already finds it.
        for (auto* handler : panel->getComponents<LoadingHandeler>())
            handler->sceneName = "Book_Selection_Donut";
        panel->setActive(true);
    }
}

void For_Retry_Btn_Watch_Video_Book_One::start() { claimInstance(); }

void For_Retry_Btn_Watch_Video_Book_One::onPointerDown() { pressed_ = true; }

// The press just arms the button and the release does the work. The flag is cleared before the
// other checks, so one press can lead to at most one video request, even if the release turns out
// to be invalid.
void For_Retry_Btn_Watch_Video_Book_One::onPointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    if (gameObject().name() != "Watch_Add_Btn_Book_menu") return;
    const eng::Vec3 at = eng::pointerWorld(world());
    const eng::Collider* hit = world().physics().raycast({at.x, at.y});
    // The release has to land on this same object; sliding off the button before letting go
    // cancels the request.
    if (!hit || &hit->gameObject() != &gameObject()) return;  // released elsewhere
    auto* caller = gameObject().getComponent<RewardVideoAdCaller>();
    if (!caller) return;
    caller->CallRewardedVideo();
    // The caller is asked regardless of the connection, the adapter only when the internet is
    // reachable. Neither call refills the bar here; that happens in ON_FILLL_BACK.
    if (!ads::internetReachable(world())) return;
    if (auto* adapter = gameObject().getComponent<RewardedAdAdapter>()) adapter->CallRewardedAd();
}

void For_Retry_Btn_Watch_Video_Book_One::ON_FILLL_BACK() {
    if (Book_Checking_Controller* book = Book_Checking_Controller::live()) book->refill();
}

// --- what the other scenes ask of the book -------------------------------------------------------------

namespace book {

int orderIndex() {
    Book_Checking_Controller* b = Book_Checking_Controller::live();
    return b ? b->_inst_order_select.order_Index : -1;
}

void selectRecipe(int index) {
    if (Book_Checking_Controller* b = Book_Checking_Controller::live())
        b->_inst_order_select.order_Index = index;
}

void writeChoice(const std::string& slot, const std::string& sprite) {
    Book_Checking_Controller* b = Book_Checking_Controller::live();
    if (!b) return;
    Order_Making& m = b->_inst_order_select._inst_order_making;
    // The first entry spells out std::pair because it fixes the element type for the bare braces
    // after it. The test against slot compares text, and a name that is not in the list changes
    // nothing. Storing a choice does not score it; the Compare_ methods do that.
    for (auto [name, field] : {std::pair{"Cream", &m.Cream},
                               {"Ear", &m.Ear},
                               {"Horn", &m.Horn},
                               {"Texture", &m.Texture},
                               {"Eyes", &m.Eyes},
                               {"Wing", &m.Wing},
                               {"Paw", &m.Paw},
                               {"Mouth", &m.Mouth}})
        if (slot == name) *field = sprite;
}

void writeCream(const std::string& sprite) {
    Book_Checking_Controller* b = Book_Checking_Controller::live();
    if (!b) return;
    // The comparison reads the cream back from the record, so the store has to come first.
    b->_inst_order_select._inst_order_making.Cream = sprite;
    b->Filling_Bar_Compare_Cream();
}

void showHintHand() {
    if (Book_Checking_Controller* b = Book_Checking_Controller::live())
        if (eng::GameObject* hand = b->Hint_Hand_Item.get()) hand->setActive(true);
}

namespace {
// The menus, the locks and the donut steps reach the book through their hooks.
[[maybe_unused]] const bool kBookHooks = [] {
    StateHooks::selectRecipe = &selectRecipe;
    decoration::Receivers::bookWrite = &writeChoice;
    decoration::Receivers::bookCream = &writeCream;
    decoration::Receivers::bookOrderIndex = &orderIndex;
    decoration::Receivers::bookHintHand = &showHintHand;
    return true;
}();
}  // namespace

}  // namespace book

ENG_REGISTER_BEHAVIOUR(Book_Checking_Controller);
ENG_REGISTER_BEHAVIOUR(For_Retry_Btn_Watch_Video_Book);
ENG_REGISTER_BEHAVIOUR(For_Retry_Btn_Watch_Video_Book_One);

}  // namespace game
