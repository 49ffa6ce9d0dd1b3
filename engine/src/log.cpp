/*
 * Passes lines to an optional sink as they arrive and keeps them for later searching.
 */
#include "engine/log.hpp"

namespace eng {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng
