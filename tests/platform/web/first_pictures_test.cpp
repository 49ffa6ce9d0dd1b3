// The page asks for the first scene's pictures while the game's program downloads (the page's
// preload list), so the privacy screen and the loading panel are drawn whole on their first frame: the
// list names exactly the pictures those first frames draw, each one an SVG of the game's art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "drawlist/drawlist.hpp"
#include "engine/prefs.hpp"
#include "fixture.hpp"

namespace {

namespace fs = std::filesystem;

std::set<std::string> preloadedPictures(const std::string& page) {
    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    static const std::regex link(R"re(\['sprites/([^'/]+)\.svg', 'image'\])re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

// The pictures the scene's first frames draw, for a first launch (the privacy screen) or a
// returning player's (the loading panel at once).
std::set<std::string> firstFramePictures(bool returning) {
    game::testing::GameWorld g;
    if (returning) g.world.prefs().setInt("PrivacyPolicy", 1);
    g.enter("SplashPopup");
    std::set<std::string> names;
    drawlist::DrawList frame;
    for (int f = 0; f < 3; ++f, g.world.step()) {
        drawlist::build(frame, g.world, 1280, 720, {}, [](std::string_view, double, double, eng::TextAlign) {
            return drawlist::TextExtent{};
        });
        for (const drawlist::Command& c : frame.commands) {
            if (const auto* s = std::get_if<drawlist::Sprite>(&c.item)) names.emplace(s->name);
            if (const auto* i = std::get_if<drawlist::Image>(&c.item); i && !i->sprite.empty())
                names.emplace(i->sprite);
        }
        for (const drawlist::Mask& m : frame.masks) names.emplace(m.name);
    }
    return names;
}

bool hasArt(const std::string& name) {
    for (const auto& e : fs::recursive_directory_iterator(SPRINKLES_ART_SPRITES))
        if (e.path().filename() == name + ".svg") return true;
    return false;
}

TEST(WebPage, PreloadsExactlyTheFirstScenesPictures) {
    std::set<std::string> shown = firstFramePictures(false);
    shown.merge(firstFramePictures(true));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(preloadedPictures(SPRINKLES_WEB_PAGE_HTML), shown);
    for (const std::string& name : shown)
        EXPECT_TRUE(hasArt(name)) << name << " has no SVG in the art folder";
}

}  // namespace
