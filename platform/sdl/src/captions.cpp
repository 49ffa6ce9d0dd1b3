/*
 * Keeps one caption at a time: load fills the clip-to-text table, heard picks a text and its
 * duration, and advance counts that down and clears it.
 */
#include "sdl/captions.hpp"

#include <algorithm>
#include <fstream>

namespace sdl {

void Captions::load(const std::vector<std::filesystem::path>& soundDirs) {
    for (const auto& dir : soundDirs) {
        std::ifstream in(dir / "captions.tsv");
        if (!in) continue;
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos || tab == 0) continue;
            std::string text = line.substr(tab + 1);
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (!text.empty()) add(line.substr(0, tab), std::move(text));
        }
        // The first folder whose file opens wins, even if it yields no captions.
        return;
    }
}

void Captions::heard(const std::vector<eng::AudioEvent>& events, const eng::Audio& audio) {
    for (const auto& e : events) {
        if (e.kind == eng::AudioEvent::Kind::Stop) continue;
        auto it = texts_.find(e.clip);
        if (it == texts_.end()) continue;
        // The last captioned sound in a batch replaces earlier ones; kShortest is the floor for
        // its time, covering very short clips.
        showing_ = it->second;
        left_ = std::max(kShortest, audio.clipLength(e.clip));
    }
}

void Captions::advance(float seconds) {
    if (left_ <= 0) return;
    left_ -= seconds;
    if (left_ <= 0) showing_.clear();
}

const std::string& Captions::current() const { return showing_; }

}  // namespace sdl
