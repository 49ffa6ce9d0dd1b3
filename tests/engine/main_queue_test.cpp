// Calls posted to the main thread from other threads.
#include "engine/main_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "world_fixture.hpp"

namespace {

using enginetest::gEvents;
using enginetest::Recorder;

// Checks how calls posted from other threads reach the thread that steps the world. Posting only
// stores a call; a later step runs it, keeping each poster's order, before new behaviours start.
// The tests can therefore count in plain variables, which the posted calls change on the main
// thread alone.
TEST(MainThreadQueue, CallsFromOtherThreadsRunInTheNextFrameOnTheMainThreadInOrder) {
    eng::World w;
    std::vector<int> seen;  // touched only by the main thread: the queue hands the calls over
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] {
        for (int i = 0; i < 500; ++i)
            w.post([&seen, &ranOn, i] {
                seen.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all 500 calls are waiting, so a single step must run them all.
    poster.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs until the world steps";
    w.step();
    ASSERT_EQ(seen.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(seen[i], i);
    for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    w.step();
    EXPECT_EQ(seen.size(), 500u) << "each call runs once";
}

TEST(MainThreadQueue, PostersRacingTheFramesLoseNothing) {
    eng::World w;
    constexpr int kPerThread = 2000;
    std::vector<int> last(2, -1);  // per poster, the last number seen on the main thread
    int total = 0;
    bool inOrder = true;
    std::atomic<int> finished{0};
    auto poster = [&](int who) {
        for (int i = 0; i < kPerThread; ++i)
            w.post([&, who, i] {
                // The last number starts at -1, so the first one expected is 0. One lost, doubled
                // or swapped call breaks the chain, and inOrder then stays false.
                inOrder = inOrder && i == last[who] + 1;
                last[who] = i;
                ++total;
            });
        ++finished;
    };
    std::thread a(poster, 0), b(poster, 1);
    while (finished < 2) w.step();  // frames drain while the posters are still posting
    a.join();
    b.join();
    // A poster may add its last calls and raise finished after the loop's final drain, so one more
    // step collects the rest.
    w.step();
    EXPECT_EQ(total, 2 * kPerThread);
    EXPECT_TRUE(inOrder) << "each poster's calls keep their order";
}

TEST(MainThreadQueue, DrainedBeforeStartsAndCallsPostedByACallWaitAFrame) {
    eng::World w;
    gEvents.clear();
    int later = 0;
    w.post([&] {
        w.create("from another thread").addComponent<Recorder>();
        // Posted while the queue is being drained, so it waits: later is 0 after this step and 1
        // after the next.
        w.post([&] { ++later; });
    });
    w.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update"}))
        << "a behaviour added by a posted call starts in the same frame";
    EXPECT_EQ(later, 0);
    w.step();
    EXPECT_EQ(later, 1);
}

}  // namespace
