#include "common/string_store_prefs.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/log.hpp"

namespace platform {

std::string encodePref(const eng::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return "f:nan";
        if (std::isinf(*f)) return *f > 0 ? "f:inf" : "f:-inf";
        // Nine significant digits bring every float back exactly.
        char buf[32];
        std::snprintf(buf, sizeof buf, "f:%.9g", static_cast<double>(*f));
        return buf;
    }
    return "s:" + std::get<std::string>(value);
}

std::optional<eng::PrefValue> decodePref(const std::string& text, bool& known) {
    known = text.size() >= 2 && text[1] == ':' && (text[0] == 'i' || text[0] == 'f' || text[0] == 's');
    if (!known) return std::nullopt;
    const std::string body = text.substr(2);
    if (text[0] == 's') return body;
    // Whole numbers only: no spaces, no trailing characters, nothing a hand edit might leave.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front())) || body.front() == '+')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    if (text[0] == 'i') {
        const long long v = std::strtoll(body.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (body == "nan") return std::nanf("");
    const double d = std::strtod(body.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    // A finite value beyond the float range was never one of ours; the largest float, written
    // with nine digits, reads back a little above it and rounds down to it.
    constexpr double kBeyondFloats = 0x1.ffffffp127;
    if (!std::isinf(d) && std::fabs(d) >= kBeyondFloats) return std::nullopt;
    if (std::isnan(d)) return std::nullopt;  // only "nan" itself is ours
    return static_cast<float>(d);
}

namespace {

class StringStorePrefs final : public eng::PrefsBackend {
public:
    StringStorePrefs(std::unique_ptr<StringStore> store, eng::Log& log)
        : store_(std::move(store)), log_(log) {
        problem_ = store_->problem();
        if (problem_.empty()) load();
    }

    std::map<std::string, eng::PrefValue, std::less<>> loadAll() override { return std::move(loaded_); }
    std::string openProblem() const override { return problem_; }

    bool write(const std::string& key, const eng::PrefValue& value, std::string& error) override {
        if (!usable(error)) return false;
        return store_->set(kStoreKeyPrefix + key, encodePref(value), error);
    }

    bool remove(const std::string& key, std::string& error) override {
        if (!usable(error)) return false;
        return store_->remove(kStoreKeyPrefix + key, error);
    }

    bool removeAll(std::string& error) override {
        if (!usable(error)) return false;
        for (const std::string& item : ours())
            if (!store_->remove(item, error)) return false;
        return true;
    }

private:
    // A store that could not be used is asked again: the reason may have passed.
    bool usable(std::string& error) {
        error = store_->problem();
        return error.empty();
    }

    std::vector<std::string> ours() {
        std::vector<std::string> out;
        const std::string prefix = kStoreKeyPrefix;
        for (std::string& k : store_->keys())
            if (k.size() > prefix.size() && k.compare(0, prefix.size(), prefix) == 0)
                out.push_back(std::move(k));
        return out;
    }

    void load() {
        const std::size_t prefix = std::char_traits<char>::length(kStoreKeyPrefix);
        for (const std::string& item : ours()) {
            const std::optional<std::string> text = store_->get(item);
            if (!text) continue;  // gone since it was listed
            std::string key = item.substr(prefix);
            bool known = false;
            std::optional<eng::PrefValue> value = decodePref(*text, known);
            if (value)
                loaded_.insert_or_assign(std::move(key), std::move(*value));
            else if (known)
                log_.write("Saved setting \"" + key + "\" does not hold a value of its type and is ignored");
            // an item of a type this version does not know is left untouched
        }
    }

    std::unique_ptr<StringStore> store_;
    eng::Log& log_;
    std::string problem_;
    std::map<std::string, eng::PrefValue, std::less<>> loaded_;
};

}  // namespace

std::unique_ptr<eng::PrefsBackend> openStringStorePrefs(std::unique_ptr<StringStore> store, eng::Log& log) {
    return std::make_unique<StringStorePrefs>(std::move(store), log);
}

}  // namespace platform
