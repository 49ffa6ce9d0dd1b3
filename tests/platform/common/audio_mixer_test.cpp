// The source -> channel rule of the mixer, against a fake mixer that keeps what each channel plays.
#include "common/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = eng::AudioEvent::Kind;

// Sends lists of audio events to the mixer and checks what a fake backend was left playing. The
// fake keeps one plain record per channel, where an empty clip name means silence, so a test can
// count busy channels or find a clip without real sound. No time passes in it: a sound stays busy
// until it is halted, replaced or ended with finish. The rig passes the mixer an eng::Audio along
// with the events, and the tests set its listener fields or read clip lengths from it.
class FakeMixer : public platform::MixerBackend {
public:
    struct Channel {
        std::string clip;  // empty: silent
        bool loop = false;
        float volume = 0;
        bool paused = false;
    };
    // Lengths in seconds of the clips that load accepts; a name not listed here fails to load.
    std::map<std::string, float> files{
        {"ding", 0.5f}, {"loop_music", 12.0f}, {"voice_a", 2.0f}, {"voice_b", 3.0f}};
    std::vector<Channel> channels;
    // Failed attempts are recorded too, so a test can tell whether a missing clip is tried again.
    std::vector<std::string> loads;
    std::vector<int> halts;
    // Starts outside the 0 to 1 that the tests expect, so a master volume that was not set shows
    // up.
    float master = -1;

    bool load(const std::string& clip, float& seconds, std::string& why) override {
        loads.push_back(clip);
        auto it = files.find(clip);
        if (it == files.end()) {
            why = "there is no file " + clip + ".ogg or " + clip + ".wav";
            return false;
        }
        seconds = it->second;
        return true;
    }
    int channelCount() const override { return static_cast<int>(channels.size()); }
    void setChannelCount(int count) override {
        // The count only grows; a smaller one is ignored, so no playing channel is lost. New
        // channels start silent and not paused.
        if (count > channelCount()) channels.resize(static_cast<std::size_t>(count));
    }
    bool play(int ch, const std::string& clip, bool loop, float volume) override {
        // Replaces the whole record, paused flag included, so a sound started during a pause runs
        // until pause is called after it. A channel out of range throws and fails the test.
        channels.at(static_cast<std::size_t>(ch)) = {clip, loop, volume, false};
        return true;
    }
    void halt(int ch) override {
        halts.push_back(ch);
        channels.at(static_cast<std::size_t>(ch)) = {};
    }
    bool busy(int ch) const override { return !channels.at(static_cast<std::size_t>(ch)).clip.empty(); }
    // A negative channel means all of them. Idle channels are left unmarked.
    void pause(int ch) override {
        for (int i = 0; i < channelCount(); ++i)
            if ((ch < 0 || i == ch) && busy(i)) channels[static_cast<std::size_t>(i)].paused = true;
    }
    void resume() override {
        for (Channel& c : channels) c.paused = false;
    }
    void setMasterVolume(float v) override { master = v; }

    // Unlike halt, this records nothing in halts, and the mixer is not told: only busy shows that
    // the channel is free.
    void finish(int ch) { channels.at(static_cast<std::size_t>(ch)) = {}; }  // the sound ended by itself
    // Channels come in ascending order, so comparing with a list of one checks both the place and
    // that the clip plays nowhere else.
    std::vector<int> playing(const std::string& clip) const {
        std::vector<int> out;
        for (int i = 0; i < channelCount(); ++i)
            if (channels[static_cast<std::size_t>(i)].clip == clip) out.push_back(i);
        return out;
    }
    int busyCount() const {
        int n = 0;
        for (int i = 0; i < channelCount(); ++i) n += busy(i);
        return n;
    }
};

eng::AudioEvent ev(Kind kind, std::uint32_t source, std::string clip, bool loop = false, float volume = 1) {
    return {kind, source, 0, std::move(clip), loop, volume};
}

struct MixerRig : ::testing::Test {
    FakeMixer fake;
    eng::Audio audio;
    std::vector<std::string> logged;
    // Declared after fake and logged because members are built in order: the mixer already sets up
    // channels while it is constructed, and its log callback writes to logged.
    platform::AudioMixer mixer{fake, [this](const std::string& l) { logged.push_back(l); }};
    // One call is one step of the mixer. An empty list still runs it, which is how a test applies
    // a changed listener volume or pause alone.
    void send(std::vector<eng::AudioEvent> events) { mixer.process(audio, events); }
};

TEST_F(MixerRig, ASecondPlayOnASourceCutsTheFirstOnTheSameChannel) {
    send({ev(Kind::Play, 5, "voice_a")});
    const int ch = mixer.channelOf(5);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(fake.playing("voice_a"), std::vector<int>{ch});

    send({ev(Kind::Play, 5, "voice_b")});
    EXPECT_EQ(mixer.channelOf(5), ch);
    EXPECT_TRUE(fake.playing("voice_a").empty()) << "the first voice must be cut";
    EXPECT_EQ(fake.playing("voice_b"), std::vector<int>{ch});
    EXPECT_EQ(fake.busyCount(), 1);

    // Two plays of one source within one step: only the last is heard.
    send({ev(Kind::Play, 5, "voice_a"), ev(Kind::Play, 5, "ding")});
    EXPECT_EQ(fake.busyCount(), 1);
    EXPECT_EQ(fake.playing("ding"), std::vector<int>{ch});
}

TEST_F(MixerRig, OneShotsOverlapEachOtherAndTheSourcesOwnVoice) {
    send({ev(Kind::Play, 1, "voice_a"), ev(Kind::OneShot, 1, "ding"), ev(Kind::OneShot, 1, "ding")});
    send({ev(Kind::OneShot, 2, "ding")});
    EXPECT_EQ(fake.playing("ding").size(), 3u);
    EXPECT_EQ(fake.playing("voice_a").size(), 1u);
    const std::vector<int> dings = fake.playing("ding");
    EXPECT_EQ(std::set<int>(dings.begin(), dings.end()).size(), 3u);
    // The source's channel is that of its Play; a one-shot from the same source is not tracked as
    // its voice.
    EXPECT_EQ(std::set<int>(dings.begin(), dings.end()).count(mixer.channelOf(1)), 0u);

    // A Play on the source cuts its voice only, never the one-shots.
    send({ev(Kind::Play, 1, "voice_b")});
    EXPECT_EQ(fake.playing("ding").size(), 3u);
    EXPECT_EQ(fake.playing("voice_b").size(), 1u);
}

TEST_F(MixerRig, SourcesHaveChannelsOfTheirOwnAndStopHaltsOnlyThatOne) {
    send({ev(Kind::Play, 1, "voice_a"), ev(Kind::Play, 2, "voice_b"), ev(Kind::Play, 3, "loop_music", true)});
    const int a = mixer.channelOf(1), b = mixer.channelOf(2), music = mixer.channelOf(3);
    EXPECT_EQ(std::set<int>({a, b, music}).size(), 3u);
    EXPECT_TRUE(fake.channels[static_cast<std::size_t>(music)].loop);
    EXPECT_FALSE(fake.channels[static_cast<std::size_t>(a)].loop);

    send({ev(Kind::Stop, 2, "voice_b")});
    EXPECT_FALSE(fake.busy(b));
    EXPECT_TRUE(fake.busy(a));
    EXPECT_TRUE(fake.busy(music));
    send({ev(Kind::Stop, 42, "nothing")});  // a source that never played
    EXPECT_EQ(fake.busyCount(), 2);
}

TEST_F(MixerRig, ChannelsFreedBySoundsThatEndedAreReusedAndMoreAreAddedWhenAllAreBusy) {
    const int initial = fake.channelCount();
    // The channels are there before any event has been sent.
    ASSERT_EQ(initial, platform::AudioMixer::kInitialChannels);
    std::vector<eng::AudioEvent> many;
    for (int i = 0; i < initial; ++i) many.push_back(ev(Kind::OneShot, 9, "ding"));
    send(many);
    EXPECT_EQ(fake.busyCount(), initial);

    send({ev(Kind::Play, 4, "voice_a")});
    // Only growth is required here, not by how many channels.
    EXPECT_GT(fake.channelCount(), initial);
    EXPECT_EQ(fake.busyCount(), initial + 1);

    // The source's sound ends; a one-shot may take that channel, and the source then gets another.
    for (int ch = 0; ch < fake.channelCount(); ++ch)
        if (ch != mixer.channelOf(4)) fake.finish(ch);
    // Now every channel is idle, but the mixer last gave this one to source 4.
    fake.finish(mixer.channelOf(4));
    std::vector<eng::AudioEvent> refill;
    // As many one-shots as there are channels, so one of them has to take the channel source 4
    // had.
    for (int i = 0; i < fake.channelCount(); ++i) refill.push_back(ev(Kind::OneShot, 9, "ding"));
    send(refill);
    EXPECT_EQ(mixer.channelOf(4), -1) << "its channel went to a one-shot";
    // All channels are busy again, so this voice can only be heard if the mixer adds a channel.
    send({ev(Kind::Play, 4, "voice_b")});
    ASSERT_GE(mixer.channelOf(4), 0);
    EXPECT_EQ(fake.channels[static_cast<std::size_t>(mixer.channelOf(4))].clip, "voice_b");
    EXPECT_EQ(fake.playing("ding").size(), refill.size()) << "no one-shot was cut";
}

TEST_F(MixerRig, ChannelsStopGrowingAtTheLimitAndSaySoOnce) {
    std::vector<eng::AudioEvent> flood;
    // Ten more than the limit: those ten find no channel, yet they leave a single log line between
    // them.
    for (int i = 0; i < platform::AudioMixer::kMaxChannels + 10; ++i)
        flood.push_back(ev(Kind::OneShot, 1, "ding"));
    send(flood);
    EXPECT_EQ(fake.channelCount(), platform::AudioMixer::kMaxChannels);
    EXPECT_EQ(fake.busyCount(), platform::AudioMixer::kMaxChannels);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(MixerRig, ClipsLoadOnceAndRegisterTheirLengths) {
    EXPECT_FLOAT_EQ(audio.clipLength("loop_music"), 1.0f) << "unknown before it is loaded";
    send({ev(Kind::Play, 1, "loop_music", true), ev(Kind::OneShot, 2, "loop_music")});
    send({ev(Kind::Play, 1, "loop_music", true)});
    // Three uses over two steps, one load.
    EXPECT_EQ(fake.loads, std::vector<std::string>{"loop_music"});
    EXPECT_FLOAT_EQ(audio.clipLength("loop_music"), 12.0f);
}

TEST_F(MixerRig, AMissingClipIsReportedOnceAndIsSilent) {
    send({ev(Kind::Play, 1, "no_such_clip")});
    send({ev(Kind::OneShot, 2, "no_such_clip"), ev(Kind::Play, 1, "no_such_clip")});
    EXPECT_EQ(fake.busyCount(), 0);
    EXPECT_EQ(mixer.channelOf(1), -1) << "a missing clip holds no channel";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no_such_clip"), std::string::npos);
    // Three events asked for the clip, so the failure is remembered and not tried again.
    EXPECT_EQ(fake.loads.size(), 1u);

    // A source whose new clip is missing still has its old sound cut.
    send({ev(Kind::Play, 3, "voice_a")});
    send({ev(Kind::Play, 3, "no_such_clip")});
    EXPECT_EQ(fake.busyCount(), 0);
}

TEST_F(MixerRig, ListenerVolumeIsTheMasterVolumeAndPauseHoldsEverySound) {
    audio.listenerVolume = 0.25f;
    send({ev(Kind::Play, 1, "voice_a", false, 0.5f)});
    EXPECT_FLOAT_EQ(fake.master, 0.25f);
    // The event's 0.5 reaches the channel unchanged; multiplied by the listener's 0.25 as well, it
    // would be 0.125.
    EXPECT_FLOAT_EQ(fake.channels[static_cast<std::size_t>(mixer.channelOf(1))].volume, 0.5f);
    audio.listenerVolume = 3;  // out of range
    send({});
    EXPECT_FLOAT_EQ(fake.master, 1.0f);

    audio.listenerPaused = true;
    // The fake's play clears the paused flag, so this passes only if the mixer pauses after
    // starting the sound.
    send({ev(Kind::OneShot, 2, "ding")});
    EXPECT_TRUE(fake.channels[static_cast<std::size_t>(mixer.channelOf(1))].paused);
    EXPECT_TRUE(fake.channels[static_cast<std::size_t>(fake.playing("ding").at(0))].paused)
        << "a sound started while paused waits too";
    audio.listenerPaused = false;
    send({});
    EXPECT_FALSE(fake.channels[static_cast<std::size_t>(mixer.channelOf(1))].paused);
    EXPECT_FALSE(fake.channels[static_cast<std::size_t>(fake.playing("ding").at(0))].paused);
}

}  // namespace
