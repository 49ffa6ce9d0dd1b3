// Play scripts of a Free or Book game's decoration and eating, run against the game's world with
// the mode the mode selection leaves (the runner cannot press that button here); screenshots
// land in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/services.hpp"
#include "engine/world.hpp"
#include "playscript/runner.hpp"
#include "render/renderer.hpp"
#include "scenes/catalogue.hpp"
#include "state/game_manager.hpp"

namespace game {
namespace {

enum class Mode { Free, Book };

// Runs one play script of this folder's scripts/ from the first scene of the build, with the
// mode set as the mode selection's button leaves it; returns what the runner printed.
void runScript(const std::string& name, Mode mode) {
    const std::filesystem::path file = std::filesystem::path(SPRINKLES_DONUT_SCRIPTS) / name;
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    play::PlayScript script;
    ASSERT_TRUE(script.parse(text.str()));

    eng::resetStatics();
    eng::World world;
    world.setDevice(std::make_unique<eng::HeadlessServices>());
    registerScenes(world);
    world.scenes().loadNow(world.scenes().nameAt(0));  // as a launch does
    world.step();
    // The mode selection's Free or Book button.
    GameManager::Instance()._G_Simple_Mode = mode == Mode::Free;
    GameManager::Instance()._G_Book_Mode = mode == Mode::Book;

    play::PlayScript::Options options;
    options.screenshotDir = SPRINKLES_DONUT_SHOTS;
    std::filesystem::create_directories(options.screenshotDir);
    options.screenshot = [](eng::World& w, const std::string& folder, const std::string& shot,
                            std::string& why) {
        return render::writeScreenshotIn(w, folder, shot, why, 1280, 720);
    };
    std::ostringstream out;
    const int status = script.run(world, options, out);
    EXPECT_EQ(status, play::kExitPassed) << out.str();
    EXPECT_EQ(script.failed(), 0);
}

TEST(DonutScripts, FreeGameDecoratesAndEatsTheDonut) {
    runScript("donut_free_decorate_and_eat.play", Mode::Free);
    for (const char* shot : {"donut_free_1_start.png", "donut_free_5_eating.png", "donut_free_7_end.png"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SPRINKLES_DONUT_SHOTS) / shot)) << shot;
}

TEST(DonutScripts, BitesGiveTheirFacesAndEatAgainGivesElevenSeconds) {
    runScript("donut_bites_faces.play", Mode::Free);
}

TEST(DonutScripts, BitesLookLikeBites) { runScript("donut_bites_look.play", Mode::Free); }

TEST(DonutScripts, BookFinishKeepsItsButtonAwayAndTakesOnlyBites) {
    runScript("donut_finish_mends.play", Mode::Book);
}

}  // namespace
}  // namespace game
