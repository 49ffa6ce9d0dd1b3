/*
 * Keeps one caption line in step with the sounds being played. Texts are read per clip from a
 * tab-separated file, heard() puts up the text of a clip as it starts, and advance() counts its
 * time down and blanks the line when it runs out.
 */
#include "common/captions.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

void Captions::load(const std::vector<std::filesystem::path>& soundDirs) {
    for (const auto& dir : soundDirs) {
        std::ifstream in(dir / "captions.tsv");
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        parse(text.str());
        // Only the first folder that has the file counts; later ones are not merged in.
        return;
    }
}

void Captions::parse(std::string_view tsv) {
    while (!tsv.empty()) {
        const auto end = tsv.find('\n');
        std::string_view line = tsv.substr(0, end);
        tsv = end == std::string_view::npos ? std::string_view() : tsv.substr(end + 1);
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) continue;
        std::string text(line.substr(tab + 1));
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty()) add(std::string(line.substr(0, tab)), std::move(text));
    }
}

void Captions::heard(const std::vector<eng::AudioEvent>& events, const eng::Audio& audio) {
    for (const auto& e : events) {
        if (e.kind == eng::AudioEvent::Kind::Stop) continue;
        auto it = texts_.find(e.clip);
        if (it == texts_.end()) continue;
        showing_ = it->second;
        // The text stays for the clip's length, but at least kShortest. When one call brings
        // several captioned clips, the last one wins.
        left_ = std::max(kShortest, audio.clipLength(e.clip));
    }
}

void Captions::advance(float seconds) {
    if (left_ <= 0) return;
    left_ -= seconds;
    if (left_ <= 0) showing_.clear();
}

const std::string& Captions::current() const { return showing_; }

}  // namespace platform
