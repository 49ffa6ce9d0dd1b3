// Saved settings: values live in memory and every change goes to the backend at once.
//
// After the first failure the backend is left alone for the rest of the run: the store then
// holds exactly what was set up to that moment (the failed change is rolled back by the
// backend), never a mix of later changes with gaps. The failure is logged once, with the
// backend's reason and never with the values.
#include "engine/prefs.hpp"

#include <utility>

#include "engine/log.hpp"

namespace eng {

Prefs::Prefs(std::unique_ptr<PrefsBackend> backend, Log* log) : backend_(std::move(backend)), log_(log) {
    if (backend_) values_ = backend_->loadAll();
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
    if (!backend_ || !healthy_) return;
    std::string error;
    if (!backend_->write(it->first, it->second, error)) reportFailure(error);
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    const std::string k = it->first;
    values_.erase(it);
    if (!backend_ || !healthy_) return;
    std::string error;
    if (!backend_->remove(k, error)) reportFailure(error);
}

void Prefs::deleteAll() {
    values_.clear();
    if (!backend_ || !healthy_) return;
    std::string error;
    if (!backend_->removeAll(error)) reportFailure(error);
}

void Prefs::reportFailure(const std::string& what) {
    if (!healthy_) return;
    healthy_ = false;
    if (log_)
        log_->write("Saved settings could not be written (" +
                    (what.empty() ? std::string("no reason given") : what) + "); keeping values in memory");
}

}  // namespace eng
