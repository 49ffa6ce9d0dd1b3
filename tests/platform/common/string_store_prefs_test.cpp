// Saved settings on a store of string items (the browser's localStorage): values come back as
// they were set, damaged items read their defaults, and a store that cannot be used or refuses a
// write loses nothing once it works again.
#include "common/string_store_prefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/log.hpp"

namespace {

using Items = std::map<std::string, std::string>;

// A store over a map the test keeps; `problem` makes the whole store unusable, `full` refuses sets.
struct MapStore : platform::StringStore {
    Items& items;
    std::string& problemText;
    bool& full;
    MapStore(Items& i, std::string& p, bool& f) : items(i), problemText(p), full(f) {}
    std::string problem() override { return problemText; }
    std::vector<std::string> keys() override {
        std::vector<std::string> out;
        for (const auto& [k, v] : items) out.push_back(k);
        return out;
    }
    std::optional<std::string> get(const std::string& key) override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& value, std::string& why) override {
        if (full) {
            why = "the quota has been exceeded";
            return false;
        }
        items[key] = value;
        return true;
    }
    bool remove(const std::string& key, std::string&) override {
        items.erase(key);
        return true;
    }
};

struct Page {
    Items items;
    std::string problem;
    bool full = false;
    eng::Log log;
    // One load of the page: settings opened on the same items.
    std::unique_ptr<eng::Prefs> open() {
        return std::make_unique<eng::Prefs>(
            platform::openStringStorePrefs(std::make_unique<MapStore>(items, problem, full), log), &log);
    }
};

TEST(StringStorePrefs, EveryValueComesBackExactlyAfterAReload) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    Page page;
    {
        auto prefs = page.open();
        prefs->setInt("min", std::numeric_limits<int>::min());
        prefs->setInt("max", std::numeric_limits<int>::max());
        prefs->setFloat("third", 1.0f / 3.0f);
        prefs->setFloat("tiny", denormal);
        prefs->setFloat("huge", std::numeric_limits<float>::max());
        prefs->setFloat("negzero", -0.0f);
        prefs->setFloat("inf", inf);
        prefs->setFloat("minf", -inf);
        prefs->setFloat("nan", std::nanf(""));
        prefs->setString("empty", "");
        prefs->setString("text", "s:a: b\nc \xc3\xa9");
        prefs->setInt("gone", 5);
        prefs->deleteKey("gone");
    }
    auto prefs = page.open();
    EXPECT_EQ(prefs->getInt("min", 1), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(prefs->getFloat("tiny"), denormal);
    EXPECT_EQ(prefs->getFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::signbit(prefs->getFloat("negzero", 1)));
    EXPECT_EQ(prefs->getFloat("inf"), inf);
    EXPECT_EQ(prefs->getFloat("minf"), -inf);
    EXPECT_TRUE(std::isnan(prefs->getFloat("nan")));
    EXPECT_TRUE(prefs->hasKey("empty"));
    EXPECT_EQ(prefs->getString("empty", "x"), "");
    EXPECT_EQ(prefs->getString("text"), "s:a: b\nc \xc3\xa9");
    EXPECT_FALSE(prefs->hasKey("gone"));
    EXPECT_TRUE(page.log.lines().empty());
}

TEST(StringStorePrefs, DamagedItemsReadTheirDefaultsAndUnknownOnesAreLeftAlone) {
    struct Case {
        const char* text;
        bool reported;  // a value not of its type; otherwise a type this version does not know
    };
    const Case damaged[] = {
        {"i:12abc", true},
        {"i:", true},
        {"i: 5", true},
        {"i:+5", true},
        {"i:99999999999", true},
        {"i:1.5", true},
        {"f:abc", true},
        {"f:1e40", true},
        {"f:3.4028236e38", true},
        {"f:", true},
        {"f:nanny", true},
        {"", false},
        {"12", false},
        {"x:1", false},
        {"I:1", false},
    };
    Page page;
    page.items["sprinkles.good"] = "i:7";
    page.items["other.page"] = "i:oops";  // not ours: neither read nor reported
    for (std::size_t i = 0; i < std::size(damaged); ++i)
        page.items["sprinkles.k" + std::to_string(i)] = damaged[i].text;
    auto prefs = page.open();
    EXPECT_EQ(prefs->getInt("good"), 7);
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_FALSE(prefs->hasKey(key)) << damaged[i].text;
        EXPECT_EQ(prefs->getInt(key, -3), -3) << damaged[i].text;
        EXPECT_EQ(page.log.contains("Saved setting \"" + key + "\" does not hold a value of its type"),
                  damaged[i].reported)
            << damaged[i].text;
        EXPECT_EQ(page.items["sprinkles." + key], damaged[i].text) << "left as it was";
    }
    EXPECT_FALSE(page.log.contains("other.page"));

    // A new value replaces a damaged one; clearing the settings leaves other pages' items.
    prefs->setInt("k0", 12);
    EXPECT_EQ(page.open()->getInt("k0"), 12);
    prefs->deleteAll();
    EXPECT_EQ(page.items, (Items{{"other.page", "i:oops"}}));
}

TEST(StringStorePrefs, AStoreThatCannotBeUsedOrIsFullLosesNothingOnceItWorks) {
    Page page;
    page.items["sprinkles.coins"] = "i:40";
    page.problem = "the browser keeps no saved settings for this page";
    auto prefs = page.open();
    EXPECT_FALSE(prefs->backendHealthy());
    EXPECT_TRUE(page.log.contains("the browser keeps no saved settings for this page"));
    prefs->setInt("coins", 50);
    EXPECT_EQ(prefs->getInt("coins"), 50);  // the game goes on with the value in memory
    EXPECT_EQ(page.items["sprinkles.coins"], "i:40");

    page.problem.clear();
    prefs->setInt("coins", 60);  // the store works again: this change and what waited are written
    EXPECT_TRUE(prefs->backendHealthy());
    EXPECT_EQ(page.items["sprinkles.coins"], "i:60");

    page.full = true;
    prefs->setInt("stars", 3);
    EXPECT_TRUE(page.log.contains("the quota has been exceeded"));
    EXPECT_FALSE(page.items.count("sprinkles.stars"));

    page.full = false;
    prefs->setInt("level", 2);  // the next change writes what waited too
    EXPECT_TRUE(prefs->backendHealthy());
    auto reloaded = page.open();
    EXPECT_EQ(reloaded->getInt("coins"), 60);
    EXPECT_EQ(reloaded->getInt("stars"), 3);
    EXPECT_EQ(reloaded->getInt("level"), 2);
}

}  // namespace
