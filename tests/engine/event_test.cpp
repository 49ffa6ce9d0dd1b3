// Listener lists raised without arguments.
#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

// Owns the event and nothing else, so the listeners under test can live on another object and end
// before it does.
struct Speaker : eng::Behaviour {
    ENG_BEHAVIOUR(Speaker)
    eng::Event said;
};
ENG_REGISTER_BEHAVIOUR(Speaker);

// Listens to a speaker on another object and keeps count in itself.
struct Listener : eng::Behaviour {
    ENG_BEHAVIOUR(Listener)
    int heard = 0;        // written through `this` by the listener
    int* seen = nullptr;  // written too, so a stray call shows without the sanitizers
    void listen(eng::Event& e) {
        // The lambda holds a bare `this`, so it may not outlive the behaviour; passing *this as
        // the owner lets the event drop it in time. `seen` has to be set before the first raise,
        // since it is dereferenced here.
        e.addListener(*this, [this] { ++heard, ++*seen; });
    }
};
ENG_REGISTER_BEHAVIOUR(Listener);

TEST(Event, ListenersEndWithTheBehaviourThatAddedThem) {
    struct Case {
        const char* name;
        // How the listener comes to its end; lambdas without captures convert to this plain
        // function pointer.
        void (*end)(eng::World&, eng::GameObject& owner, Listener&);
    };
    const Case cases[] = {
        {"owner destroyed", [](eng::World& w, eng::GameObject& o, Listener&) { w.destroy(&o); }},
        {"behaviour removed", [](eng::World&, eng::GameObject& o, Listener& l) { o.removeComponent(&l); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        auto& speaker = w.create("speaker").addComponent<Speaker>();
        eng::GameObject& owner = w.create("listener");
        auto& listener = owner.addComponent<Listener>();
        int seen = 0;
        listener.seen = &seen;
        listener.listen(speaker.said);
        speaker.said.invoke();
        EXPECT_EQ(listener.heard, 1);
        // From here on `listener` may refer to a dead object, so the last check reads the local
        // `seen` and not `listener.heard`.
        c.end(w, owner, listener);
        // Gives a destroy that waits for the end of the frame the time to complete before the
        // event is raised again.
        w.step();
        speaker.said.invoke();
        EXPECT_EQ(seen, 1) << "no call after its behaviour is gone";
    }
}

TEST(Event, AListenerThatRemovesAnotherOwnerStopsItInTheSameRaise) {
    eng::World w;
    auto& speaker = w.create("speaker").addComponent<Speaker>();
    eng::GameObject& owner = w.create("listener");
    auto& later = owner.addComponent<Listener>();
    int seen = 0;
    later.seen = &seen;
    // Added first so that it runs first: it removes `later` while the raise is under way, before
    // that listener's turn. It has no owner and so remains as the one listener counted at the end.
    speaker.said.addUnownedListener([&] { owner.removeComponent(&later); });
    later.listen(speaker.said);
    EXPECT_EQ(speaker.said.listenerCount(), 2u);
    speaker.said.invoke();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(speaker.said.listenerCount(), 1u) << "the inspector counts only listeners still there";
}

}  // namespace
