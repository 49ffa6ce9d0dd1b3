/*
 * Implements the string store behind the game's prefs with calls to the page's storage script.
 * Each call passes C strings out and gets a malloc'd string or null back, which take() copies and
 * frees. Reads treat null as nothing there, while writes treat null as success and a string as the
 * reason for failure. The shared prefs code is given the store and does the rest.
 */
#include "web/local_storage.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/string_store_prefs.hpp"

extern "C" {
// storage.js; every string returned is malloc'd (0: none)
char* sprinkles_storage_problem();
char* sprinkles_storage_keys();  // a JSON array of strings
char* sprinkles_storage_get(const char* key);
char* sprinkles_storage_set(const char* key, const char* value);  // 0, or why not
char* sprinkles_storage_remove(const char* key);
}

namespace web {

namespace {

// Takes a malloc'd string from the script; nullopt for none.
std::optional<std::string> take(char* s) {
    if (!s) return std::nullopt;
    std::string out(s);
    std::free(s);
    return out;
}

// The keys come as a JSON array of strings: only the escapes JSON.stringify writes appear.
std::vector<std::string> parseKeys(const std::string& json) {
    std::vector<std::string> keys;
    std::string cur;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (!inString) {
            if (c == '"') {
                inString = true;
                cur.clear();
            }
            continue;
        }
        if (c == '"') {
            inString = false;
            keys.push_back(cur);
        } else if (c == '\\' && i + 1 < json.size()) {
            const char e = json[++i];
            switch (e) {
                case 'n':
                    cur += '\n';
                    break;
                case 't':
                    cur += '\t';
                    break;
                case 'r':
                    cur += '\r';
                    break;
                case 'b':
                    cur += '\b';
                    break;
                case 'f':
                    cur += '\f';
                    break;
                case 'u':
                    // a control character; no key of ours has one, so it only has to stay apart
                    cur += '?';
                    // i stands on the 'u'; four more reach the last hex digit, and the loop's own
                    // ++i steps past it.
                    i += 4;
                    break;
                default:
                    cur += e;  // \" \\ \/
                    break;
            }
        } else {
            cur += c;
        }
    }
    return keys;
}

class LocalStorage final : public platform::StringStore {
public:
    std::string problem() override { return take(sprinkles_storage_problem()).value_or(""); }
    std::vector<std::string> keys() override {
        const auto json = take(sprinkles_storage_keys());
        return json ? parseKeys(*json) : std::vector<std::string>{};
    }
    std::optional<std::string> get(const std::string& key) override {
        return take(sprinkles_storage_get(key.c_str()));
    }
    bool set(const std::string& key, const std::string& value, std::string& why) override {
        return result(sprinkles_storage_set(key.c_str(), value.c_str()), why);
    }
    bool remove(const std::string& key, std::string& why) override {
        return result(sprinkles_storage_remove(key.c_str()), why);
    }

private:
    // Null from the script means the write was made, and why is then left untouched. Any string,
    // even an empty one, counts as failure.
    static bool result(char* error, std::string& why) {
        if (auto e = take(error)) {
            why = *e;
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<eng::PrefsBackend> openLocalStoragePrefs(eng::Log& log) {
    return platform::openStringStorePrefs(std::make_unique<LocalStorage>(), log);
}

}  // namespace web
