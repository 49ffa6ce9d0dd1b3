// The caption line under a voice-over: each spoken clip has its words in captions.tsv (clip name,
// tab, text) next to the sounds, and the line shows while the clip plays (two seconds at least, so
// a quick line can still be read).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"

namespace platform {

class Captions {
public:
    static constexpr float kShortest = 2.0f;  // seconds a caption stays at least

    // Reads the first captions.tsv found in the folders; missing files leave no captions.
    void load(const std::vector<std::filesystem::path>& soundDirs);
    // Takes the lines of a captions.tsv (clip name, tab, text); malformed lines are skipped.
    void parse(std::string_view tsv);
    void add(std::string clip, std::string text) { texts_[std::move(clip)] = std::move(text); }
    // Starts the caption of every spoken clip among the events.
    void heard(const std::vector<eng::AudioEvent>& events, const eng::Audio& audio);
    void advance(float seconds);
    // The line to show now; empty when none.
    const std::string& current() const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string showing_;
    float left_ = 0;
};

}  // namespace platform
