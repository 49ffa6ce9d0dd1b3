// The page's saved settings: the browser's localStorage behind the game's prefs interface (one
// item per setting, see common/string_store_prefs.hpp). Every set is handed to the browser before
// it returns, as the desktop's settings file is written before a set returns.
#pragma once

#include <memory>

#include "engine/prefs.hpp"

namespace eng {
class Log;
}

namespace web {

std::unique_ptr<eng::PrefsBackend> openLocalStoragePrefs(eng::Log& log);

}  // namespace web
