// Saved settings: a persistent key-value store of ints, floats and strings.
//
// A missing int reads 0, a missing float 0.0, a missing string "" (or the default given). A key
// holds one type; reading it as another type reads the default. A value set is visible to every
// later get, and is handed to the backend at once, which makes it durable before set returns:
// nothing that was set is lost when the process is killed. A failing backend is reported in the
// log once and the game keeps going with the values in memory; what could not be written is
// tried again at the next change, so a passing failure (another launch holding the file a
// moment, a full disk that was cleared) loses nothing; and once more, for a few seconds, before
// the game quits (writeBeforeQuit), where what is still not written is logged as lost.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Log;

using PrefValue = std::variant<int, float, std::string>;

// Durable storage behind the settings (SQLite in the game, memory in tests).
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // Every stored entry; called once when the settings open.
    virtual std::map<std::string, PrefValue, std::less<>> loadAll() = 0;
    // Returns false (with a reason) when the value could not be made durable.
    virtual bool write(const std::string& key, const PrefValue& value, std::string& error) = 0;
    virtual bool remove(const std::string& key, std::string& error) = 0;
    virtual bool removeAll(std::string& error) = 0;
    // Why the store cannot take writes, as found when it opened; empty when it can.
    virtual std::string openProblem() const { return {}; }
};

class Prefs {
public:
    Prefs(std::unique_ptr<PrefsBackend> backend, Log* log);
    Prefs();  // memory only

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;
    std::optional<PrefValue> raw(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Every set is already durable; kept for callers that ask for it explicitly.
    void save() {}

    // Before the game quits: writes every change the backend has refused so far, trying again
    // for up to `waitSeconds` more (another launch may hold the file a moment). Each change
    // still not written is logged as lost, with its key; returns those keys (empty: nothing
    // lost). A clear of every setting that could not be written is reported as the key "*".
    std::vector<std::string> writeBeforeQuit(double waitSeconds = 5);
    bool hasPending() const { return pendingClear_ || !pending_.empty(); }

    bool backendHealthy() const { return healthy_; }

private:
    void put(std::string_view key, PrefValue v);
    void flush();
    void reportFailure(const std::string& what);
    std::unique_ptr<PrefsBackend> backend_;
    Log* log_ = nullptr;
    std::map<std::string, PrefValue, std::less<>> values_;
    // Changes not yet in the backend: keys whose value (or absence) is still to be written, and
    // a clear of everything that has to go first.
    std::set<std::string, std::less<>> pending_;
    bool pendingClear_ = false;
    bool healthy_ = true;
    bool reported_ = false;  // the current failure is in the log already
    std::string lastError_;  // the backend's reason for the last refused change
};

}  // namespace eng
