/*
 * Turns the downloaded text of a descriptor into checked values. parseDescriptor works from the
 * outside in: size, JSON syntax and nesting, "Version", the list, then the entries one by one
 * through entryFault, which leans on validIconUrl and validStoreId. A fault in the document itself
 * ends the parse with an error and no descriptor, while a bad entry costs just that entry and
 * leaves a line in `dropped`.
 */
#include "promo/descriptor.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace game::promo {

namespace {

using json = nlohmann::json;

// Thrown by the parser's callback to stop at a container nested too deep.
struct TooDeep {};

// Spelled out as ASCII ranges because std::isalnum depends on the locale and is undefined for
// negative char values, which UTF-8 bytes can be.
bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Why an entry is left out, or empty when it is fine.
std::string entryFault(const json& e) {
    if (!e.is_object()) return "not an object";
    // This loop has to come before the reads below: operator[] on a const json object is undefined
    // for a missing key, and get_ref throws on a value of another type.
    for (const char* key : {"AppTitle", "IconUrl", "Id"}) {
        const auto it = e.find(key);
        if (it == e.end() || !it->is_string()) return std::string("\"") + key + "\" is not a string";
    }
    const auto& title = e["AppTitle"].get_ref<const std::string&>();
    const auto& url = e["IconUrl"].get_ref<const std::string&>();
    const auto& id = e["Id"].get_ref<const std::string&>();
    if (title.size() > kMaxTitle) return "\"AppTitle\" is longer than 100 characters";
    if (!validIconUrl(url)) return "\"IconUrl\" is not an http or https address of at most 2048 characters";
    if (!validStoreId(id)) return "\"Id\" is not a store identifier";
    return {};
}

}  // namespace

bool validIconUrl(std::string_view url) {
    if (url.size() > kMaxUrl) return false;
    std::size_t rest = 0;
    const auto lower = [&](std::size_t n) {
        std::string p(url.substr(0, n));
        for (char& c : p)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return p;
    };
    if (lower(7) == "http://")
        rest = 7;
    else if (lower(8) == "https://")
        rest = 8;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // The cast matters where char is signed: without it a byte from 0x80 up would be negative and
    // count as a control character.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\' || c == '"') return false;
    return true;
}

bool validStoreId(std::string_view id) {
    if (id.empty() || id.size() > kMaxId) return false;
    // Starts true so that a leading dot fails like a doubled one. "a..b" stops at its second dot,
    // and "a." leaves the flag set, which the final return refuses.
    bool partEmpty = true;
    for (const char c : id) {
        if (c == '.') {
            if (partEmpty) return false;
            partEmpty = true;
        } else if (isIdChar(c)) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

std::string logExcerpt(std::string_view text) {
    // The cut counts bytes read, not written: an escaped byte grows to as many as four characters
    // (0x1b becomes \x1b), so the result can be longer than 200.
    constexpr std::size_t kCut = 200;
    std::string out;
    const std::size_t n = std::min(text.size(), kCut);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else
            out += static_cast<char>(c);
    }
    if (text.size() > kCut) out += "...";
    return out;
}

ParsedDescriptor parseDescriptor(std::string_view text, std::string_view ownId) {
    ParsedDescriptor out;
    if (text.size() > kDescriptorMaxBytes) {
        out.error = "SelfCrossPromo: descriptor refused: larger than 64 KiB";
        return out;
    }
    json doc;
    try {
        // The library passes depth 0 for the root, so the list arrives with 1, an entry with 2 and
        // a container inside an entry with 3; one more reaches 4 and is refused. Returning false
        // would merely discard that value and parse on, so the callback throws to end the work at
        // once.
        const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= kMaxDepth)
                throw TooDeep{};
            return true;
        };
        doc = json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep&) {
        out.error = "SelfCrossPromo: descriptor refused: nested more than 4 deep";
        return out;
    } catch (const json::exception& e) {
        out.error = std::string("SelfCrossPromo: Json parse error ") + logExcerpt(e.what());
        return out;
    }
    if (!doc.is_object()) {
        out.error = "SelfCrossPromo: descriptor refused: the document is not an object";
        return out;
    }
    CrossPromoDescriptor d;
    const auto version = doc.find("Version");
    if (version == doc.end() || !version->is_number_integer()) {
        out.error = "SelfCrossPromo: descriptor refused: \"Version\" is not an integer";
        return out;
    }
    // The library keeps non-negative integers as unsigned 64-bit and negative ones as signed. Each
    // kind is compared in its own type before the cast to int, so 3000000000 is refused instead of
    // wrapping to a negative version.
    if (version->is_number_unsigned()) {
        const auto v = version->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out.error = "SelfCrossPromo: descriptor refused: \"Version\" is out of range";
            return out;
        }
        d.Version = static_cast<int>(v);
    } else {
        const auto v = version->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            out.error = "SelfCrossPromo: descriptor refused: \"Version\" is out of range";
            return out;
        }
        d.Version = static_cast<int>(v);
    }
    const auto list = doc.find(kListKey);
    if (list == doc.end() || !list->is_array()) {
        out.error = std::string("SelfCrossPromo: descriptor refused: \"") + kListKey + "\" is not an array";
        return out;
    }
    if (list->size() > kMaxApps) {
        out.error =
            std::string("SelfCrossPromo: descriptor refused: \"") + kListKey + "\" has more than 20 entries";
        return out;
    }
    d.AppsCount = static_cast<int>(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        if (const std::string fault = entryFault(e); !fault.empty()) {
            out.dropped.push_back("SelfCrossPromo: entry " + std::to_string(i) + " dropped: " + fault);
            continue;
        }
        AppItem item{e["AppTitle"].get<std::string>(), e["IconUrl"].get<std::string>(),
                     e["Id"].get<std::string>()};
        // Tested after entryFault, so a malformed entry for this game is still reported, while a
        // good one is skipped without a line in `dropped`.
        if (item.Id == ownId) continue;  // never this game itself
        d.Items.push_back(std::move(item));
    }
    out.descriptor = std::move(d);
    return out;
}

}  // namespace game::promo
