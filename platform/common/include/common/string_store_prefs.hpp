// Saved settings on a store of string items, such as the browser's localStorage: each setting is
// one item, "sprinkles." followed by its key, holding a type letter and the value ("i:12",
// "f:0.25", "s:text"). Other items of the store (another page of the same site) are left alone.
//
// As with the settings file on the desktop: an item whose value is not of its type (edited by
// hand, written by something else) is skipped and reported, so that its key reads its default;
// an item of a type this version does not know is left as it is. A store that cannot be used (the
// browser keeps nothing for this page) says why when it opens and each write tries it again; a
// write the store refuses (full) fails with the store's reason.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs.hpp"

namespace eng {
class Log;
}

namespace platform {

// The few operations the settings need from the store. Every call may fail with a reason.
class StringStore {
public:
    virtual ~StringStore() = default;
    // Why the store cannot be used at all right now; empty when it can.
    virtual std::string problem() = 0;
    virtual std::vector<std::string> keys() = 0;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value, std::string& why) = 0;
    virtual bool remove(const std::string& key, std::string& why) = 0;
};

constexpr const char* kStoreKeyPrefix = "sprinkles.";

// The item's text for a value, and the value of an item's text (nullopt: not of its type, or a
// type not known; `known` tells which).
std::string encodePref(const eng::PrefValue& value);
std::optional<eng::PrefValue> decodePref(const std::string& text, bool& known);

std::unique_ptr<eng::PrefsBackend> openStringStorePrefs(std::unique_ptr<StringStore> store, eng::Log& log);

}  // namespace platform
