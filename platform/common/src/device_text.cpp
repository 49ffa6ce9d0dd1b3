/*
 * Two checks on text from the device: whether a string is an http or https address, and which
 * language name a locale string stands for. Neither keeps state between calls, and both compare in
 * lower case, so "HTTPS:" and "EN_us" match like their usual spellings.
 */
#include "common/device_text.hpp"

#include <cctype>
#include <utility>

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower() is undefined for negative values other than EOF, so a char above 0x7f has to pass
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme != "http" && scheme != "https") return false;
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

std::string languageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": the language, then the country where it decides.
    const auto end = locale.find_first_of("_.@-");
    const std::string lang = lower(locale.substr(0, end));
    std::string country;
    // Only '_' and '-' introduce a country: "pt_BR.UTF-8" gives "pt" and "br", while "sr@latin"
    // gives "sr" and leaves the country empty.
    if (end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')) {
        const std::string_view after = locale.substr(end + 1);
        country = lower(after.substr(0, after.find_first_of(".@")));
    }
    if (lang.empty() || lang == "c" || lang == "posix") return "English";
    if (lang == "zh") {
        if (country == "tw" || country == "hk" || country == "mo" || country == "hant")
            return "ChineseTraditional";
        if (country == "cn" || country == "sg" || country == "hans") return "ChineseSimplified";
        // A Chinese locale whose country is missing or not listed above gets the general name,
        // without a choice of script.
        return "Chinese";
    }
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
        {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
        {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    // Old and new codes for one language share a name ("iw" and "he"). A code not in the table
    // ends as "Unknown", unlike an empty locale, which counts as English.
    for (const auto& [code, name] : kNames)
        if (lang == code) return name;
    return "Unknown";
}

}  // namespace platform
