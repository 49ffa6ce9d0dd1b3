/*
 * Chooses between two advertising networks for each request, spaces out full-screen ads and pays
 * rewards. Game calls arrive through the hook or directly, try the mediation network first for
 * banners and full-screen ads, and fall back on the direct one. Network events come back through
 * fromNetwork, which queues them on the world before they touch any state. A reward waits in
 * OnRewardComplete from the request until a network event pays it or another request clears it.
 * StartAdsLayer runs the timed start-up, in which the settings must be fetched before the
 * mediation network is considered.
 */
#include "ads/ads_manager.hpp"

#include <algorithm>
#include <cmath>

#include "ads/ad_settings.hpp"
#include "ads/house_ad_network.hpp"
#include "engine/services.hpp"
#include "state/state_hooks.hpp"

namespace game {

namespace {
// The loaders and menus reach the facade through their hook (state/state_hooks.hpp).
void callFacade(AdCall call) {
    // With no facade yet, or none left, the call is dropped, so menus and loaders need no check of
    // their own.
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    switch (call) {
        case AdCall::ShowBanner:
            ads->ShowBanner();
            break;
        case AdCall::HideBanner:
            ads->HideBanner();
            break;
        case AdCall::ShowMREC:
            ads->ShowMREC();
            break;
        case AdCall::HideMREC:
            ads->HideMREC();
            break;
        case AdCall::AfterloadingInterstitial:
            ads->ShowInterstitial("Afterloading");
            break;
        case AdCall::OpenRateUs:
            ads->OpenRateUs();
            break;
        case AdCall::OpenMoreGames:
            ads->OpenMoreGames();
            break;
        case AdCall::VisitPrivacyPolicy:
            ads->VisitPrivacyPolicy();
            break;
    }
}
// The constant exists for its initialiser: the comma expression installs the hook during static
// initialisation and then yields true.
[[maybe_unused]] const bool kFacadeHook = (StateHooks::ads = &callFacade, true);
}  // namespace

void AdsManager::awake() {
    if (!claimInstance()) {
        // The facade of the run already exists (a start-up scene entered again).
        world().destroy(&gameObject());
        // Leaving here keeps the duplicate from being kept across loads or building networks of
        // its own.
        return;
    }
    world().keepAcrossLoads(gameObject());
    ensureNetworks();
}

void AdsManager::start() {
    world().device().keepScreenOn(true);
    // The remote settings of the last run until this run's are fetched.
    NextInterstitialDelay = ads::cachedRemoteSettings(world()).NextInterstitialDelay;
}

void AdsManager::update() {
    // Networks get the realtime clock, while the ad timers are set from clock().time(). Do not
    // compare values from the two.
    const double now = world().clock().realtime();
    direct().tick(now);
    mediation().tick(now);
}

// --- networks --------------------------------------------------------------------------------------

void AdsManager::ensureNetworks() {
    // The token comes before the networks, because fromNetwork needs it to find the facade. Each
    // part is built only if absent, so repeated calls are cheap and keep networks that were
    // plugged in.
    if (!alive_.get()) alive_ = std::make_shared<AdsManager*>(this);
    if (!direct_.get()) {
        direct_ = std::make_unique<HouseAdNetwork>(world(), "Direct", ads::kDirectKey, ads::kDirectVideoKey);
        listen(*direct_.get(), false);
    }
    if (!mediation_.get()) {
        mediation_ = std::make_unique<HouseAdNetwork>(world(), "Mediation", ads::kMediationKey,
                                                      ads::kMediationVideoKey);
        listen(*mediation_.get(), true);
    }
}

// Builds the networks on demand, so it works even before awake. Do not hold the reference across
// setNetworks or setNetwork, which destroy the network they replace.
AdNetwork& AdsManager::direct() {
    ensureNetworks();
    return *direct_.get();
}

AdNetwork& AdsManager::mediation() {
    ensureNetworks();
    return *mediation_.get();
}

void AdsManager::setNetworks(std::unique_ptr<AdNetwork> direct, std::unique_ptr<AdNetwork> mediation) {
    direct_ = std::move(direct);
    mediation_ = std::move(mediation);
    // Fills in a house network for an argument that was null, so both pointers are set when listen
    // dereferences them.
    ensureNetworks();
    listen(*direct_.get(), false);
    listen(*mediation_.get(), true);
}

void AdsManager::setNetwork(std::unique_ptr<AdNetwork> direct) {
    direct_ = std::move(direct);
    ensureNetworks();
    listen(*direct_.get(), false);
}

// Defers the handler even when called on the main thread, so the caller's remaining steps finish
// first. The queued closure holds a weak reference: once the facade's token is freed, lock fails
// and the event is dropped.
void AdsManager::fromNetwork(std::function<void(AdsManager&)> handler) {
    // The facade may be gone by the time the main thread runs it.
    std::weak_ptr<AdsManager*> facade = alive_.get();
    world().post([facade, handler = std::move(handler)] {
        if (auto f = facade.lock(); f && *f) handler(**f);
    });
}

void AdsManager::listen(AdNetwork& network, bool isMediation) {
    AdNetworkEvents e;
    if (isMediation) {
        e.bannerLoaded = [this] {
            fromNetwork([](AdsManager& m) {
                m.direct().hideBanner();
                // The load may end long after the request, so the current BannerStatus decides: if
                // HideBanner came in between, the loaded banner stays hidden.
                if (m.BannerStatus)
                    m.mediation().showBanner();
                else
                    m.mediation().hideBanner();
            });
        };
        // The direct banner stands in when the mediation one fails, again only if the game still
        // wants a banner.
        e.bannerFailed = [this] {
            fromNetwork([](AdsManager& m) {
                m.mediation().hideBanner();
                if (m.BannerStatus)
                    m.direct().showBanner();
                else
                    m.direct().hideBanner();
            });
        };
    }
    // rewardClosed is left unset, so closing a video pays nothing by itself; only rewardEarned
    // does. A plain interstitial also reaches runPendingReward, where an empty event does nothing.
    e.interstitialClosed = [this] { fromNetwork([](AdsManager& m) { m.runPendingReward(); }); };
    e.rewardEarned = [this] { fromNetwork([](AdsManager& m) { m.runPendingReward(); }); };
    network.setEvents(std::move(e));
}

// --- ~AdsManager's alive token goes with the behaviour: RunState frees it.

// --- banners ---------------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
    BannerStatus = true;
    direct().setPositions(BannerPos, MrecPos);
    mediation().setPositions(BannerPos, MrecPos);
    AdNetwork& m = mediation();
    // Three cases: a loaded mediation banner shows at once; one not yet created is created, and
    // its load event picks the banner; one still loading, or a network not initialised, leaves the
    // direct banner up meanwhile.
    if (m.bannerExists() && m.bannerLoaded()) {
        m.showBanner();
        return;
    }
    if (!m.bannerExists() && m.initialised()) {
        m.createBanner();  // its load decides which banner shows
        return;
    }
    direct().showBanner();
}

void AdsManager::HideBanner() {
    BannerStatus = false;
    direct().hideBanner();
    mediation().hideBanner();
}

void AdsManager::ShowMREC() {
    MrecStatus = true;
    direct().setPositions(BannerPos, MrecPos);
    direct().showMrec();
}

void AdsManager::HideMREC() {
    MrecStatus = false;
    direct().hideMrec();
}

void AdsManager::HideAllBanners() {
    // The wishes are saved first because HideBanner and HideMREC clear them. Pair each call with
    // ResumeAllBanners: a second call in a row would record both as false.
    BannerWasActive = BannerStatus;
    MrecWasActive = MrecStatus;
    HideBanner();
    HideMREC();
}

void AdsManager::ResumeAllBanners() {
    if (BannerWasActive) ShowBanner();
    if (MrecWasActive) ShowMREC();
}

// --- full-screen ads -------------------------------------------------------------------------------

void AdsManager::paceTimers(double now) {
    NextInterstitialDelay = ads::cachedRemoteSettings(world()).NextInterstitialDelay;  // read when used
    AppOpenTimer = static_cast<float>(now + NextAppOpenDelay);
    InterstitialTimer = static_cast<float>(now + NextInterstitialDelay);
}

// Checks neither readiness nor pacing; the caller must have done that and set lastPlacement.
void AdsManager::interstitialSteps(double now) {
    paceTimers(now);
    ++interstitialsShown;
    if (mediation().isInterstitialReady())
        mediation().showInterstitial(lastPlacement);
    else
        direct().showInterstitial(lastPlacement);
    // When it closes, the network's event runs the pending reward (listen).
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    lastPlacement = placement;
    ++interstitialRequests;
    // Closing any interstitial runs the pending reward, so one left from an earlier request must
    // go first or this ad would pay it. It is cleared even if nothing shows.
    OnRewardComplete.get().removeAllListeners();
    const double now = world().clock().time();
    const bool ready = mediation().isInterstitialReady() || direct().isInterstitialReady();
    // The game never waits for an advertisement: nothing ready or too soon means nothing shows.
    if (!ready || !(now > InterstitialTimer)) return;
    interstitialSteps(now);
}

void AdsManager::ShowRewarded(std::function<void()> reward, const std::string& placement,
                              std::function<void()> failed) {
    if (!ads::internetReachable(world())) {
        ads::showToast(world(), "Sorry, No Internet Connection!", true);
        return;
    }
    const double now = world().clock().time();
    // A video on either network is preferred to an interstitial on either.
    const bool video = mediation().isRewardedReady() || direct().isRewardedReady();
    const bool interstitial = mediation().isInterstitialReady() || direct().isInterstitialReady();
    if (!video && !interstitial) {
        // Nothing can be shown: say so at once rather than leave a reward pending for ever.
        world().log().write("No reward video or interstitial is ready for \"" + placement + "\"");
        OnRewardComplete.get().removeAllListeners();
        if (failed) failed();
        return;
    }
    // Clearing before adding leaves one reward pending at most, so an abandoned earlier request is
    // not paid along with this one.
    OnRewardComplete.get().removeAllListeners();
    if (reward) OnRewardComplete.get().addListener(*this, std::move(reward));
    lastPlacement = placement;
    if (video) {
        // A video also starts the quiet period, so an ordinary interstitial cannot follow straight
        // after it.
        paceTimers(now);
        ++rewardedShown;
        if (mediation().isRewardedReady())
            mediation().showRewarded(placement);
        else
            direct().showRewarded(placement);
        return;
    }
    // The fallback: an interstitial that carries the reward, paid when it closes.
    InterstitialTimer = 0;
    // This path skips the pacing test in ShowInterstitial, so the fallback can show during a quiet
    // period, and it then starts a new one.
    interstitialSteps(now);
}

void AdsManager::runPendingReward() {
    // Taken out first: the reward may ask for another advertisement.
    eng::Event reward = std::move(OnRewardComplete.get());
    // The member is emptied before the invoke, so a reward requested from inside the callback
    // survives, and a second event for the same ad finds nothing to pay.
    OnRewardComplete.get().removeAllListeners();
    reward.invoke();
}

void AdsManager::OnAppForeground() {
    fromNetwork([](AdsManager& m) { m.showAppOpen(); });
}

void AdsManager::showAppOpen() {
    // A children's game shows no app-open advertisement at all.
    if (IsForFamily) return;
    const double now = world().clock().time();
    // Unlike interstitials, an app-open ad is allowed at exactly the timer's value.
    if (now < AppOpenTimer) return;
    AppOpenTimer = static_cast<float>(now + NextAppOpenDelay);
    HideAllBanners();
    // The house networks have no app-open card: it closes at once.
    ResumeAllBanners();
}

// --- addresses -------------------------------------------------------------------------------------

void AdsManager::VisitPrivacyPolicy() {
    // Pushes app-open ads back, so coming back from the browser within NextAppOpenDelay seconds
    // does not trigger one.
    AppOpenTimer = static_cast<float>(world().clock().time() + NextAppOpenDelay);
    if (PrivacyPolicy.empty()) {
        ads::showToast(world(), "PrivacyPolicy is missing!", false);
        return;
    }
    openAddress(PrivacyPolicy);
}

std::string AdsManager::RateUsLink() {
    return std::string(kStoreAppDetails) + world().device().applicationId();
}

void AdsManager::OpenRateUs() {
    AppOpenTimer = static_cast<float>(world().clock().time() + NextAppOpenDelay);
    openAddress(RateUsLink());
}

void AdsManager::OpenMoreGames() {
    AppOpenTimer = static_cast<float>(world().clock().time() + NextAppOpenDelay);
    openAddress(MoreGames);
}

// --- start-up of the advertising layer ------------------------------------------------------------

void AdsManager::StartAdsLayer() {
    if (starting_) return;  // once a run
    // Set before the sequence starts and not reset here, so entering the start-up scene again
    // cannot run it twice.
    starting_ = true;
    startSequence(startUp());
}

void AdsManager::gatherConsent() {
    // The house networks personalise nothing; a child-directed app needs no consent form.
    ConsentStatus = IsForFamily ? "NotRequired" : "Obtained";
    world().log().write(std::string("Consent gathered (child-directed: ") + (IsForFamily ? "yes" : "no") +
                        ", test mode: " + (TestAds ? "on" : "off") + ")");
}

void AdsManager::initialiseMediationIfAllowed() {
    const float gb = world().device().memoryGB();
    // Rounds up to a tenth; the small subtraction stops float noise from adding a step. A reading
    // of 1.95 becomes 2.0 and needs ShowMediationOn2GB, while 2.01 becomes 2.1 and passes
    // outright. A negative reading stays -1 and fails both tests.
    RamSize = gb < 0 ? -1.0f : std::ceil(gb * 10.0f - 1e-4f) / 10.0f;
    const bool allowed =
        RamSize > 2.0f || (RamSize >= 1.0f && ads::cachedRemoteSettings(world()).ShowMediationOn2GB);
    if (allowed) {
        mediation().initialise();
        world().log().write("Mediation network initialised");
    } else {
        world().log().write("Mediation network skipped on a device with little memory");
    }
}

eng::Task AdsManager::startUp() {
    gatherConsent();
    // Polls every five seconds of real time, so a connection that returns between polls is noticed
    // at the next one.
    while (!ads::internetReachable(world())) {
        co_await eng::waitRealtime(5);
        if (ConsentStatus == "Required" || ConsentStatus == "Unknown") gatherConsent();
    }
    co_await eng::waitRealtime(1);
    // Must come before initialiseMediationIfAllowed, which reads ShowMediationOn2GB from the cache
    // this call writes.
    NextInterstitialDelay = ads::fetchRemoteSettings(world()).NextInterstitialDelay;
    startUpStep = 1;
    co_await eng::waitRealtime(1);
    direct().initialise();
    world().log().write("Direct network initialised");
    startUpStep = 2;
    co_await eng::waitRealtime(1);
    world().log().write("Analytics initialised");
    startUpStep = 3;
    co_await eng::waitRealtime(1);
    initialiseMediationIfAllowed();
    startUpStep = 4;
    co_await eng::waitRealtime(1);
    const float gb = world().device().memoryGB();
    // Reported in whole gigabytes from 0 to 8: 3.6 gives "4GB", 12 gives "8GB" and a negative
    // reading gives "0GB".
    const int whole = std::clamp(static_cast<int>(std::ceil(gb - 1e-4f)), 0, 8);
    MemoryReport = std::to_string(whole) + "GB";
    world().log().write("Analytics: memory " + MemoryReport);
    world().log().write("Analytics: consent " + ConsentStatus);
    startUpStep = 5;
}

void AdsManager::openAddress(const std::string& address) {
    // Only web pages leave the game; a mistyped or other kind of address opens nothing.
    if (address.starts_with("https://") || address.starts_with("http://")) world().device().openUrl(address);
}

ENG_REGISTER_BEHAVIOUR(AdsManager);

}  // namespace game
