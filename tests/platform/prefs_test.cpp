// Saved settings over a backend held in memory: reads, types, and what a failing backend does.
#include "engine/prefs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"

namespace {

using Store = std::map<std::string, eng::PrefValue, std::less<>>;

// Keeps entries in a map the test owns, so they can be read back after the settings are gone.
// `failFrom` makes that call (counting every write, remove and removeAll from 1) and later ones
// fail, up to `failUntil` (exclusive; 0 for ever).
struct MapBackend : eng::PrefsBackend {
    // The map has to outlive this backend: the settings take the backend over through a
    // unique_ptr, while the test goes on reading the map.
    Store& store;
    // Advanced by failing(), so loadAll is not counted, but a refused call is.
    int calls = 0;
    int failFrom = 0;
    int failUntil = 0;
    explicit MapBackend(Store& s) : store(s) {}

    // Counts the call first and then decides. With failFrom 2 and failUntil 4, call 1 succeeds,
    // calls 2 and 3 are refused and call 4 succeeds again. The error text is set on refusal alone,
    // and the log checks below expect this exact wording.
    bool failing(std::string& error) {
        ++calls;
        if (failFrom == 0 || calls < failFrom || (failUntil != 0 && calls >= failUntil)) return false;
        error = "disk full";
        return true;
    }
    Store loadAll() override { return store; }
    bool write(const std::string& key, const eng::PrefValue& value, std::string& error) override {
        // The check comes before the map is touched, so a refused call leaves the entries as they
        // were. The failure tests rely on this when they compare the whole store.
        if (failing(error)) return false;
        store.insert_or_assign(key, value);
        return true;
    }
    bool remove(const std::string& key, std::string& error) override {
        if (failing(error)) return false;
        // Erasing a key that is not there changes nothing and still reports success.
        store.erase(key);
        return true;
    }
    bool removeAll(std::string& error) override {
        if (failing(error)) return false;
        store.clear();
        return true;
    }
};

// One row of the read table. The three expected values are what the getters return when no
// fallback is passed, so a key of another type shows as 0, 0.0f or an empty string; `has` tells an
// absent key from one that holds such a value.
struct ReadCase {
    const char* what;
    std::function<void(eng::Prefs&)> act;
    int asInt;
    float asFloat;
    std::string asString;
    bool has;
};

// Reads of key "k" after the case's changes; -5, 2.5 and "fb" are the fallbacks a missing or
// other-typed key gives back.
void expectReads(const eng::Prefs& p, const ReadCase& c) {
    // The type is taken from the stored value, so the table need not name it. The has_value test
    // must come before the dereference; if a key expected to exist is missing, all three flags
    // stay false and the hasKey check reports it.
    const bool isInt = c.has && p.raw("k") && std::holds_alternative<int>(*p.raw("k"));
    const bool isFloat = c.has && p.raw("k") && std::holds_alternative<float>(*p.raw("k"));
    const bool isString = c.has && p.raw("k") && std::holds_alternative<std::string>(*p.raw("k"));
    EXPECT_EQ(p.hasKey("k"), c.has);
    EXPECT_EQ(p.getInt("k"), c.asInt);
    // The fallbacks differ from the type defaults, which separates "absent or other type" from
    // "stored as zero or empty". With 0.75f stored, getInt("k") gives 0 but getInt("k", -5) gives
    // -5; with "" stored, getString("k", "fb") gives "" and not "fb".
    EXPECT_EQ(p.getInt("k", -5), isInt ? c.asInt : -5);
    EXPECT_EQ(p.getFloat("k"), c.asFloat);
    EXPECT_EQ(p.getFloat("k", 2.5f), isFloat ? c.asFloat : 2.5f);
    EXPECT_EQ(p.getString("k"), c.asString);
    EXPECT_EQ(p.getString("k", "fb"), isString ? c.asString : "fb");
    EXPECT_EQ(p.raw("k").has_value(), c.has);
}

// The table is built once, on the first call, and handed out by reference. The lambdas must act on
// "k", the key expectReads looks at. The row that sets "K" expects "k" to stay missing, so keys
// are case-sensitive.
const std::vector<ReadCase>& readCases() {
    // clang-format off
    static const std::vector<ReadCase> cases = {
        {"missing", [](eng::Prefs&) {}, 0, 0.0f, "", false},
        {"int", [](eng::Prefs& p) { p.setInt("k", 42); }, 42, 0.0f, "", true},
        {"negative int", [](eng::Prefs& p) { p.setInt("k", -7); }, -7, 0.0f, "", true},
        {"float", [](eng::Prefs& p) { p.setFloat("k", 0.75f); }, 0, 0.75f, "", true},
        {"string", [](eng::Prefs& p) { p.setString("k", "hi"); }, 0, 0.0f, "hi", true},
        {"empty string is still a key", [](eng::Prefs& p) { p.setString("k", ""); }, 0, 0.0f, "", true},
        {"int overwritten", [](eng::Prefs& p) { p.setInt("k", 1); p.setInt("k", 5); }, 5, 0.0f, "", true},
        {"int replaced by float",
         [](eng::Prefs& p) { p.setInt("k", 3); p.setFloat("k", 1.5f); }, 0, 1.5f, "", true},
        {"float replaced by string",
         [](eng::Prefs& p) { p.setFloat("k", 1.5f); p.setString("k", "x"); }, 0, 0.0f, "x", true},
        {"deleted", [](eng::Prefs& p) { p.setInt("k", 3); p.deleteKey("k"); }, 0, 0.0f, "", false},
        {"deleting a missing key", [](eng::Prefs& p) { p.deleteKey("k"); }, 0, 0.0f, "", false},
        {"set again after delete",
         [](eng::Prefs& p) { p.setInt("k", 3); p.deleteKey("k"); p.setInt("k", 4); }, 4, 0.0f, "", true},
        {"all deleted",
         [](eng::Prefs& p) { p.setInt("k", 3); p.setString("other", "o"); p.deleteAll(); }, 0, 0.0f, "", false},
        {"other key untouched", [](eng::Prefs& p) { p.setInt("k2", 9); p.setFloat("K", 1); }, 0, 0.0f, "", false},
        {"other key deleted", [](eng::Prefs& p) { p.setInt("k", 8); p.setInt("k2", 9); p.deleteKey("k2"); },
         8, 0.0f, "", true},
    };
    // clang-format on
    return cases;
}

// Runs each row three ways: with no backend, with a backend while the settings are open, and
// through new settings loaded from the same map.
TEST(Prefs, ReadsByTypeInMemoryAndAfterReopening) {
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.what);
        eng::Prefs memoryOnly;
        c.act(memoryOnly);
        expectReads(memoryOnly, c);

        // Every change reaches the backend at once: a second open sees the same values.
        Store store;
        eng::Log log;
        {
            // The inner scope destroys these settings before the map is opened again, so the
            // second open can draw on nothing but what reached the map.
            eng::Prefs p(std::make_unique<MapBackend>(store), &log);
            c.act(p);
            expectReads(p, c);
        }
        eng::Prefs reopened(std::make_unique<MapBackend>(store), &log);
        expectReads(reopened, c);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Prefs, LoadsWhatTheBackendHolds) {
    Store store{{"TotalCoin", 120}, {"SkillBarValue", 0.5f}, {"name", std::string("Mia")}};
    // The map is filled before the settings are built, so these values can come from loadAll
    // alone; no setter runs in this test.
    eng::Prefs p(std::make_unique<MapBackend>(store), nullptr);
    EXPECT_EQ(p.getInt("TotalCoin"), 120);
    EXPECT_EQ(p.getFloat("SkillBarValue"), 0.5f);
    EXPECT_EQ(p.getString("name"), "Mia");
    EXPECT_EQ(p.getInt("SkillBarValue"), 0);  // a float key read as an int reads the default
    EXPECT_TRUE(p.backendHealthy());
}

TEST(Prefs, NoBackendKeepsValuesInMemory) {
    eng::Log log;
    eng::Prefs p(nullptr, &log);
    p.setInt("TotalCoin", 3);
    EXPECT_EQ(p.getInt("TotalCoin"), 3);
    // Having no backend counts as healthy: there is nothing that could refuse a change.
    EXPECT_TRUE(p.backendHealthy());
    EXPECT_TRUE(log.lines().empty());
}

// Each change is meant to cost a single backend call, because the tests pick out the failing
// change by its call number.
struct FailCase {
    const char* what;
    std::function<void(eng::Prefs&)> failingChange;
};

TEST(Prefs, FailingBackendIsReportedOnceAndValuesStayInMemory) {
    const std::vector<FailCase> cases = {
        {"write", [](eng::Prefs& p) { p.setString("secret", "SECRET-777"); }},
        {"remove", [](eng::Prefs& p) { p.deleteKey("TotalCoin"); }},
        {"remove all", [](eng::Prefs& p) { p.deleteAll(); }},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        auto backend = std::make_unique<MapBackend>(store);
        // The limits have to be set before the std::move below, which leaves this pointer empty.
        // failUntil stays 0, so the backend does not recover in this test.
        backend->failFrom = 2;  // the first write works, the failing change is the second call
        eng::Log log;
        eng::Prefs p(std::move(backend), &log);
        p.setInt("TotalCoin", 123456);
        // Confirms that call 1 went through; otherwise the failure seen next could not be put down
        // to the change under test.
        ASSERT_TRUE(p.backendHealthy());
        c.failingChange(p);
        EXPECT_FALSE(p.backendHealthy());
        // Two more changes during the outage: both must be readable from memory, and neither may
        // add a second log line.
        p.setInt("FreeModePref", 4);
        p.setFloat("SkillBarValue", 0.25f);

        EXPECT_EQ(p.getInt("FreeModePref"), 4);
        EXPECT_EQ(p.getFloat("SkillBarValue"), 0.25f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0],
                  "Saved settings could not be written (disk full); keeping values in memory and trying "
                  "again at the next change");
        // The message may carry the backend's error but not the saved values, whether from the
        // refused write or from the earlier successful one.
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("SECRET-777"), std::string::npos);
            EXPECT_EQ(line.find("123456"), std::string::npos);
        }
        // The store keeps what was saved before the failure and nothing after it.
        EXPECT_EQ(store, (Store{{"TotalCoin", 123456}}));
    }
}

TEST(Prefs, ChangesThatFailedAreWrittenOnceTheBackendWorksAgain) {
    const std::vector<FailCase> cases = {
        {"write", [](eng::Prefs& p) { p.setInt("TotalCoin", 60); }},
        {"remove", [](eng::Prefs& p) { p.deleteKey("TotalCoin"); }},
        {"remove all", [](eng::Prefs& p) { p.deleteAll(); }},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        auto backend = std::make_unique<MapBackend>(store);
        backend->failFrom = 2;
        // Call 1 saves TotalCoin, call 2 is the failing change and call 3 the retry set off by
        // FreeModePref. Call 4, set off by OrderModePref, is the first to succeed, and everything
        // pending has to follow it.
        backend->failUntil = 4;  // the failing change and the retry at the next change fail
        eng::Log log;
        eng::Prefs p(std::move(backend), &log);
        p.setInt("TotalCoin", 50);
        c.failingChange(p);
        p.setInt("FreeModePref", 1);
        EXPECT_FALSE(p.backendHealthy());
        p.setInt("OrderModePref", 2);
        EXPECT_TRUE(p.backendHealthy());

        // Order matters when catching up: after a refused deleteAll, the removal has to reach the
        // map before the newer keys, or it would wipe them. TotalCoin is expected as 60 in the
        // write case and absent in the other two.
        Store expected{{"FreeModePref", 1}, {"OrderModePref", 2}};
        if (p.hasKey("TotalCoin")) expected.insert_or_assign("TotalCoin", p.getInt("TotalCoin"));
        EXPECT_EQ(store, expected);
        // One line for the start of the outage and one for its end; the refused retry in between
        // adds none.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Saved settings could not be written (disk full); keeping "
                                            "values in memory and trying again at the next change",
                                            "Saved settings are being written again"}));
    }
}

// Before the game quits, changes still refused get a few more seconds; what is still not written
// then is logged as lost by its key, and only then.
TEST(Prefs, ChangesPendingAtQuitAreWrittenOrLoggedAsLost) {
    Store store;
    auto backend = std::make_unique<MapBackend>(store);
    // Moving the unique_ptr hands over the pointer and not the object, so this reference stays
    // usable as long as the settings keep the backend.
    MapBackend& b = *backend;
    b.failFrom = 2;
    b.failUntil = 5;  // the change, its retry at the next change, and the first try at quit fail
    eng::Log log;
    eng::Prefs p(std::move(backend), &log);
    p.setInt("TotalCoin", 1);
    p.setInt("FreeModePref", 4);
    p.setString("Who", "Ada");
    EXPECT_TRUE(p.hasPending());
    // Call 4 is refused and call 5 is accepted, so a single attempt would not do: the function has
    // to try again within the time it is given. An empty result means that no key was lost.
    EXPECT_TRUE(p.writeBeforeQuit(5).empty());
    EXPECT_FALSE(p.hasPending());
    EXPECT_EQ(store, (Store{{"TotalCoin", 1}, {"FreeModePref", 4}, {"Who", "Ada"}}));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("lost"), std::string::npos) << line;

    // Pairs a change with the keys expected back. A refused deleteAll is reported as "*", ahead of
    // the key set after it; comparing vectors makes the order count.
    const std::vector<std::pair<std::function<void(eng::Prefs&)>, std::vector<std::string>>> stillFailing = {
        {[](eng::Prefs& q) { q.setInt("TotalCoin", 9), q.setString("Who", "Bo"); }, {"TotalCoin", "Who"}},
        {[](eng::Prefs& q) { q.deleteAll(), q.setInt("TotalCoin", 2); }, {"*", "TotalCoin"}},
    };
    for (const auto& [change, lostKeys] : stillFailing) {
        Store kept;
        auto failing = std::make_unique<MapBackend>(kept);
        failing->failFrom = 1;
        eng::Log lostLog;
        eng::Prefs q(std::move(failing), &lostLog);
        change(q);
        // This backend refuses every call, so the time limit has to end the attempts; a short one
        // keeps the test quick.
        EXPECT_EQ(q.writeBeforeQuit(0.05), lostKeys);
        ASSERT_FALSE(lostLog.lines().empty());
        const std::string& last = lostLog.lines().back();
        // rfind with position 0 can match at the start of the line alone, which makes this a
        // "starts with" check. The last log line has to name the last key returned.
        EXPECT_EQ(last.rfind("Saved setting \"" + lostKeys.back() + "\" was lost", 0), 0u) << last;
        EXPECT_NE(last.find("disk full"), std::string::npos) << last;
    }
}

// With a null log there is nowhere to report the refusal, yet the value must stay readable and the
// health flag must still drop.
TEST(Prefs, FailureWithoutLogStillKeepsValues) {
    Store store;
    auto backend = std::make_unique<MapBackend>(store);
    backend->failFrom = 1;
    eng::Prefs p(std::move(backend), nullptr);
    p.setInt("TotalCoin", 5);
    EXPECT_EQ(p.getInt("TotalCoin"), 5);
    EXPECT_FALSE(p.backendHealthy());
}

}  // namespace
