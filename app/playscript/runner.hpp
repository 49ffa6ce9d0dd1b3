// The play-script runner: drives a world frame by frame as a player would and checks what it
// shows, printing one line per failure or error and a summary line at the end.
//
// A script is parsed in full before it runs: the first line that cannot be parsed is reported
// as an ERROR and nothing runs (exit status 2), so a broken script never half-plays a scenario.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "playscript/parser.hpp"

namespace eng {
class World;
}

namespace play {

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitError = 2;

// The largest script file read; a bigger one (or an endless one, like a device) is an error.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// Reads a script file as text: false with a reason when it is missing, a folder, unreadable,
// larger than kMaxScriptBytes, or not text (a NUL byte or bytes that are not UTF-8).
bool readScript(const std::string& path, std::string& text, std::string& why);

// A line of the script as an ERROR or FAIL line quotes it: at most `limit` characters, with
// control characters and bytes that are not UTF-8 written as \xNN.
std::string excerpt(std::string_view line, std::size_t limit = 200);

class PlayScript {
public:
    struct Options {
        std::string screenshotDir = ".";
        // A run stops with an ERROR once its frames pass this much game time (at time scale 1),
        // or once it has run this many lines: a `repeat` around a `repeat` ends either way.
        double maxSeconds = 3600;
        long long maxLines = 10'000'000;
        // Renders the current frame to a PNG file at `name` (relative, without "..", checked by
        // the parser) inside `folder`; false with a reason when it could not. The writer makes
        // the subfolders and never follows a link inside the folder.
        std::function<bool(eng::World&, const std::string& folder, const std::string& name, std::string& why)>
            screenshot;
    };

    // Returns false when a line cannot be parsed; `parseError()` then names it.
    bool parse(std::string_view text);
    const std::optional<ParseError>& parseError() const { return parseError_; }
    const Script& script() const { return script_; }

    // Runs the parsed script (or reports its parse error) and returns the exit status.
    int run(eng::World& world, const Options& options, std::ostream& out);

    // Counts of the last run: expect and until lines that held, and failures.
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    Script script_;
    std::optional<ParseError> parseError_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace play
