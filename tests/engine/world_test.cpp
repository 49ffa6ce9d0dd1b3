// The object store: copies of templates.
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "world_fixture.hpp"

// The shared fixture's recording behaviour, registered once for the whole test program.
namespace enginetest {
ENG_REGISTER_BEHAVIOUR(Recorder);
}  // namespace enginetest

namespace {

class WorldTest : public enginetest::WorldFixture {};

// One reference goes to a child of the template and the other to an unrelated object, so a copy
// can be checked for remapping the first and keeping the second.
struct Holder : eng::Behaviour {
    ENG_BEHAVIOUR(Holder)
    ENG_FIELD(eng::ObjRef, inside);
    ENG_FIELD(eng::ObjRef, outside);
    ENG_FIELD(int, clicks) = 0;
    ENG_OP(Click)() { ++clicks; }
};
ENG_REGISTER_BEHAVIOUR(Holder);

TEST_F(WorldTest, CopyIsNamedCloneAndPointsAtItsOwnParts) {
    auto& outside = w.create("outside");
    auto& tmpl = w.create("Bubble");
    auto& part = w.create("Shine", &tmpl);
    auto& h = tmpl.addComponent<Holder>();
    h.inside = &part;
    h.outside = &outside;
    tmpl.setLocalPosition({1, 2, 0});
    auto& copy = w.instantiate(tmpl);
    EXPECT_EQ(copy.name(), "Bubble(Clone)");
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0)->name(), "Shine");
    auto* ch = copy.getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->inside.get(), copy.child(0));
    EXPECT_EQ(ch->outside.get(), &outside);
    EXPECT_EQ(copy.position(), (eng::Vec3{1, 2, 0}));
}

// A record inside a behaviour: its references follow copies like the behaviour's own.
struct Piece {
    ENG_RECORD(Piece)
    ENG_FIELD(eng::ObjRef, shown);
    ENG_FIELD(eng::CompRef<eng::SpriteRenderer>, sprite);
    ENG_FIELD(int, order) = 0;
};

// Fields declared on a base and on the member type, in records, vectors and arrays.
struct PieceHolderBase : eng::Behaviour {
    ENG_DESCRIBED(PieceHolderBase)
    ENG_FIELD(eng::ObjRef, fromBase);
};
struct PieceHolder : PieceHolderBase {
    ENG_BEHAVIOUR(PieceHolder)
    ENG_FIELD(Piece, first);
    ENG_FIELD(std::vector<Piece>, rest);
    using Pair = std::array<eng::ObjRef, 2>;  // a type with a comma is named first
    ENG_FIELD(Pair, pair);
    eng::RunState<eng::ObjRef> scratch;  // run-time state: a copy starts without it
};
ENG_REGISTER_BEHAVIOUR(PieceHolder);

TEST_F(WorldTest, CopiesRemapEveryDeclaredReferenceAndDropRunTimeState) {
    auto& outside = w.create("outside");
    auto& tmpl = w.create("Tray");
    std::vector<eng::GameObject*> parts;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        parts.push_back(&w.create(name, &tmpl));
        parts.back()->addComponent<eng::SpriteRenderer>(name);
    }
    auto& h = tmpl.addComponent<PieceHolder>();
    h.fromBase = parts[0];
    h.first.shown = parts[1];
    // The component reference is built from the object that carries the sprite renderer, so the
    // copy has to resolve it to the renderer on its own child "b".
    h.first.sprite = eng::CompRef<eng::SpriteRenderer>(parts[1]);
    h.first.order = 4;
    // The two records must exist before they are indexed below. The second mixes an outside object
    // with a component inside the template, so remapping has to be decided per field, not per
    // record.
    h.rest = {{}, {}};
    h.rest[0].shown = parts[2];
    h.rest[1].shown = &outside;
    h.rest[1].sprite = eng::CompRef<eng::SpriteRenderer>(parts[3]);
    h.pair = {parts[4], &outside};
    // Set to a live object, so that an empty scratch in the copy shows the state was dropped, not
    // that it was never filled.
    h.scratch = parts[0]->ref();

    auto& copy = w.instantiate(tmpl);
    auto* c = copy.getComponent<PieceHolder>();
    ASSERT_NE(c, nullptr);
    // Children keep their order in a copy, so child i of the copy is the counterpart of parts[i].
    auto part = [&](std::size_t i) { return copy.child(i); };
    EXPECT_EQ(c->fromBase.get(), part(0)) << "a base's field";
    EXPECT_EQ(c->first.shown.get(), part(1)) << "inside a record";
    EXPECT_EQ(c->first.sprite.get(), part(1)->getComponent<eng::SpriteRenderer>())
        << "a component in a record";
    EXPECT_EQ(c->first.order, 4);
    ASSERT_EQ(c->rest.size(), 2u);
    EXPECT_EQ(c->rest[0].shown.get(), part(2)) << "records in a vector";
    EXPECT_EQ(c->rest[1].shown.get(), &outside) << "outside the template: unchanged";
    EXPECT_EQ(c->rest[1].sprite.get(), part(3)->getComponent<eng::SpriteRenderer>());
    EXPECT_EQ(c->pair[0].get(), part(4)) << "in an array";
    EXPECT_EQ(c->pair[1].get(), &outside);
    EXPECT_FALSE(c->scratch.get()) << "run-time state is not copied";
    EXPECT_EQ(h.scratch.get().get(), parts[0]);

    // The type's description decides which fields can be found: an inherited field is listed, the
    // RunState member isn't, and reading a record yields a nested value whose members are looked
    // up by name.
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("PieceHolder");
    ASSERT_NE(info, nullptr);
    const eng::Value first = info->field("first")->get(c);
    ASSERT_EQ(first.kind, eng::Value::Kind::Record);
    EXPECT_EQ(first.member("shown")->object.get(), part(1));
    EXPECT_EQ(first.member("order")->number, 4);
    EXPECT_NE(info->field("fromBase"), nullptr);
    EXPECT_EQ(info->field("scratch"), nullptr);
}

}  // namespace

namespace {

// Lists the tags of the objects with this name in the order the world visits them. Tags stand for
// identity because the names are equal, and returning false lets the walk go on to the next
// object.
std::vector<std::string> namedOrder(const eng::World& w, const char* name) {
    std::vector<std::string> out;
    w.forEachNamed(name, [&](eng::GameObject& o) {
        out.push_back(o.tag());
        return false;
    });
    return out;
}

// Lookups by name and tag are indexed: they follow renames, retags, copies and destruction, and
// keep creation order.
TEST_F(WorldTest, NameAndTagLookupsFollowRenamesCopiesAndDestruction) {
    auto& first = w.create("apple");
    first.setTag("one");
    auto& second = w.create("pear");
    second.setTag("two");
    auto& third = w.create("apple");
    third.setTag("three");
    EXPECT_EQ(namedOrder(w, "apple"), (std::vector<std::string>{"one", "three"}));

    second.setName("apple");  // an older object renamed goes to its place in creation order
    EXPECT_EQ(namedOrder(w, "apple"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(w.find("pear"), nullptr);

    first.setActive(false);
    EXPECT_EQ(w.find("apple"), &second) << "find skips inactive objects";
    EXPECT_EQ(w.findIncludingInactive("apple"), &first);
    // From here on the third object answers to "two" as well, which is why later expected lists
    // show "two" where "three" stood.
    third.setTag("two");
    EXPECT_EQ(w.findAllWithTag("two"), (std::vector<eng::GameObject*>{&second, &third}));
    EXPECT_EQ(w.findWithTag("three"), nullptr);

    // The copy takes a new name but the tag that third has at this moment, so "two" now covers
    // second, third and the copy.
    auto& copy = w.instantiate(third);
    EXPECT_EQ(w.find("apple(Clone)"), &copy);
    EXPECT_EQ(w.findAllWithTag("two").size(), 3u) << "a copy keeps its template's tag";

    // No step has run yet when the lookup follows, so the index must drop the object at the call
    // itself. The "two" left in the list is third.
    w.destroy(&second);
    EXPECT_EQ(namedOrder(w, "apple"), (std::vector<std::string>{"one", "two"}))
        << "an object on its way out is not found";
    // The step lets the destruction finish, so the next object may land in an earlier slot and
    // must still be listed last, by creation and not by slot.
    w.step();
    auto& late = w.create("apple");  // may reuse the freed slot
    late.setTag("late");
    EXPECT_EQ(namedOrder(w, "apple"), (std::vector<std::string>{"one", "two", "late"}));
    EXPECT_EQ(w.findAllWithTag("Untagged"), (std::vector<eng::GameObject*>{}))
        << "every object here was given a tag";
}

}  // namespace
