/*
 * Simulates an ad back end with cards drawn from the game's own artwork, and raises the matching
 * ad events. After initialise starts the load clock, readiness comes from a saved setting. A
 * banner goes from createBanner through tick until it is loaded or failed; a full-screen ad goes
 * from a readiness check to showCard, which pauses the game and builds the card. HouseAdCard then
 * counts real time and reports through a weak pointer to videoWatched and cardClosed, which
 * resumes the game. Objects are found again by name, so building and lookup must use the same
 * strings.
 */
#include "ads/house_ad_network.hpp"

#include <array>

#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"

namespace game {

namespace {

// Both pointers refer to string literals, so an entry owns nothing and can be held by reference
// for the whole run.
struct HouseAd {
    const char* sprite;
    const char* title;
};
// The game's own treats and modes, shown in turn.
constexpr std::array kHouseAds = {
    HouseAd{"ad_card_milkshake", "Blend a Milkshake!"},  HouseAd{"ad_card_glaze_donut", "Glaze a Donut!"},
    HouseAd{"ad_card_book_mode", "Cook from the Book!"}, HouseAd{"ad_card_order_mode", "Take an Order!"},
    HouseAd{"ad_card_donut", "Make a Donut!"},
};

constexpr eng::Color kPlum{0.29f, 0.15f, 0.27f, 1};
constexpr eng::Color kCream{1.0f, 0.96f, 0.88f, 1};

// The base of the small builders below: picture and label call it with a centre anchor, so their
// positions are offsets from the middle of the parent.
eng::GameObject& element(eng::World& w, const char* name, eng::GameObject& parent, eng::Vec2 anchor,
                         eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& o = w.create(name, &parent);
    o.addComponent<eng::RectTransform>(anchor, size);
    o.setLocalPosition({position.x, position.y, 0});
    return o;
}

eng::Image& picture(eng::World& w, const char* name, eng::GameObject& parent, eng::Vec2 position,
                    eng::Vec2 size, std::string sprite, eng::Color color = {}) {
    auto& img =
        element(w, name, parent, {0.5f, 0.5f}, position, size).addComponent<eng::Image>(std::move(sprite));
    img.color = color;
    return img;
}

eng::Text& label(eng::World& w, const char* name, eng::GameObject& parent, eng::Vec2 position, eng::Vec2 size,
                 std::string content, float fontSize, eng::Color color = kPlum) {
    auto& t = element(w, name, parent, {0.5f, 0.5f}, position, size)
                  .addComponent<eng::Text>(std::move(content), fontSize);
    t.color = color;
    return t;
}

// The "Ad" mark every house ad carries.
void badge(eng::World& w, eng::GameObject& parent, eng::Vec2 position, float height) {
    // The width follows the height, so one number sizes the whole mark: a height of 44 gives a
    // pill about 86 wide with text of about 25.5.
    eng::Image& pill = picture(w, "HouseAd_Badge", parent, position, {height * 1.96f, height}, "ad_badge");
    // The text is a child of the pill, so offset 0, 0 centres it and it moves and hides with the
    // pill.
    label(w, "HouseAd_BadgeText", pill.gameObject(), {0, 0}, {height * 1.96f, height}, "Ad", height * 0.58f,
          {1, 1, 1, 1});
}

}  // namespace

// Nothing loads or shows until initialise is called. self_ holds this object's address for the
// cards to watch, which is why the network can't be copied.
HouseAdNetwork::HouseAdNetwork(eng::World& world, std::string name, std::string readinessKey,
                               std::string videoKey)
    : world_(world),
      name_(std::move(name)),
      key_(std::move(readinessKey)),
      videoKey_(std::move(videoKey)),
      self_(std::make_shared<HouseAdNetwork*>(this)) {}

// A card can outlive its network. Clearing the shared address makes the card's check fail, so a
// late close or reward calls nothing.
HouseAdNetwork::~HouseAdNetwork() { *self_ = nullptr; }

void HouseAdNetwork::initialise() {
    initialised_ = true;
    // Slow ads count their 8 s from here until the first card closes.
    loadStarted_ = world_.clock().realtime();
}

// Only a banner that is loading needs ticking; full-screen ads work out their readiness when
// asked. The setting is read on each tick, so a change during the load counts at once. The new
// state is stored before the event is raised, so a handler that asks bannerLoaded gets the new
// answer.
void HouseAdNetwork::tick(double realtime) {
    if (bannerState_ != BannerState::Loading) return;
    switch (ads::readiness(world_, key_)) {
        case ads::Readiness::Ready:
            bannerState_ = BannerState::Loaded;
            raise(events_.bannerLoaded);
            break;
        case ads::Readiness::Slow:
            // A slow banner created at real time 10 loads on the first tick at 18 or later.
            if (realtime - bannerLoadStarted_ >= kSlowLoadSeconds) {
                bannerState_ = BannerState::Loaded;
                raise(events_.bannerLoaded);
            }
            break;
        case ads::Readiness::Empty:
        case ads::Readiness::Failing:
            bannerState_ = BannerState::Failed;
            world_.log().write("HouseAds " + name_ + ": the banner failed to load");
            raise(events_.bannerFailed);
            break;
    }
}

eng::GameObject& HouseAdNetwork::adsCanvas(bool fullScreen) {
    // Banners sit above the game's popups; full-screen cards above everything, banners included.
    const char* name = fullScreen ? "HouseAdsCanvas" : "HouseAdsBannerCanvas";
    // Neither canvas name contains the network's name, so both networks draw on the same pair. The
    // lookup includes inactive objects, so a hidden canvas is reused and not built twice.
    if (eng::GameObject* c = world_.findIncludingInactive(name)) return *c;
    eng::GameObject& c = world_.create(name);
    c.addComponent<eng::Canvas>().sortingOrder = fullScreen ? 5000 : 3000;
    world_.keepAcrossLoads(c);
    return c;
}

// --- banners ---------------------------------------------------------------------------------------

void HouseAdNetwork::createBanner() {
    // A banner is created once: a second call, or one made before initialise, changes nothing.
    if (!initialised_ || bannerState_ != BannerState::None) return;
    bannerState_ = BannerState::Loading;
    bannerLoadStarted_ = world_.clock().realtime();
}

// With create false this only looks, so hiding a banner never builds one. With create true the
// result is never null, which showBanner relies on.
eng::GameObject* HouseAdNetwork::bannerObject(bool create) {
    const std::string objectName = "HouseAd_Banner_" + name_;
    if (eng::GameObject* b = world_.findIncludingInactive(objectName)) return b;
    if (!create) return nullptr;
    eng::GameObject& canvas = adsCanvas(false);
    eng::GameObject& strip = world_.create(objectName, &canvas);
    strip.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.0f}, eng::Vec2{728, 96});
    // The strip is 96 high and placed by its middle, so 52 leaves a gap of 4 units below it.
    strip.setLocalPosition({0, 52, 0});
    strip.addComponent<eng::Image>().color = kCream;
    // The direct network's banner shows the book card, any other name the milkshake card. The
    // choice is made once, when the strip is built.
    const HouseAd& ad = kHouseAds[static_cast<std::size_t>(name_ == "Direct" ? 2 : 0)];
    picture(world_, "HouseAd_BannerPicture", strip, {-290, 0}, {130, 81}, ad.sprite);
    label(world_, "HouseAd_BannerTitle", strip, {10, 0}, {420, 60}, ad.title, 36);
    badge(world_, strip, {310, 0}, 44);
    return &strip;
}

void HouseAdNetwork::showBanner() {
    bool fill = false;
    // The mediation banner must have been created and ticked to Loaded first. The other network
    // skips those steps and reads its readiness here, with a slow load timed from loadStarted_.
    if (name_ == "Mediation") {
        fill = bannerLoaded();
    } else if (initialised_) {
        // The direct network fills its banner when it has ads at all.
        const ads::Readiness r = ads::readiness(world_, key_);
        fill = r == ads::Readiness::Ready ||
               (r == ads::Readiness::Slow && world_.clock().realtime() - loadStarted_ >= kSlowLoadSeconds);
    }
    // Without a fill nothing is touched, so a strip that is already up stays as it was.
    if (!fill) return;
    eng::GameObject* strip = bannerObject(true);
    const bool top = bannerPos_ == BannerPosition::Top;
    // Anchor and offset are set on each show, because setPositions only stores the choice and the
    // strip may have been built for the other edge.
    if (auto* rect = strip->getComponent<eng::RectTransform>()) rect->anchor = {0.5f, top ? 1.0f : 0.0f};
    strip->setLocalPosition({0, top ? -52.0f : 52.0f, 0});
    strip->setActive(true);
}

void HouseAdNetwork::hideBanner() {
    if (eng::GameObject* b = bannerObject(false)) b->setActive(false);
}

void HouseAdNetwork::showMrec() {
    // Only Ready fills the box; a slow network doesn't show it, however long it has waited.
    if (!initialised_ || ads::readiness(world_, key_) != ads::Readiness::Ready) return;
    eng::GameObject* box = world_.findIncludingInactive("HouseAd_Mrec");
    if (!box) {
        box = &world_.create("HouseAd_Mrec", &adsCanvas(false));
        box->addComponent<eng::RectTransform>(eng::Vec2{0, 0}, eng::Vec2{300, 250});
        box->setLocalPosition({170, 145, 0});
        box->addComponent<eng::Image>().color = kCream;
        const HouseAd& ad = kHouseAds[1];
        picture(world_, "HouseAd_MrecPicture", *box, {0, 22}, {256, 160}, ad.sprite);
        label(world_, "HouseAd_MrecTitle", *box, {0, -88}, {280, 44}, ad.title, 30);
        badge(world_, *box, {-108, 100}, 34);
    }
    // The corner it sits in, 20 units in from the edges (the box is 300 x 250).
    eng::Vec2 anchor{0, 0};
    // Half the width plus the margin is 150 + 20 = 170, half the height plus the margin 125 + 20 =
    // 145. The sign turns negative at the right and top edges so that the box moves inwards.
    eng::Vec2 at{170, 145};
    switch (mrecPos_) {
        case MrecPosition::TopLeft:
            anchor = {0, 1};
            at = {170, -145};
            break;
        case MrecPosition::TopRight:
            anchor = {1, 1};
            at = {-170, -145};
            break;
        case MrecPosition::BottomLeft:
            break;
        case MrecPosition::BottomRight:
            anchor = {1, 0};
            at = {-170, 145};
            break;
        case MrecPosition::Centre:
            anchor = {0.5f, 0.5f};
            at = {0, 0};
            break;
    }
    if (auto* rect = box->getComponent<eng::RectTransform>()) rect->anchor = anchor;
    box->setLocalPosition({at.x, at.y, 0});
    box->setActive(true);
}

void HouseAdNetwork::hideMrec() {
    if (eng::GameObject* box = world_.findIncludingInactive("HouseAd_Mrec")) box->setActive(false);
}

// --- full-screen cards -----------------------------------------------------------------------------

bool HouseAdNetwork::fullScreenReady(const std::string& key) {
    // One card at a time for each network: until cardClosed clears the flag, both kinds of
    // full-screen ad report not ready.
    if (!initialised_ || cardUp_) return false;
    switch (ads::readiness(world_, key)) {
        case ads::Readiness::Ready:
            return true;
        case ads::Readiness::Slow:
            // cardClosed restarts this clock, so a slow network whose card closes at 100 is ready
            // again at 108.
            return world_.clock().realtime() - loadStarted_ >= kSlowLoadSeconds;
        case ads::Readiness::Empty:
        case ads::Readiness::Failing:
            return false;
    }
    return false;
}

bool HouseAdNetwork::isInterstitialReady() { return fullScreenReady(key_); }
bool HouseAdNetwork::isRewardedReady() {
    // Reward videos follow their own setting once it has been saved, and until then share the
    // network's.
    return fullScreenReady(world_.prefs().hasKey(videoKey_) ? videoKey_ : key_);
}

void HouseAdNetwork::showInterstitial(const std::string& placement) {
    // Readiness is checked again here, so a call made too early shows no card and raises no event.
    if (isInterstitialReady()) showCard(false, placement);
}

void HouseAdNetwork::showRewarded(const std::string& placement) {
    if (isRewardedReady()) showCard(true, placement);
}

void HouseAdNetwork::pauseGame() {
    // As a phone pauses an app under a full-screen advertisement: game time stands still, the
    // sound holds and no voice-over starts until the card closes.
    paused_ = true;
    // Both values must be read before they are overwritten. If the game was already at time scale
    // 0, closing the card leaves it at 0.
    resumeTimeScale_ = world_.clock().timeScale();
    resumeListenerPaused_ = world_.audio().listenerPaused;
    world_.clock().setTimeScale(0);
    world_.audio().listenerPaused = true;
    world_.log().write("HouseAds " + name_ + ": the game pauses under the card");
}

void HouseAdNetwork::resumeGame() {
    // Without a matching pause the stored values are defaults or left from an earlier card, and
    // must not be applied.
    if (!paused_) return;
    paused_ = false;
    world_.clock().setTimeScale(resumeTimeScale_);
    world_.audio().listenerPaused = resumeListenerPaused_;
    world_.log().write("HouseAds " + name_ + ": the game goes on");
}

void HouseAdNetwork::showCard(bool rewardVideo, const std::string& placement) {
    eng::World& w = world_;
    cardUp_ = true;
    pauseGame();
    // The counter moves on after its value is used, so the first card shows entry 0, the fifth
    // entry 4 and the sixth entry 0 again. Interstitials and reward videos share it.
    const HouseAd& ad = kHouseAds[static_cast<std::size_t>(cardsShown_++) % kHouseAds.size()];
    eng::GameObject& canvas = adsCanvas(true);

    // The dimmed backdrop takes every press, so nothing under the card can be reached.
    eng::GameObject& card = element(w, rewardVideo ? "HouseAd_RewardVideo" : "HouseAd_Interstitial", canvas,
                                    {0.5f, 0.5f}, {0, 0}, {1800, 1200});
    card.addComponent<eng::Image>().color = {0.18f, 0.09f, 0.2f, 0.8f};
    card.addComponent<eng::Button>();

    picture(w, "HouseAd_Panel", card, {0, -24}, {880, 580}, "panel_popup");
    eng::Image& header = picture(w, "HouseAd_Header", card, {0, 252}, {520, 128}, "panel_header");
    label(w, "HouseAd_HeaderText", header.gameObject(), {0, 8}, {480, 72},
          rewardVideo ? "Watch for a reward!" : "Something yummy!", 38, {1, 1, 1, 1});
    badge(w, card, {-335, 190}, 60);
    picture(w, "HouseAd_Picture", card, {0, 30}, {448, 280}, ad.sprite);
    label(w, "HouseAd_Title", card, {0, -150}, {720, 64}, ad.title, 50);
    label(w, "HouseAd_Note", card, {0, rewardVideo ? -258.0f : -210.0f}, {720, 40},
          rewardVideo ? "Watch to the end to get your reward" : "More fun inside Sprinkles", 28);

    // The countdown, then the close button in the same place.
    eng::Image& ring = picture(w, "HouseAd_CountdownRing", card, {345, 190}, {92, 92}, "ad_countdown_ring");
    // The starting text matches kCloseAfter; HouseAdCard::update finds this object by name and
    // rewrites it.
    label(w, "HouseAd_Countdown", ring.gameObject(), {0, 0}, {92, 92}, "5", 44);
    eng::GameObject& close = element(w, "HouseAd_Close", card, {0.5f, 0.5f}, {345, 190}, {100, 100});
    close.addComponent<eng::Image>("btn_close");
    auto& behaviour = card.addComponent<HouseAdCard>();
    close.addComponent<eng::Button>().bind<&HouseAdCard::Close>(card.ref());
    // Hidden until the countdown ends. The back key also tests this active state, so it can't
    // close the card any earlier.
    close.setActive(false);

    if (rewardVideo) {
        picture(w, "HouseAd_ProgressFrame", card, {0, -208}, {560, 44}, "loading_bar_frame");
        eng::Image& bar = picture(w, "HouseAd_Progress", card, {0, -208}, {540, 30}, "loading_bar_fill",
                                  {1.0f, 0.55f, 0.75f, 1});
        bar.fillMethod = eng::FillMethod::Horizontal;
        bar.setFillAmount(0);
    }

    behaviour.rewardVideo = rewardVideo;
    behaviour.network = name_;
    behaviour.placement = placement;
    // A weak pointer, so an open card doesn't keep the network's shared address alive.
    behaviour.owner = std::weak_ptr<HouseAdNetwork*>(self_);
    world_.log().write("HouseAds " + name_ + ": showing " +
                       (rewardVideo ? "a reward video" : "an interstitial") + " for \"" + placement + "\"");
}

// Raised while the card is still up, so the reward event comes before the closed event of the same
// video.
void HouseAdNetwork::videoWatched() { raise(events_.rewardEarned); }

// The state is settled before the event goes out: a handler finds the game running again, no card
// up and the next load already started.
void HouseAdNetwork::cardClosed(bool rewardVideo) {
    cardUp_ = false;
    resumeGame();
    loadStarted_ = world_.clock().realtime();  // the next ad loads from now
    raise(rewardVideo ? events_.rewardClosed : events_.interstitialClosed);
}

// --- card ------------------------------------------------------------------------------------------

void HouseAdCard::update() {
    if (closed_) return;
    // The back key closes the card once its close button shows, as on a phone.
    if (eng::GameObject* close = gameObject().findChild("HouseAd_Close");
        close && close->activeSelf() && world().input().backPressedThisFrame()) {
        Close();
        return;
    }
    // Unscaled time is needed because the card itself has set the time scale to 0; scaled time
    // would never reach the close button.
    elapsed += world().clock().unscaledDeltaTime();
    eng::GameObject& self = gameObject();
    auto child = [&self](const char* n) { return self.findChild(n); };
    const float left = kCloseAfter - elapsed;
    if (eng::GameObject* ring = child("HouseAd_CountdownRing")) {
        if (left > 0) {
            if (eng::GameObject* digits = ring->findChild("HouseAd_Countdown"))
                if (auto* t = digits->getComponent<eng::Text>())
                    t->text = std::to_string(static_cast<int>(left + 0.999f));
        } else {
            ring->setActive(false);
        }
    }
    if (left <= 0)
        if (eng::GameObject* close = child("HouseAd_Close"); close && !close->activeSelf())
            close->setActive(true);
    // The close button comes at 5 s but the video ends at 8 s, so a card closed in between raises
    // the closed event without the reward.
    if (rewardVideo) {
        if (eng::GameObject* bar = child("HouseAd_Progress"))
            if (auto* img = bar->getComponent<eng::Image>()) img->setFillAmount(elapsed / kVideoLength);
        if (!watched && elapsed >= kVideoLength) {
            // Set before the call so that later frames can't report the same reward again.
            watched = true;
            if (auto net = owner.get().lock(); net && *net) (*net)->videoWatched();
        }
    }
}

void HouseAdCard::Close() {
    // The button and the back key both lead here; the flag makes the network hear of one close
    // only.
    if (closed_) return;
    closed_ = true;
    world().destroy(&gameObject());
    if (auto net = owner.get().lock(); net && *net) (*net)->cardClosed(rewardVideo);
}

ENG_REGISTER_BEHAVIOUR(HouseAdCard);

}  // namespace game
