// What the desktop's and the browser's device services read the same way: which addresses may be
// opened, and the game's name for the system's language.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// An http or https address with a host ("https://example.com/..."), without control characters.
// Nothing else is opened: a mail or file address would start a program that may reach local files.
bool isWebAddress(std::string_view url);

// "fr_FR.UTF-8" or "fr-FR" -> "French", "zh_TW" or "zh-Hant" -> "ChineseTraditional"; "C", "POSIX"
// and an empty locale read as English; a language we do not know is "Unknown".
std::string languageFromLocale(std::string_view locale);

}  // namespace platform
