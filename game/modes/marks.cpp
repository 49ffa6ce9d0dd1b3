// Marking an Order-mode treat.
#include "modes/marks.hpp"

#include <cmath>
#include <cstdio>

#include "modes/order.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace marks {

// Scores a finished treat against the customer's order and shows the result on three text boards.
// No_Count drives it after start(): Add_marks adds the face matches, at most 7 marks, then hands
// over to the donut or glazed scan, which adds the topping marks and starts the count-up. The
// marks functions work on plain strings and numbers, while No_Count fetches the engine objects and
// keeps the running total in marks_total. The order is read from entry 0 of the live ticket.
float categoryMarks(const Donut_Creat& order, const Donut_Creat& made) {
    float m = 0;
    const auto add = [&m](const std::string& a, const std::string& b, float value) {
        if (a == b) m += value;
    };
    add(order.Cream, made.Cream, 1);
    add(order.Ear, made.Ear, 1);
    add(order.Horn, made.Horn, 1);
    add(order.Texture, made.Texture, 1);
    add(order.Eyes, made.Eyes, 0.5f);
    add(order.Wing, made.Wing, 1);
    add(order.Paw, made.Paw, 0.5f);
    add(order.Mouth, made.Mouth, 1);
    return m;
}

std::string withoutCloneSuffix(const std::string& name) {
    static constexpr std::string_view kSuffix = "(Clone)";
    if (name.size() >= kSuffix.size() && name.ends_with(kSuffix))
        return name.substr(0, name.size() - kSuffix.size());
    return name;
}

namespace {
// Returns a pointer into the order itself, so it holds only while that record's Toppings stay
// unchanged.
const std::string* entry(const Donut_Creat& order, std::size_t i) {
    if (i >= order.Toppings.size() || order.Toppings[i].empty()) return nullptr;
    return &order.Toppings[i];
}
}  // namespace

float toppingMarks(const std::vector<Placed>& placed, const Donut_Creat& order, Found& found,
                   float sprinkleMarks, float candyMarks) {
    float m = 0;
    for (const Placed& p : placed) {
        if (!p.sprite) {
            const std::string* wanted = entry(order, 4);
            if (wanted && found.sprinkle && withoutCloneSuffix(p.objectName) == *wanted) {
                found.sprinkle = false;
                m += sprinkleMarks;
            }
            continue;
        }
        // The loop goes on after a match, so one candy clears each open slot that orders its
        // sprite: with the same sprite in slots 0 and 2 at 0.5 each, a single piece earns 1.
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string* wanted = entry(order, k);
            if (wanted && found.candy[k] && !p.sprite->empty() && *p.sprite == *wanted) {
                found.candy[k] = false;
                m += candyMarks;
            }
        }
    }
    return m;
}

// Rounding at each step keeps float error from piling up over a long count.
float nextCount(float shown) { return std::round((shown + 0.1f) * 100.0f) / 100.0f; }

std::vector<float> countUp(float total) {
    std::vector<float> shown;
    // The total itself is not listed: 0.25 gives 0, 0.1 and 0.2.
    for (float n = 0; n < total; n = nextCount(n)) shown.push_back(n);
    return shown;
}

std::string shownText(float value) {
    char buf[32];
    // The fixed two decimals guarantee a point, which stops the zero stripping before it reaches
    // the whole part: 10 goes from "10.00" to "10." to "10".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

Band bandFor(float m) {
    // A total of 9.5 draws from 8.5 to 10, 0.5 from 0 to 2.5, and 5 from 4 to 6.
    if (m >= 9) return {m - 1, 10, "noadd greater 9 "};
    if (m <= 1) return {0, m + 2, "noadd lessthan 1 "};
    return {m - 1, m + 1, "noadd bw 9 and 1"};
}

int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }  // the default mode is to-even

Praise praiseFor(float m) {
    // Both limits are exclusive, so exactly 7 is Better and exactly 4 is Good.
    if (m > 7) return Praise::Best;
    if (m > 4) return Praise::Better;
    return Praise::Good;
}

}  // namespace marks

void No_Count::start() {
    claimInstance();
    sprinkle_find_cheak = candy_1_find_cheak = candy_2_find_cheak = candy_3_find_cheak = candy_4_find_cheak =
        true;
    // The total is zeroed after this line, so the call must be queued, not run on the spot, or its
    // marks would be wiped.
    invoke("Add_marks", 0);
    marks_total = 0;
}

void No_Count::Add_marks() {
    if (const Donut_Controller_Comparison* ticket = Donut_Controller_Comparison::live()) {
        const Order_Taking& t = ticket->order_taking;
        if (!t.donut_order_generate.empty())
            marks_total += marks::categoryMarks(t.donut_order_generate[0], t.order_making);
    }
    const GameManager& gm = GameManager::Instance();
    if (gm._G_Donut_Select == 1)
        invoke("Donut_No_Add", 0);
    else if (gm._G_Glaze_Donut_Select == 1)
        invoke("Glaze_Donut_No_Add", 0);
}

namespace {
// Needs static lifetime, because placedOn returns a reference to it.
const std::vector<eng::ObjRef> kNothingPlaced;

// The placed toppings of a live decoration controller, or nothing.
template <class Decoration>
const std::vector<eng::ObjRef>& placedOn(const Decoration* d) {
    return d ? d->Book_checking_List : kNothingPlaced;
}
}  // namespace

// A full set of toppings is worth 1 + 4 * 0.5 = 3 here, which with the 7 face marks makes 10.
void No_Count::Donut_No_Add() { scan(placedOn(Donut_Making_7_Main::live()), 1, 0.5f); }

void No_Count::Glaze_Donut_No_Add() { scan(placedOn(Glaze_Donut_5_Main::live()), 2, 1.5f); }

void No_Count::scan(const std::vector<eng::ObjRef>& list, float sprinkleMarks, float candyMarks) {
    std::vector<marks::Placed> placed;
    for (const eng::ObjRef& ref : list) {
        eng::GameObject* o = ref.get();
        if (!o) continue;  // eaten or destroyed since it was placed
        // Having no renderer marks a sprinkle shower; a renderer with an empty sprite still counts
        // as a candy, one that matches nothing.
        marks::Placed p{.sprite = std::nullopt, .objectName = o->name()};
        if (const auto* r = o->getComponent<eng::SpriteRenderer>()) p.sprite = r->sprite;
        placed.push_back(std::move(p));
    }
    marks::Found found;
    found.sprinkle = sprinkle_find_cheak;
    bool* flags[4] = {&candy_1_find_cheak, &candy_2_find_cheak, &candy_3_find_cheak, &candy_4_find_cheak};
    for (int k = 0; k < 4; ++k) found.candy[k] = *flags[k];
    Donut_Creat order;
    if (const Donut_Controller_Comparison* ticket = Donut_Controller_Comparison::live())
        if (!ticket->order_taking.donut_order_generate.empty())
            order = ticket->order_taking.donut_order_generate[0];
    order.Toppings.resize(5);
    marks_total += marks::toppingMarks(placed, order, found, sprinkleMarks, candyMarks);
    // Writing the flags back keeps a later scan from paying for the same order entries again.
    sprinkle_find_cheak = found.sprinkle;
    for (int k = 0; k < 4; ++k) *flags[k] = found.candy[k];
    Counter();
}

void No_Count::Counter() {
    // Lets one count-up run however often a scan ends here.
    if (counterStarted_) return;
    counterStarted_ = true;
    startSequence(counter());
}

void No_Count::showAll(const std::string& text) {
    for (const eng::CompRef<eng::Text>* ref : {&Marks_Text_Ch_1, &Marks_Text_Ch_2, &Marks_Text_Ch_3})
        if (eng::Text* t = ref->get()) t->text = text;
}

eng::Task No_Count::counter() {
    number_counter = 0;
    // marks_total is read afresh at each step, and a total of 10 takes 100 steps of 0.085 s, about
    // 8.5 s.
    while (number_counter < marks_total) {
        showAll(marks::shownText(number_counter));
        co_await eng::wait(0.085f);
        number_counter = marks::nextCount(number_counter);
    }
    const float m = marks_total;
    const marks::Band band = marks::bandFor(m);
    eng::World& w = world();
    for (const eng::CompRef<eng::Text>* ref : {&Marks_Text_Ch_1, &Marks_Text_Ch_2, &Marks_Text_Ch_3}) {
        // Drawn inside the loop so that each board gets its own mark.
        const int mark = marks::roundHalfEven(w.random().range(band.low, band.high));
        if (eng::Text* t = ref->get()) t->text = std::to_string(mark) + "/10";
    }
    w.log().write(band.log);
    // Indexed by Praise, so this order must follow the enum's.
    const eng::CompRef<eng::AudioSource>* sounds[] = {&good, &better, &best};
    if (eng::AudioSource* s = sounds[static_cast<int>(marks::praiseFor(m))]->get()) s->play();
}

ENG_REGISTER_BEHAVIOUR(No_Count);

}  // namespace game
