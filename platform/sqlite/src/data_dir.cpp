// Where the game keeps its files on a desktop, following the XDG base directories.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sqlite_prefs.hpp"

namespace platform {

std::string defaultDataDir() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/sprinkles";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) return "sprinkles-data";  // no home at all: beside the working folder
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home + "/.local/share/sprinkles";
}

}  // namespace platform
