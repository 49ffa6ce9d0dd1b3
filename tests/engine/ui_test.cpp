// UI buttons: a tap calls the bound operations when released over the button.
#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/view.hpp"
#include "world_fixture.hpp"

namespace {

// GoogleTest builds a new fixture object for each test, so no test relies on objects created by
// another.
class UiTest : public enginetest::WorldFixture {};

// Counts clicks rather than setting a flag, so a second call on release or a call on a cancelled
// tap changes the number the test compares.
struct Tapped : eng::Behaviour {
    ENG_BEHAVIOUR(Tapped)
    int clicks = 0;
    ENG_OP(Click)() { ++clicks; }
};
ENG_REGISTER_BEHAVIOUR(Tapped);

TEST_F(UiTest, ButtonTapCallsBoundOperationOnlyWhenReleasedOverIt) {
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& btn = w.create("Play", &canvas);
    // Centred with size 200 by 100. The expected corner (540, 310) puts the centre at 540 + 100 =
    // 640 and 310 + 50 = 360.
    btn.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{200, 100});
    btn.addComponent<eng::Image>("button_play");
    auto& holder = w.create("holder").addComponent<Tapped>();
    // The binding is given the game object that holds the behaviour, not the behaviour itself; the
    // operation's class tells which component to call.
    btn.addComponent<eng::Button>().bind<&Tapped::Click>(&holder.gameObject());
    eng::Rect r;
    // An assertion rather than an expectation, because the pointer positions below are computed
    // from r.
    ASSERT_TRUE(eng::uiScreenRect(w, btn, r));
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 310);
    const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release are set before separate steps, so the world runs once with the pointer
    // down and once with it up.
    w.input().setPointer(true, centre);
    w.step();
    w.input().setPointer(false, centre);
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    w.input().setPointer(true, centre);
    w.step();
    // The button spans x 540 to 740 and y 310 to 410, so (10, 10) lies outside it and the count
    // must stay at 1.
    w.input().setPointer(false, {10, 10});  // slid off before lifting the finger
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    // Calls click() directly, without the pointer, to show that a button that is not interactable
    // ignores that too.
    btn.getComponent<eng::Button>()->interactable = false;
    btn.getComponent<eng::Button>()->click();
    EXPECT_EQ(holder.clicks, 1);
}

// --- binding by member ---------------------------------------------------------------------------

struct Counter : eng::Behaviour {
    // Each operation that does something appends its name and argument, so one vector shows which
    // ran, in what order and with what value.
    ENG_BEHAVIOUR(Counter)
    std::vector<std::string> calls;
    ENG_OP(Reset)() { calls.push_back("Reset"); }
    ENG_OP(Add)(int n) { calls.push_back("Add " + std::to_string(n)); }
    ENG_OP(Scale)(float f) { calls.push_back("Scale " + std::to_string(f)); }
    ENG_OP(Say)(const std::string& s) { calls.push_back("Say " + s); }
    // Two operations with the same empty body: a binding must still tell them apart.
    ENG_OP(Idle_A)() {}
    ENG_OP(Idle_B)() {}
    void notAnOperation() {}
};
ENG_REGISTER_BEHAVIOUR(Counter);

// A described base's operation, reached through the type that inherits it.
struct Panel : eng::Behaviour {
    ENG_DESCRIBED(Panel)
    int closes = 0;
    ENG_OP(Close)() { ++closes; }
};
struct Shop_Panel : Panel {
    ENG_BEHAVIOUR(Shop_Panel)
};
ENG_REGISTER_BEHAVIOUR(Shop_Panel);

// What the compiler lets through: registered operations of behaviour types, with the argument
// their parameter takes.
static_assert(eng::BindableOperation<&Counter::Reset, Counter>);
static_assert(eng::BindableOperation<&Counter::Add, Counter, int>);
// A signed or unsigned integer is accepted for an int parameter, also when it is deduced as a
// const reference.
static_assert(eng::BindableOperation<&Counter::Add, Counter, const unsigned&>);
static_assert(eng::BindableOperation<&Counter::Scale, Counter, float>);
static_assert(eng::BindableOperation<&Counter::Scale, Counter, int>);
// The type of a three-character literal with its terminator, as deduced when a literal is passed
// by reference.
static_assert(eng::BindableOperation<&Counter::Say, Counter, const char (&)[4]>);
static_assert(eng::BindableOperation<&Counter::Say, Counter, std::string>);
static_assert(eng::BindableOperation<&Shop_Panel::Close, Shop_Panel>);
static_assert(!eng::BindableOperation<&Counter::notAnOperation, Counter>, "not declared with ENG_OP");
static_assert(!eng::BindableOperation<&Counter::Reset, Counter, int>, "takes no argument");
static_assert(!eng::BindableOperation<&Counter::Add, Counter>, "needs its argument");
static_assert(!eng::BindableOperation<&Counter::Add, Counter, double>, "a fraction to an int");
// bool would convert to int implicitly in C++, but the constraint refuses it.
static_assert(!eng::BindableOperation<&Counter::Add, Counter, bool>);
static_assert(!eng::BindableOperation<&Counter::Add, Counter, const char*>);
static_assert(!eng::BindableOperation<&Counter::Say, Counter, int>);
static_assert(!eng::BindableOperation<&Counter::Add, Counter, int, int>);
static_assert(!eng::BindableOperation<&Shop_Panel::Close, Panel>, "an abstract base is no registered type");
static_assert(!eng::BindableOperation<&Shop_Panel::Close, Counter>, "not a type that has it");
static_assert(!eng::BindableOperation<&Counter::Reset, eng::Button>, "not a behaviour");
// Compares keys rather than function addresses, since a linker that folds identical bodies may
// give both functions one address.
static_assert(eng::operation<&Counter::Idle_A>.key != eng::operation<&Counter::Idle_B>.key);
// &Shop_Panel::Close has the type of a pointer to a member of Panel, so the inheriting type must
// be named as a second argument.
static_assert(eng::operation<&Shop_Panel::Close, Shop_Panel>.type == "Shop_Panel");

TEST_F(UiTest, BindingByMemberRecordsTheOperationsNameAndArgumentAndCallsIt) {
    auto& counter = w.create("counter").addComponent<Counter>();
    eng::GameObject& target = counter.gameObject();
    auto& button = w.create("button").addComponent<eng::Button>();
    // The chain adds bindings in the order of the expected table. The last one passes the
    // operation as a value instead of a template argument, and must record the same kind of entry.
    button.bind<&Counter::Reset>(&target)
        .bind<&Counter::Add>(&target, 3)
        .bind<&Counter::Scale>(&target, 0.5f)
        .bind<&Counter::Say>(&target, "hello")
        .bind<&Counter::Idle_B>(&target)
        .bind(&target, eng::operation<&Counter::Idle_A>);
    // What one binding should hold. Fields the argument kind does not use stay at 0 or empty, as
    // in "Add", which has number 3 and no text.
    struct Expected {
        const char* operation;
        eng::OpArg::Kind kind;
        double number;
        const char* text;
    };
    const std::vector<Expected> expected{
        {"Reset", eng::OpArg::Kind::None, 0, ""},     {"Add", eng::OpArg::Kind::Number, 3, ""},
        {"Scale", eng::OpArg::Kind::Number, 0.5, ""}, {"Say", eng::OpArg::Kind::String, 0, "hello"},
        {"Idle_B", eng::OpArg::Kind::None, 0, ""},    {"Idle_A", eng::OpArg::Kind::None, 0, ""},
    };
    // Stops here on a mismatch, because the loop indexes onClick by the length of the expected
    // table.
    ASSERT_EQ(button.onClick.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const eng::Binding& b = button.onClick[i];
        SCOPED_TRACE(expected[i].operation);
        EXPECT_EQ(b.target.get(), &target);
        EXPECT_EQ(b.type, "Counter");
        EXPECT_EQ(b.operation, expected[i].operation);
        EXPECT_EQ(b.arg.kind, expected[i].kind);
        // Exact comparison is sound here: 3 and 0.5 have exact binary forms, so passing through
        // float loses nothing.
        EXPECT_EQ(b.arg.number, expected[i].number);
        EXPECT_EQ(b.arg.text, expected[i].text);
        // A binding made by member is stored as type and operation names, leaving the action
        // empty.
        EXPECT_FALSE(b.action);
    }
    button.click();
    // Six bindings run but only four entries appear, since the Idle operations record nothing. The
    // zero miss count below shows that those two were found as well.
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"Reset", "Add 3", "Scale 0.500000", "Say hello"}));
    EXPECT_EQ(w.missedBindings(), 0u);
}

TEST_F(UiTest, AnInheritedOperationIsBoundUnderTheTypeThatInheritsIt) {
    auto& shop = w.create("shop").addComponent<Shop_Panel>();
    auto& button = w.create("button").addComponent<eng::Button>();
    // Without the second argument the class deduced from the pointer would be Panel, which is not
    // registered.
    button.bind<&Shop_Panel::Close, Shop_Panel>(&shop.gameObject());
    ASSERT_EQ(button.onClick.size(), 1u);
    EXPECT_EQ(button.onClick[0].type, "Shop_Panel");
    EXPECT_EQ(button.onClick[0].operation, "Close");
    button.click();
    EXPECT_EQ(shop.closes, 1);
}

TEST_F(UiTest, ABindingWithNothingToCallIsCountedAndLogged) {
    auto& counter = w.create("counter").addComponent<Counter>();
    auto& other = w.create("other");
    auto& button = w.create("Play").addComponent<eng::Button>();
    button.bind<&Counter::Reset>(&counter.gameObject())
        .bind<&Counter::Reset>(&other)                    // no Counter there
        .bind(&counter.gameObject(), "Counter", "Rest");  // misspelt
    // One click goes through all three bindings: the first runs, the second finds no Counter on
    // its target and the third finds no operation called Rest. That gives one call and two misses.
    button.click();
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"Reset"}));
    EXPECT_EQ(w.missedBindings(), 2u);
    // Only the latest miss is kept here, so it names the third binding; the second one is looked
    // up in the log.
    EXPECT_EQ(w.lastMissedBinding(), "Button \"Play\": nothing to call for Counter.Rest");
    EXPECT_TRUE(w.log().contains("Button \"Play\": nothing to call for Counter.Reset"));
}

}  // namespace
