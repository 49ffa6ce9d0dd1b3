// Saved settings kept in an SQLite file, <dataDir>/settings.db.
//
// Every write is its own transaction, synced to disk before it returns, so a kill at any moment
// loses nothing that was set. A damaged file (corrupt, cut short, or a folder, or any file that is
// not a store, in its place) is renamed aside (settings.db.corrupt-N, never replacing an earlier
// one) and a fresh store starts. A folder that cannot be written is reported when the store
// opens; values already saved are still read, and each write tries the file again. Launches
// sharing a data folder wait for each other's writes.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs.hpp"

namespace eng {
class Log;
}

namespace platform {

// Opens (creating the folder and the file when missing) the store in dataDir. Never null: a
// store that cannot be used says why in openProblem() and fails its writes until it can be
// opened again. Problems are written to `log`.
std::unique_ptr<eng::PrefsBackend> openSqlitePrefs(const std::string& dataDir, eng::Log& log);

// The file the store keeps in dataDir.
std::string settingsPath(const std::string& dataDir);

// The user's data folder for the game: $XDG_DATA_HOME/sprinkles, else ~/.local/share/sprinkles.
std::string defaultDataDir();

}  // namespace platform
