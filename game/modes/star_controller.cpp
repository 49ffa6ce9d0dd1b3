// The star popup.
#include "modes/star_controller.hpp"

#include <cmath>

#include "audio/sound_manager_own.hpp"
#include "economy/achievements.hpp"
#include "engine/animator.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "modes/book_checking_controller.hpp"
#include "modes/marks.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace stars {

// Runs the star popup: it turns the result of the current mode into one to three stars, shows them
// one by one, then brings in the next button and reports to the achievements. Free mode gives
// three stars, Order mode rates No_Count's marks_total, and Book mode rates the fill of a loading
// bar. run() picks the mode and waits for showStars before finish(), so the button arrives after
// the last star. The marks must be complete before the popup is enabled.
int forOrderTotal(float m) {
    if (m > 7) return 3;
    if (m > 4) return 2;
    return 1;
}

int forBookFill(float f) {
    // 0.7 itself earns three stars, while 0.4 itself earns only one.
    if (f >= 0.7f) return 3;
    if (f > 0.4f) return 2;
    return 1;
}

BookRating ratingForBookFill(float f) {
    // Built on the star count so that the rating and the stars cannot disagree.
    switch (forBookFill(f)) {
        case 3:
            return BookRating::Excellent;
        case 2:
            return BookRating::Good;
        default:
            return BookRating::Fair;
    }
}

// Puts the fill on a scale of ten with two decimals: 0.8333 becomes 8.33.
float bookReport(float f) { return std::round(f * 10 * 100) / 100; }

}  // namespace stars

float Star_Controller::bookFill(const eng::World& world) {
    const eng::GameObject* bar = world.find("front_Loading_bar");
    const auto* image = bar ? bar->getComponent<eng::Image>() : nullptr;
    // A missing bar or image counts as empty, which still gives one star.
    return image ? image->fillAmount() : 0;
}

void Star_Controller::onEnable() {
    // Enabling the popup again does not replay the stars or report twice.
    if (started_) return;
    started_ = true;
    startSequence(run());
}

void Star_Controller::onDisable() {
    // The rating object belongs to the book, so it is hidden here explicitly, unless it is already
    // being destroyed.
    if (eng::GameObject* r = rating_.get().get(); r && !r->destroying()) r->setActive(false);
}

eng::Task Star_Controller::run() {
    const GameManager& gm = GameManager::Instance();
    if (gm.inFreeMode()) {
        co_await showStars(3, nullptr);
        world().log().write("next_Btn_come");
        finish();
        report("BronzeFree", "SilverFree", "GoldFree", 10);
    }
    if (gm.inOrderMode()) {
        const No_Count* marks = No_Count::live();
        const float m = marks ? marks->marks_total : 0;
        co_await showStars(stars::forOrderTotal(m), nullptr);
        report("BronzeOrder", "SilverOrder", "GoldOrder", m);
        finish();
    }
    if (gm.inBookMode()) {
        const float f = bookFill(world());
        eng::GameObject* rating = nullptr;
        // An installed hook takes the place of the live book; with neither, the stars come without
        // a rating.
        if (stars::Hooks::bookRating) {
            rating = stars::Hooks::bookRating(stars::ratingForBookFill(f));
        } else if (const Book_Checking_Controller* book = Book_Checking_Controller::live()) {
            rating = book->ratingObject(bookResultOf(f));  // the book owns its three ratings
        }
        co_await showStars(stars::forBookFill(f), rating);
        report("BronzeMenu", "SilverMenu", "GoldMenu", stars::bookReport(f));
        finish();
    }
}

eng::Task Star_Controller::showStars(int n, eng::GameObject* rating) {
    // Three stars appear at about 1.2, 1.7 and 2.2 s, each with its sparkle 0.4 s later, so the
    // last sparkle comes after this sequence has ended.
    co_await eng::wait(1.2f);
    static const char* const kSparkles[] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < n && i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < Star.size())
            if (eng::GameObject* s = Star[at].get()) s->setActive(true);
        invoke(kSparkles[i], 0.4f);
        if (i == n - 1) say(n);
        // The rating waits for the last star, and rebind starts its animation from the beginning.
        if (i == n - 1 && rating) {
            rating_ = rating->ref();
            rating->setActive(true);
            if (auto* a = rating->getComponent<eng::Animator>()) {
                a->setEnabled(true);
                a->rebind();
            }
        }
        if (i + 1 < n) co_await eng::wait(0.5f);
    }
}

void Star_Controller::say(int stars) {
    for (std::size_t i = 0; i < Star_Words.size(); ++i) {
        eng::GameObject* words = Star_Words[i].get();
        if (!words) continue;
        // Two stars select entry 1; the other words are hidden.
        const bool these = static_cast<int>(i) == stars - 1;
        words->setActive(these);
        if (auto* voice = words->getComponent<eng::AudioSource>(); voice && these) voice->play();
    }
}

void Star_Controller::sparkle(std::size_t i) {
    if (i < StarParticle.size())
        if (eng::GameObject* p = StarParticle[i].get()) p->setActive(true);
}
// invoke takes only a method name, so each sparkle index needs its own method.
void Star_Controller::Star1() { sparkle(0); }
void Star_Controller::Star2() { sparkle(1); }
void Star_Controller::Star3() { sparkle(2); }

void Star_Controller::finish() {
    if (Next_Scene_Btn) world().tweens().localMove(Next_Scene_Btn, {0, 0, 0}, 1);
    if (eng::AudioSource* s = Celebration_s.get()) s->play();
    if (SoundManager_Own* sounds = SoundManager_Own::live()) {
        sounds->New_P_star_Side();
        sounds->New_P_star_Mid();
    }
}

void Star_Controller::report(const char* bronze, const char* silver, const char* gold, float value) {
    // The same value goes to all three tiers; no tier is chosen here.
    for (const char* name : {bronze, silver, gold}) {
        if (stars::Hooks::achievementAdd)
            stars::Hooks::achievementAdd(name, value);
        else
            AchievementUpdater::Report(world(), name, value);
    }
}

ENG_REGISTER_BEHAVIOUR(Star_Controller);

}  // namespace game
