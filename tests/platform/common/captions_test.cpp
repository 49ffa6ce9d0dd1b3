// The caption of a voice-over shows while it plays, and not for other sounds.
#include "common/captions.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds an event in which only the kind and clip vary; the other fields hold fixed values.
eng::AudioEvent event(eng::AudioEvent::Kind kind, std::string clip) {
    return {kind, 1, 0, std::move(clip), false, 1};
}

TEST(Captions, SpokenClipShowsItsLineForItsLengthAtLeastTwoSeconds) {
    const auto dir = std::filesystem::temp_directory_path() / "sprinkles-captions-test";
    std::filesystem::create_directories(dir);
    // The first line ends in a carriage return that must not reach the caption, and the second has
    // no tab and must be skipped without losing the line after it.
    std::ofstream(dir / "captions.tsv")
        << "vo_add_sugar\tAdd the sugar!\r\nbroken line\nvo_long\tWell done!\n";
    platform::Captions c;
    // The first folder does not exist, so loading has to pass over it and go on to the next.
    c.load({dir / "missing", dir});
    eng::Audio audio;
    audio.setClipLength("vo_long", 3.0f);

    c.heard({event(eng::AudioEvent::Kind::Play, "click_1")}, audio);
    EXPECT_EQ(c.current(), "") << "a sound without words has no caption";
    c.heard({event(eng::AudioEvent::Kind::OneShot, "vo_add_sugar")}, audio);
    EXPECT_EQ(c.current(), "Add the sugar!");
    c.advance(1.9f);  // a one-second clip still shows for two seconds
    EXPECT_EQ(c.current(), "Add the sugar!");
    c.advance(0.2f);
    EXPECT_EQ(c.current(), "");

    c.heard({event(eng::AudioEvent::Kind::Play, "vo_long")}, audio);
    // The clip is 3 s long, so its line is still up at 2.9 s and gone at 3.1 s.
    c.advance(2.9f);
    EXPECT_EQ(c.current(), "Well done!");
    c.advance(0.2f);
    EXPECT_EQ(c.current(), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
