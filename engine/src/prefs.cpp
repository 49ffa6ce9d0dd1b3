// Saved settings: values live in memory and every change goes to the backend at once.
//
// A change the backend refuses stays pending (the backend rolls the failed change back) and is
// written again, with its value of that moment, before the next change; so a failure that
// passes loses nothing, and one that persists costs one attempt per change. The failure is
// logged once until writes work again, with the backend's reason and never with the values.
// Before the game quits the pending changes get a last few seconds; each one still refused then
// is logged by its key as lost.
#include "engine/prefs.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/log.hpp"

namespace eng {

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend, Log* log) : backend_(std::move(backend)), log_(log) {
    if (!backend_) return;
    values_ = backend_->loadAll();
    if (const std::string why = backend_->openProblem(); !why.empty()) {
        healthy_ = false;
        reportFailure(why);
    }
}

Prefs::Prefs() = default;

namespace {
template <class T>
const T* typed(const std::map<std::string, PrefValue, std::less<>>& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int Prefs::getInt(std::string_view key, int fallback) const {
    const int* v = typed<int>(values_, key);
    return v ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    const float* v = typed<float>(values_, key);
    return v ? *v : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    const std::string* v = typed<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefValue> Prefs::raw(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Prefs::setInt(std::string_view key, int value) { put(key, value); }
void Prefs::setFloat(std::string_view key, float value) { put(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void Prefs::put(std::string_view key, PrefValue v) {
    const auto it = values_.insert_or_assign(std::string(key), std::move(v)).first;
    if (!backend_) return;
    pending_.insert(it->first);
    flush();
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    std::string k = it->first;
    values_.erase(it);
    if (!backend_) return;
    pending_.insert(std::move(k));
    flush();
}

void Prefs::deleteAll() {
    values_.clear();
    if (!backend_) return;
    pending_.clear();
    pendingClear_ = true;
    flush();
}

void Prefs::flush() {
    std::string error;
    if (pendingClear_) {
        if (!backend_->removeAll(error)) return reportFailure(error);
        pendingClear_ = false;
    }
    while (!pending_.empty()) {
        const std::string& key = *pending_.begin();
        const auto it = values_.find(key);
        const bool ok =
            it == values_.end() ? backend_->remove(key, error) : backend_->write(key, it->second, error);
        if (!ok) return reportFailure(error);
        pending_.erase(pending_.begin());
    }
    if (!healthy_ && log_ && reported_) log_->write("Saved settings are being written again");
    healthy_ = true;
    reported_ = false;
}

// Waits on the wall clock: this runs once, after the last frame, not inside the game's time.
std::vector<std::string> Prefs::writeBeforeQuit(double waitSeconds) {
    if (!backend_ || !hasPending()) return {};
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(waitSeconds > 0 ? waitSeconds : 0));
    for (;;) {
        flush();
        if (!hasPending() || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<std::string> lost;
    if (pendingClear_) lost.emplace_back("*");
    lost.insert(lost.end(), pending_.begin(), pending_.end());
    const std::string why = lastError_.empty() ? std::string("no reason given") : lastError_;
    if (log_)
        for (const std::string& key : lost)
            log_->write(
                (key == "*" ? std::string("Clearing every saved setting") : "Saved setting \"" + key + "\"") +
                " was lost: it could not be written before the game quit (" + why + ")");
    return lost;
}

void Prefs::reportFailure(const std::string& what) {
    lastError_ = what;
    healthy_ = false;
    if (reported_) return;
    reported_ = true;
    if (log_)
        log_->write("Saved settings could not be written (" +
                    (what.empty() ? std::string("no reason given") : what) +
                    "); keeping values in memory and trying again at the next change");
}

}  // namespace eng
