/*
 * Checks the advertising facade: a test sets how the two house networks answer through saved
 * settings, asks the facade for an ad, then looks for the card objects in the world, runs time
 * forward and closes them. Rewards travel as listeners on OnRewardComplete, so a pending one can
 * be counted, paid or discarded. Full-screen cards stop game time, on which the pacing timers run,
 * so seconds under a card don't count towards a delay. Cases that need a network down or the
 * shipped settings start from a plain GameWorld, because AdsWorld initialises both networks and
 * stores settings of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ads_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/view.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"

namespace game {
namespace {

using testing::AdsWorld;

// --- interstitials ---------------------------------------------------------------------------------

TEST(Interstitials, TwoLoadingPassesWithinTheDelayShowOneAndALaterPassShowsAgain) {
    AdsWorld g;
    auto pass = [&g](int number, const char* scene) {
        // The target is chosen before the loading scene is entered: 6 leads to 2_Donut_Making, 7
        // to 3_Donut_Making and 8 to 4_Donut_Making. A failed assertion in this lambda leaves the
        // lambda, not the test.
        LoadingScene::SceneNumber = number;
        g.enter("0_0_0_LoadingScene");
        ASSERT_GT(g.framesUntilScene(scene, 5), 0);
    };
    pass(6, "2_Donut_Making");
    ASSERT_TRUE(g.live("HouseAd_Interstitial"));
    g.seconds(5.1f);
    g.closeCard("HouseAd_Interstitial");
    EXPECT_FALSE(g.live("HouseAd_Interstitial"));

    // The delay counts game time, which stands still under the card: the second pass comes 3 s of
    // play after the first, inside the 10 s delay.
    pass(7, "3_Donut_Making");
    EXPECT_EQ(g.ads->interstitialRequests, 2);
    EXPECT_EQ(g.ads->interstitialsShown, 1);
    EXPECT_FALSE(g.live("HouseAd_Interstitial"));

    // With the 3 s from before, this makes about 11 s of play since the first card, just past the
    // 10 s delay.
    g.seconds(8);
    pass(8, "4_Donut_Making");
    EXPECT_EQ(g.ads->interstitialsShown, 2);
    EXPECT_TRUE(g.live("HouseAd_Interstitial"));
}

TEST(Interstitials, TheMediationNetworkIsPreferredAndTheDirectOneFillsIn) {
    // shownBy names the network expected to fill, null for neither. Both "empty" and "failing"
    // have to pass the request on: ready/failing ends with Direct, and empty/failing with no card.
    const struct {
        const char *direct, *mediation, *shownBy;
    } cases[] = {
        {"ready", "ready", "Mediation"}, {"ready", "empty", "Direct"},  {"ready", "failing", "Direct"},
        {"empty", "ready", "Mediation"}, {"empty", "failing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direct) + "/" + c.mediation);
        AdsWorld g;
        g.readiness(c.direct, c.mediation);
        g.ads->ShowInterstitial("Afterloading");
        eng::GameObject* card = g.live("HouseAd_Interstitial");
        if (!c.shownBy) {
            EXPECT_FALSE(card);
            EXPECT_FLOAT_EQ(g.ads->InterstitialTimer, 0);  // nothing shown: the pacing is untouched
            continue;
        }
        ASSERT_TRUE(card);
        EXPECT_EQ(card->getComponent<HouseAdCard>()->network, c.shownBy);
        const double now = g.world.clock().time();
        // The 10 s come from the setting AdsWorld stores. A shown card also keeps an app-open ad
        // back for 5 s.
        EXPECT_NEAR(g.ads->InterstitialTimer, now + 10, 1e-3);
        EXPECT_NEAR(g.ads->AppOpenTimer, now + 5, 1e-3);
    }
}

TEST(Interstitials, ASlowNetworkFillsOnlyOnceItsLoadIsDone) {
    AdsWorld g;
    g.readiness("slow", "empty");
    g.ads->ShowInterstitial("Afterloading");
    EXPECT_FALSE(g.live("HouseAd_Interstitial"));
    g.seconds(static_cast<float>(HouseAdNetwork::kSlowLoadSeconds));
    g.ads->ShowInterstitial("Afterloading");
    EXPECT_TRUE(g.live("HouseAd_Interstitial"));
}

TEST(Interstitials, AskingForOneDiscardsAPendingReward) {
    AdsWorld g;
    int paid = 0;
    g.ads->ShowRewarded([&paid] { ++paid; }, "CoinShop");
    // The pending reward is a listener on this event. Removing the listener is what cancels it,
    // while the video already on screen stays open.
    ASSERT_EQ(g.ads->OnRewardComplete.get().listenerCount(), 1u);
    g.ads->ShowInterstitial("Afterloading");
    EXPECT_EQ(g.ads->OnRewardComplete.get().listenerCount(), 0u);
    g.seconds(HouseAdCard::kVideoLength + 0.1f);  // the video plays on to its end
    g.closeCard("HouseAd_RewardVideo");
    EXPECT_EQ(paid, 0);
}

// --- reward videos ---------------------------------------------------------------------------------

// --- cards over the game ---------------------------------------------------------------------------

// A full-screen card pauses the game as a phone pauses an app: no game time passes, the sound
// holds and a voice-over asked for under it starts only once it has closed.
TEST(Cards, PauseTheGameAndHoldItsVoiceOversUntilTheyClose) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "reward video" : "interstitial");
        AdsWorld g;
        eng::AudioSource& prompt = g.world.create("Prompt").addComponent<eng::AudioSource>("vo_prompt");
        eng::AudioSource& music = g.world.create("Music").addComponent<eng::AudioSource>("music", true);
        music.play();
        // One step before the card opens puts the music at 1/60 s, the position it must still hold
        // after the 9 s below.
        g.world.step();
        const char* card = video ? "HouseAd_RewardVideo" : "HouseAd_Interstitial";
        if (video) {
            g.watchVideoButton(1);
            g.watch.button->click();
        } else {
            g.ads->ShowInterstitial("Afterloading");
        }
        ASSERT_TRUE(g.live(card));
        EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 0);
        EXPECT_TRUE(g.world.audio().listenerPaused);

        const double gameTime = g.world.clock().time();
        prompt.play();  // the next step's prompt, asked for under the card
        prompt.playOneShot("vo_praise");
        bool heard = false;
        // World steps go on while game time is stopped: 540 steps stand for 9 s of real time,
        // enough for the card's own countdown to end.
        for (int f = 0; f < 60 * 9; ++f) {  // past the countdown and the video
            g.world.step();
            for (const eng::AudioEvent& e : g.world.audio().pendingEvents())
                heard = heard || e.clip == "vo_prompt" || e.clip == "vo_praise";
        }
        EXPECT_FALSE(heard) << "a voice-over started under the card";
        EXPECT_FALSE(prompt.isPlaying());
        EXPECT_DOUBLE_EQ(g.world.clock().time(), gameTime);
        EXPECT_TRUE(music.isPlaying());  // held, not ended
        EXPECT_NEAR(music.time(), 0.0f + 1.0f / 60, 1e-3);

        g.closeCard(card);
        EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 1);
        EXPECT_FALSE(g.world.audio().listenerPaused);
        EXPECT_TRUE(prompt.isPlaying());
        EXPECT_GT(g.world.clock().time(), gameTime);
    }
}

// Closing a card gives back what it found: a game already paused by the no-connection popup stays
// paused.
TEST(Cards, GiveBackTheTimeScaleAndSoundTheyFound) {
    AdsWorld g;
    // Set before the card opens, so a card that simply wrote 1 and unpaused the sound on closing
    // would fail here.
    g.world.clock().setTimeScale(0);
    g.world.audio().listenerPaused = true;
    g.ads->ShowInterstitial("Afterloading");
    g.seconds(5.1f);
    g.closeCard("HouseAd_Interstitial");
    EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 0);
    EXPECT_TRUE(g.world.audio().listenerPaused);
}

TEST(Cards, TheBackKeyClosesACardOnceItsCloseButtonShows) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "reward video" : "interstitial");
        AdsWorld g;
        const char* card = video ? "HouseAd_RewardVideo" : "HouseAd_Interstitial";
        if (video) {
            g.watchVideoButton(1);
            g.watch.button->click();
        } else {
            g.ads->ShowInterstitial("Afterloading");
        }
        g.seconds(2);
        g.world.input().pressBack();
        g.world.steps(2);
        ASSERT_TRUE(g.live(card)) << "closed before its close button showed";
        EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 0);
        // Together with the 2 s above this reaches kCloseAfter plus 0.1 s: the close button is up,
        // but the video hasn't ended, so closing it forfeits the reward.
        g.seconds(HouseAdCard::kCloseAfter - 2 + 0.1f);
        g.world.input().pressBack();
        g.world.steps(2);
        EXPECT_FALSE(g.live(card));
        EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 1);
        EXPECT_EQ(g.balance(), 0);  // a video closed before its end pays nothing
    }
}

TEST(RewardVideos, PayOnlyWhenWatchedToTheEnd) {
    AdsWorld g;
    // Reward kind 1 is worth 50 coins, so a balance of 50 below means one payment and 100 would
    // mean two.
    g.watchVideoButton(1);
    g.watch.button->click();
    ASSERT_TRUE(g.live("HouseAd_RewardVideo"));
    g.seconds(6);  // past the countdown, before the end of the video
    g.closeCard("HouseAd_RewardVideo");
    EXPECT_EQ(g.balance(), 0);
    EXPECT_EQ(g.watch.succeeded, 0);

    g.ads->InterstitialTimer = 0;
    g.watch.button->click();
    ASSERT_TRUE(g.live("HouseAd_RewardVideo"));
    g.seconds(HouseAdCard::kVideoLength + 0.1f);
    EXPECT_EQ(g.balance(), 50);  // paid at the end of the video, before the card closes
    g.closeCard("HouseAd_RewardVideo");
    EXPECT_EQ(g.balance(), 50);
    EXPECT_EQ(g.watch.succeeded, 1);
    EXPECT_EQ(g.watch.failed, 0);
}

TEST(RewardVideos, WithoutAVideoTheRewardRidesOnAnInterstitialAndPaysWhenItCloses) {
    AdsWorld g;
    g.videos("empty", "empty");
    g.watchVideoButton(1);
    g.ads->InterstitialTimer = 1000;  // the fallback ignores the pacing
    g.watch.button->click();
    EXPECT_FALSE(g.live("HouseAd_RewardVideo"));
    ASSERT_TRUE(g.live("HouseAd_Interstitial"));
    g.seconds(5.1f);
    EXPECT_EQ(g.balance(), 0);
    g.closeCard("HouseAd_Interstitial");
    EXPECT_EQ(g.balance(), 50);
    EXPECT_EQ(g.watch.failed, 0);
}

TEST(RewardVideos, WithNothingReadyTheyFailAtOncePayNothingAndLeaveTheTimers) {
    // A press without an ad must count as a single failure for the caller whether or not the scene
    // has bound the adapter's event to it. With the event bound, the two routes must not add up to
    // 2.
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "failure bound in the scene" : "failure left unbound");
        AdsWorld g;
        g.readiness("empty", "failing");
        g.watchVideoButton(1, bound);
        g.watch.button->click();
        EXPECT_EQ(g.watch.failed, 1);
    }
    AdsWorld g;
    g.readiness("empty", "failing");
    g.watchVideoButton(1);
    g.watch.button->click();
    EXPECT_FLOAT_EQ(g.ads->InterstitialTimer, 0);
    EXPECT_FLOAT_EQ(g.ads->AppOpenTimer, 0);
    // A listener left behind would pay this failed request when some later ad completed.
    EXPECT_EQ(g.ads->OnRewardComplete.get().listenerCount(), 0u);
    g.seconds(10);
    EXPECT_EQ(g.balance(), 0);
    EXPECT_FALSE(g.live("HouseAd_Interstitial"));
    EXPECT_FALSE(g.live("HouseAd_RewardVideo"));
}

TEST(RewardVideos, OfflineAPressShowsTheToastsAndPaysNothing) {
    AdsWorld g;
    g.offline();
    g.watchVideoButton(1);
    g.watch.button->click();
    EXPECT_TRUE(g.world.log().contains("Toast: No, Network Available"));
    EXPECT_TRUE(g.world.log().contains("Toast: Sorry, No Internet Connection!"));
    EXPECT_EQ(g.watch.failed, 1);
    ASSERT_TRUE(g.live("Toast"));
    g.seconds(10);
    EXPECT_EQ(g.balance(), 0);
    EXPECT_FALSE(g.live("HouseAd_RewardVideo"));
    EXPECT_FALSE(g.live("Toast"));  // long toasts go after 3.5 s
}

// A network whose events come from a thread of its own, as real networks' do.
struct ThreadedNetwork : AdNetwork {
    bool initialised() const override { return true; }
    bool isRewardedReady() override { return true; }
    void showRewarded(const std::string&) override {
        // Joining waits until the raise has finished on the other thread, so the event is already
        // queued when showRewarded returns. That makes the check for 0 payments below certain
        // rather than a race.
        std::thread([this] { raise(events_.rewardEarned); }).join();
    }
};

TEST(RewardVideos, ANetworkEventRaisedOnAnotherThreadRunsOnTheMainThread) {
    AdsWorld g;
    g.ads->setNetworks(std::make_unique<ThreadedNetwork>(), std::make_unique<NullAdNetwork>());
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    int paid = 0;
    g.ads->ShowRewarded(
        [&] {
            ranOn = std::this_thread::get_id();
            ++paid;
        },
        "CoinShop");
    EXPECT_EQ(paid, 0);  // queued, not run on the network's thread
    // The step drains the queue on the thread that calls it, here the test's own, which is what
    // ranOn is compared with.
    g.world.step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ranOn, main);
    g.world.step();
    EXPECT_EQ(paid, 1);  // once
}

TEST(RewardVideos, EachRewardKindPays) {
    {
        AdsWorld g;
        eng::GameObject& pop = g.world.create("UnLevelWithCoinPop");
        g.watchVideoButton(1);
        g.watch.caller->showPopup = true;
        g.watch.caller->confirmationPopup = &g.world.create("Confirm");
        // Called directly, as if a video had been paid, so no ad or timer takes part. The balance
        // rises, and both the confirmation popup and the object named UnLevelWithCoinPop close.
        g.watch.caller->VideoWatches();
        EXPECT_EQ(g.balance(), 50);
        EXPECT_FALSE(pop.activeSelf());
        EXPECT_FALSE(g.watch.caller->confirmationPopup->activeSelf());
    }
    // The book level: books 1 to 6 are donut recipes, the rest glazed-donut ones.
    for (const auto& [bookRef, scene] : {std::pair{0, "2_Donut_Making"}, std::pair{5, "2_Donut_Making"},
                                         std::pair{6, "1_Glaze_Donut"}, std::pair{7, "1_Glaze_Donut"}}) {
        AdsWorld g;
        // book_Ref counts from 0, so 5 is book 6, the last donut recipe, and 6 is book 7, the
        // first glazed one. It has to be set before the video pays, since the scene is picked from
        // it.
        GameManager::Instance().book_Ref = bookRef;
        g.watchVideoButton(2);
        g.watch.caller->VideoWatches();
        g.world.step();
        EXPECT_EQ(g.scene(), scene) << bookRef;
    }
}

TEST(RewardVideos, TheBalanceStopsAtTheTopOfTheIntRange) {
    AdsWorld g;
    g.world.prefs().setInt("TotalCoin", 2147483600);
    g.watchVideoButton(1);
    // 2147483600 + 50 would be 2147483650, three past the largest int. Signed overflow is
    // undefined in C++, so the sum has to be held at 2147483647.
    g.watch.caller->VideoWatches();
    EXPECT_EQ(g.balance(), 2147483647);
}

// --- banners ---------------------------------------------------------------------------------------

TEST(Banners, TheMediationBannerWinsOnceLoadedAndTheDirectOneStandsIn) {
    const struct {
        const char* mediation;
        bool mediationUp;
        bool mediationShown, directShown;
    } cases[] = {
        {"ready", true, true, false},
        {"failing", true, false, true},
        {"empty", true, false, true},
        {"ready", false, false, true},  // mediation not initialised (a small device)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mediation) + (c.mediationUp ? " up" : " down"));
        // A plain GameWorld is used because AdsWorld initialises both networks, and the last case
        // needs mediation left down.
        testing::GameWorld g;
        g.device().dataDir = "";
        g.enter("1_Shake_Making");
        auto& ads = g.world.create("AdsManager").addComponent<AdsManager>();
        g.world.prefs().setString(ads::kMediationKey, c.mediation);
        ads.direct().initialise();
        if (c.mediationUp) ads.mediation().initialise();
        ads.ShowBanner();
        g.world.steps(3);  // the load and its event
        // The second request must not disturb the choice: "ready" still shows the mediation banner
        // alone, and "failing" or "empty" still shows the direct one alone.
        ads.ShowBanner();  // a later scene asks again
        auto shown = [&g](const char* n) {
            eng::GameObject* o = g.world.findIncludingInactive(n);
            return o && o->activeInHierarchy();
        };
        EXPECT_EQ(shown("HouseAd_Banner_Mediation"), c.mediationShown);
        EXPECT_EQ(shown("HouseAd_Banner_Direct"), c.directShown);
        ads.HideBanner();
        EXPECT_FALSE(shown("HouseAd_Banner_Mediation"));
        EXPECT_FALSE(shown("HouseAd_Banner_Direct"));
    }
}

TEST(Banners, ABannerThatLoadsWhileNotWantedStaysHidden) {
    AdsWorld g;
    g.ads->ShowBanner();  // starts the mediation banner's load
    // The load is still under way when the banner is withdrawn, so its loaded event arrives for a
    // banner nobody wants and must not bring it up.
    g.ads->HideBanner();
    g.world.steps(3);
    eng::GameObject* m = g.world.findIncludingInactive("HouseAd_Banner_Mediation");
    EXPECT_FALSE(m && m->activeInHierarchy());
}

TEST(Banners, HideAllRemembersWhatWasWantedAndResumeBringsBackJustThat) {
    AdsWorld g;
    g.ads->ShowMREC();
    // Hiding records what was up per kind: the MREC was, the banner wasn't. Resuming goes by these
    // flags, so it must not turn on a banner that had not been asked for.
    g.ads->HideAllBanners();
    EXPECT_FALSE(g.ads->MrecStatus);
    EXPECT_TRUE(g.ads->MrecWasActive);
    EXPECT_FALSE(g.ads->BannerWasActive);
    EXPECT_FALSE(g.world.find("HouseAd_Mrec"));
    g.ads->ResumeAllBanners();
    EXPECT_TRUE(g.ads->MrecStatus);
    EXPECT_FALSE(g.ads->BannerStatus);
    EXPECT_TRUE(g.world.find("HouseAd_Mrec"));
}

TEST(Banners, GoWhereTheFacadeIsToldToPutThem) {
    AdsWorld g;
    g.readiness("ready", "empty");
    g.ads->BannerPos = BannerPosition::Top;
    g.ads->MrecPos = MrecPosition::TopRight;
    g.ads->ShowBanner();
    g.world.steps(3);  // the mediation banner fails; the direct one stands in
    g.ads->ShowMREC();
    g.world.step();
    eng::Rect banner, mrec;
    ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find("HouseAd_Banner_Direct"), banner));
    ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find("HouseAd_Mrec"), mrec));
    // The test screen is 1280 by 720, and at 720 high the canvas scale is 1, so a layout offset of
    // 20 is 20 pixels. Screen y counts down from the top.
    EXPECT_NEAR(banner.y, 4, 1);  // screen pixels from the top (720-high test screen)
    EXPECT_NEAR(mrec.x + mrec.w, 1280 - 20, 1);
    EXPECT_NEAR(mrec.y, 20, 1);
}

// --- app-open, addresses ---------------------------------------------------------------------------

TEST(Facade, AFamilyGameNeverShowsAnAppOpenAd) {
    AdsWorld g;
    EXPECT_TRUE(g.ads->IsForFamily);
    g.ads->ShowMREC();
    // Ten seconds of play put the clock well past the app-open timer of 0, so it's the family
    // setting and not the pacing that holds the ad back.
    g.seconds(10);
    g.ads->OnAppForeground();
    g.world.step();
    EXPECT_FLOAT_EQ(g.ads->AppOpenTimer, 0);
    EXPECT_FALSE(g.ads->MrecWasActive);  // nothing was hidden for it
    EXPECT_TRUE(g.ads->MrecStatus);
}

TEST(Facade, AddressesOpenOnlyWhenSetAndQuietTheAppOpenAd) {
    AdsWorld g;
    // Play time is moved off 0 so that the timer check below can tell time plus 5 from a plain 5.
    g.seconds(2);
    g.ads->VisitPrivacyPolicy();
    ASSERT_EQ(g.device().openedUrls.size(), 1u);
    EXPECT_EQ(g.device().openedUrls[0], g.ads->PrivacyPolicy);
    EXPECT_NEAR(g.ads->AppOpenTimer, g.world.clock().time() + 5, 1e-3);

    g.ads->PrivacyPolicy = "";
    g.ads->VisitPrivacyPolicy();
    EXPECT_EQ(g.device().openedUrls.size(), 1u);
    EXPECT_TRUE(g.world.log().contains("Toast: PrivacyPolicy is missing!"));

    EXPECT_EQ(g.ads->RateUsLink(), "https://play.google.com/store/apps/details?id=com.sprinkles.kitchen");
}

// --- start-up of the advertising layer ------------------------------------------------------------

TEST(StartUp, WaitsForAConnectionCheckingEveryFiveSecondsThenOneStepASecond) {
    testing::GameWorld g;
    g.device().dataDir = "";
    g.device().online = false;
    g.enter("1_Shake_Making");
    auto& ads = g.world.create("AdsManager").addComponent<AdsManager>();
    // With the device offline the consent status is settled at once, but the steps wait: the
    // checks at 5 and 10 s fail, and step 0 is still current at 12 s.
    ads.StartAdsLayer();
    EXPECT_EQ(ads.ConsentStatus, "NotRequired");
    g.seconds(12);
    EXPECT_EQ(ads.startUpStep, 0);
    g.device().online = true;  // seen at the check at 15 s
    g.seconds(2.9f);
    EXPECT_EQ(ads.startUpStep, 0);
    // The clock now reads 12 + 2.9 + 1.2 = 16.1 s, about one second after the successful check.
    // From here the direct network is up by 17.1 s, mediation by 19.1 s and the last step, 5, is
    // reached by 20.1 s.
    g.seconds(1.2f);  // 16 s: remote settings
    EXPECT_EQ(ads.startUpStep, 1);
    EXPECT_FALSE(ads.direct().initialised());
    g.seconds(1);
    EXPECT_TRUE(ads.direct().initialised());
    g.seconds(2);
    EXPECT_TRUE(ads.mediation().initialised());
    EXPECT_NE(ads.startUpStep, 5);
    g.seconds(1);
    EXPECT_EQ(ads.startUpStep, 5);
    EXPECT_EQ(ads.MemoryReport, "4GB");
    EXPECT_TRUE(g.world.log().contains("Analytics: consent NotRequired"));
}

TEST(StartUp, TheMediationNetworkNeedsMemoryAndMemoryIsReportedInWholeGigabytes) {
    // Above 2 GB mediation starts whatever the setting, from 1 to 2 GB it needs onSmallDevices,
    // and 0.9 GB is too little even then. ram is rounded up to a tenth (2.04 to 2.1) and the
    // report to whole gigabytes (2.1 to 3GB), with 12 reported as 8GB and -1 as 0GB.
    const struct {
        float memory;
        bool onSmallDevices;
        bool mediation;
        float ram;
        const char* report;
    } cases[] = {
        {4.0f, false, true, 4.0f, "4GB"},   {2.0f, false, false, 2.0f, "2GB"},
        {2.04f, false, true, 2.1f, "3GB"},  {2.0f, true, true, 2.0f, "2GB"},
        {1.0f, true, true, 1.0f, "1GB"},    {0.9f, true, false, 0.9f, "1GB"},
        {12.0f, false, true, 12.0f, "8GB"}, {-1.0f, true, false, -1.0f, "0GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        testing::GameWorld g;
        const auto dir = std::filesystem::temp_directory_path() / "sprinkles_ads_memory";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the layer reads it.
        std::ofstream(dir / ads::kSettingsFile)
            << "ShowMediationOn2GB = " << (c.onSmallDevices ? "true" : "false") << "\n";
        g.device().dataDir = dir.string();
        g.device().memory = c.memory;
        g.enter("1_Shake_Making");
        auto& ads = g.world.create("AdsManager").addComponent<AdsManager>();
        ads.StartAdsLayer();
        // Mediation comes up within about 4 s of a successful connection check, so 6 s leave room
        // for it. A shorter wait could let the cases that expect no mediation pass for the wrong
        // reason.
        g.seconds(6);
        EXPECT_EQ(ads.mediation().initialised(), c.mediation);
        EXPECT_NEAR(ads.RamSize, c.ram, 1e-4);
        EXPECT_EQ(ads.MemoryReport, c.report);
        std::filesystem::remove_all(dir);
    }
}

TEST(RemoteSettings, AMissingMalformedOrOutOfRangeValueKeepsItsDefault) {
    // The delay accepts 0 to 600 inclusive: 601 and -3 fall back to 10, as do 12s with its
    // trailing letter and a number too large for an int. A key without "=" or with an unknown word
    // keeps its default, while 0 reads as false, and a comment, a blank line and CRLF endings are
    // skipped over.
    const struct {
        const char* text;
        bool internetPopup, mediation2GB;
        int delay;
    } cases[] = {
        {"", true, false, 10},
        {"ShowInternetPopup = false\nShowMediationOn2GB=true\nNextInterstitialDelay = 45\n", false, true, 45},
        {"NextInterstitialDelay = 600", true, false, 600},
        {"NextInterstitialDelay = 0", true, false, 0},
        {"NextInterstitialDelay = 601", true, false, 10},
        {"NextInterstitialDelay = -3", true, false, 10},
        {"NextInterstitialDelay = 12s", true, false, 10},
        {"NextInterstitialDelay = 99999999999999", true, false, 10},
        {"ShowInternetPopup = maybe\nShowMediationOn2GB", true, false, 10},
        {"# a comment\n\r\nShowInternetPopup=0\r\n", false, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ads::RemoteSettings s = ads::parseRemoteSettings(c.text);
        EXPECT_EQ(s.ShowInternetPopup, c.internetPopup);
        EXPECT_EQ(s.ShowMediationOn2GB, c.mediation2GB);
        EXPECT_EQ(s.NextInterstitialDelay, c.delay);
    }
}

TEST(RemoteSettings, AreCachedInTheSavedSettingsAndACachedValueOutOfRangeReadsTheShippedOne) {
    testing::GameWorld g;
    const auto dir = std::filesystem::temp_directory_path() / "sprinkles_ads_remote";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ads::kSettingsFile) << "NextInterstitialDelay = 30\nShowInternetPopup = true\n";
    g.device().dataDir = dir.string();
    // Before any fetch the shipped 240 is read, not the parser's own default of 10.
    EXPECT_EQ(ads::cachedRemoteSettings(g.world).NextInterstitialDelay, 240);
    ads::fetchRemoteSettings(g.world);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(ads::cachedRemoteSettings(g.world).NextInterstitialDelay, 30);
    EXPECT_TRUE(ads::cachedRemoteSettings(g.world).ShowInternetPopup);
    // 100000 is past the 600 limit, so the saved value is ignored on reading and the shipped 240
    // comes back, not the 30 fetched earlier.
    g.world.prefs().setInt("AdsRemote.NextInterstitialDelay", 100000);
    EXPECT_EQ(ads::cachedRemoteSettings(g.world).NextInterstitialDelay, 240);
}

// The game ships its own answer (one full-screen card in four minutes, no popup asking for a
// connection); it holds from the first start, online or not, and the fetched "ad_settings.txt"
// overrides it value by value.
TEST(RemoteSettings, TheShippedAnswerHoldsFromTheFirstStartAndAFetchedOneOverridesItValueByValue) {
    const struct {
        const char* fetched;  // null: no file
        int delay;
        bool internetPopup;
    } cases[] = {
        {nullptr, 240, false},
        {"", 240, false},
        {"NextInterstitialDelay = 30\n", 30, false},
        {"ShowInternetPopup = true\n", 240, true},
        {"NextInterstitialDelay = 10\nShowInternetPopup = 1\n", 10, true},
        {"NextInterstitialDelay = soon\nShowInternetPopup = maybe\n", 240, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetched ? c.fetched : "(no file)");
        testing::GameWorld g;
        const auto dir = std::filesystem::temp_directory_path() / "sprinkles_ads_shipped";
        // A file left by an interrupted run would turn the no-file case into a fetched one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.fetched) std::ofstream(dir / ads::kSettingsFile) << c.fetched;
        g.device().dataDir = dir.string();
        g.enter("1_Shake_Making");
        auto& ads = g.world.create("AdsManager").addComponent<AdsManager>();
        g.world.step();
        // A fresh install before anything is fetched (offline, say): the shipped answer.
        EXPECT_EQ(ads.NextInterstitialDelay, 240);
        EXPECT_FALSE(ads::cachedRemoteSettings(g.world).ShowInternetPopup);
        ads.StartAdsLayer();
        // The fetch is the first start-up step, one second after the connection check, so 2 s are
        // enough.
        g.seconds(2);  // the layer has fetched
        EXPECT_EQ(ads.NextInterstitialDelay, c.delay);
        EXPECT_EQ(ads::cachedRemoteSettings(g.world).NextInterstitialDelay, c.delay);
        EXPECT_EQ(ads::cachedRemoteSettings(g.world).ShowInternetPopup, c.internetPopup);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace game
