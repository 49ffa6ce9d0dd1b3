// The cross-promotion panel against a real HTTP client and a small local server: what a launch
// downloads, keeps, shows and refuses. Every case lists the data folder before and after: only the
// cache folder may change, and a refused download changes nothing at all.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "ads/ad_settings.hpp"
#include "engine/prefs.hpp"
#include "engine/services.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "fixture.hpp"
#include "local_http_server.hpp"
#include "net/curl_http.hpp"
#include "promo/descriptor.hpp"
#include "promo/png_check.hpp"
#include "promo/promo_cache.hpp"
#include "promo/self_cross_promotion_handler.hpp"
#include "render/sprites.hpp"

namespace fs = std::filesystem;
using testsupport::LocalHttpServer;
using testsupport::Route;

namespace {

// PromoWorld sets this as the device's appId, so a descriptor entry carrying it is the game
// advertising itself. Such an entry is expected to be left out of the kept list and takes no icon
// number.
constexpr const char* kOwnId = "com.sprinkles.kitchen";

// Cairo's write callback. The closure is the std::string being filled, and the bytes are appended
// because cairo may hand over one picture in several calls. Any status but success would make
// cairo stop writing.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG of one colour.
std::string png(int w, int h, double r = 0.9, double g = 0.4, double b = 0.6) {
    // Width and height are in pixels, which lets the cases below ask for a picture just inside or
    // just past a size limit. The surface must outlive the context, since it is written out after
    // the context is destroyed.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, appendBytes, &out);
    cairo_surface_destroy(s);
    return out;
}

// The three values go into the JSON unescaped, so a quote or backslash in one of them would break
// the document. An "@" in the icon address stays as it is until fill() replaces it with the
// server's address.
std::string entry(const std::string& title, const std::string& icon, const std::string& id) {
    return "{\"AppTitle\":\"" + title + "\",\"IconUrl\":\"" + icon + "\",\"Id\":\"" + id + "\"}";
}

// Each entry is pasted in as raw JSON text, so a case can mix entry() results with a hand-written
// object, such as one whose title is a number. An empty vector gives a valid document with an
// empty list.
std::string descriptor(int version, const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return "{\"Version\":" + std::to_string(version) + ",\"AppsList-Android\":[" + list + "]}";
}

// Every file under a folder with its bytes, by path relative to it.
std::map<std::string, std::string> listing(const fs::path& dir) {
    // The map keeps its paths sorted, which makes two listings comparable with == and gives the
    // file names a fixed order.
    std::map<std::string, std::string> out;
    // The directory iterator would throw on a missing folder, so that case counts as an empty one.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Folders are not recorded, so creating an empty one does not count as a change. Only
        // files and their bytes do.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[fs::relative(e.path(), dir).string()] = bytes.str();
    }
    return out;
}

// Collects new and altered paths first, then the deleted ones. A path lands in just one of the
// loops, so it appears at most once. For example, {a:1, b:1} becoming {b:2, c:1} gives b, c, a.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : after)
        if (!before.count(path) || before.at(path) != bytes) out.push_back(path);
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) out.push_back(path);
    return out;
}

// A game world with its own data folder, a real HTTP client limited to this machine, and the promo
// panel's objects. Call seedCache() before buildPanel() and the first frame, so that the handler
// finds the cache when it starts.
struct PromoWorld : game::testing::GameWorld {
    fs::path data;
    game::SelfCrossPromotionHandler* handler = nullptr;
    eng::GameObject* window = nullptr;
    eng::GameObject* image = nullptr;
    eng::GameObject* play = nullptr;

    explicit PromoWorld(const std::string& name) {
        data = fs::path(::testing::TempDir()) / ("promo_" + name);
        // Wiping the folder keeps files of an earlier run out of the listings. It also lets
        // ShowAdsOffDoesNothing reuse one name for each of its rounds.
        fs::remove_all(data);
        fs::create_directories(data);
        device().dataDir = data.string();
        device().appId = kOwnId;
        // The panel does nothing unless this setting is 1, so it is switched on here for every
        // case. ShowAdsOffDoesNothing overrides it.
        world.prefs().setInt(game::ads::kShowAdsKey, 1);
        // The 2 s total has to stay well under the 8 s of runUntilLogged(), or the cases that wait
        // for a time-out would give up before the client reports it. loopbackOnly keeps a test
        // from reaching another machine.
        world.setHttp(std::make_unique<net::CurlHttp>(
            net::CurlLimits{.connectSeconds = 2, .totalSeconds = 2, .loopbackOnly = true}));
        // Plugs the desktop's picture decoder into the promo code. An empty optional means the
        // bytes do not decode; otherwise the size read from the picture is handed back for the
        // limit check.
        game::promo::hooks().pngDecoder =
            [](const std::string& bytes) -> std::optional<game::promo::PngSize> {
            game::promo::PngSize size;
            if (!render::decodesAsPng(bytes, size.width, size.height)) return std::nullopt;
            return size;
        };
        // The override lives outside this world, so it is cleared here and again in the
        // destructor. Otherwise an address set elsewhere could outlast its test and take the place
        // of configFileUrl.
        game::promo::descriptorUrlOverride().reset();
    }
    ~PromoWorld() { game::promo::descriptorUrlOverride().reset(); }

    // The panel as the main menu lays it out, in a world of its own.
    void buildPanel(const std::string& url) {
        window = &world.create("PromoWindow");
        window->addComponent<eng::Image>("panel_popup");
        // The window starts hidden, so finding it active later proves that the handler opened it.
        window->setActive(false);
        image = &world.create("PromoImage", window);
        image->addComponent<eng::Image>();
        play = &world.create("PlayBtn", window);
        play->addComponent<eng::Button>();
        eng::GameObject& ok = world.create("OkBtn", window);
        ok.addComponent<eng::Button>();
        eng::GameObject& holder = world.create("SelfCrossPromotion");
        // The component is added first and its fields are filled in afterwards, so all of them
        // must be set before the caller runs the first world.step().
        handler = &holder.addComponent<game::SelfCrossPromotionHandler>();
        // The tests follow the handler by its log lines: runUntilLogged() waits for one, and the
        // assertions read others.
        handler->logOn = true;
        handler->configFileUrl = url;
        handler->PromoWindow = window;
        handler->PromoImage = image;
        handler->PlayBtn = play;
        handler->OkBtn = &ok;
    }

    // Writes the descriptor text unchecked, so a torn document can be planted too. The icons are
    // numbered from 0, and their red differs (0, 0.1, 0.2), so no two of three have the same
    // bytes. Each temporary stream closes at the end of its statement, which puts the file on disk
    // before a listing is taken.
    void seedCache(const std::string& text, int icons) {
        fs::create_directories(data / "promo");
        std::ofstream(data / "promo" / "SelfCrossPromo.json", std::ios::binary) << text;
        for (int i = 0; i < icons; ++i)
            std::ofstream(data / "promo" / ("SelfCrossPromo_" + std::to_string(i) + ".png"), std::ios::binary)
                << png(32, 32, 0.1 * i, 0.5, 0.5);
    }

    // Frames, with real time passing for the downloads, until the log holds `line` (and a few
    // frames more) or 8 s have gone.
    bool runUntilLogged(const std::string& line) {
        // The steady clock is used because a change of the system time must not shorten or stretch
        // the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < end) {
            world.step();
            if (world.log().contains(line)) {
                // Thirty more frames, at least 60 ms, give anything that follows the awaited line
                // time to happen: further messages, files written late, a card wrongly shown or
                // hidden.
                for (int i = 0; i < 30; ++i) {
                    world.step();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::string logText() const {
        std::string out;
        for (const auto& l : world.log().lines()) out += l + "\n";
        return out;
    }
};

// The icon addresses point at port 1 because they are not meant to be fetched: seedCache() writes
// the three icons itself. The ids differ from those the server offers, so a cached game can be
// told from a downloaded one.
const std::string kCachedV1 = descriptor(1, {entry("Old Zero", "http://127.0.0.1:1/x.png", "com.old.zero"),
                                             entry("Old One", "http://127.0.0.1:1/y.png", "com.old.one"),
                                             entry("Old Two", "http://127.0.0.1:1/z.png", "com.old.two")});

// One row of the download table: what is on disk, what the server answers, and what must be
// logged, shown and stored afterwards. Rows are filled by position, so a new field belongs at the
// end with a default, or every row has to change.
struct Case {
    const char* name;
    bool cached;                          // a cache with version 1, three games and their icons
    std::string cacheText;                // instead of that cache's descriptor (a torn one)
    std::map<std::string, Route> routes;  // "@" in a body or location is the server's address
    std::string descriptorPath;           // asked of the server ("" : a port nothing listens on)
    // Only part of a log line is needed. The test waits for this text, so it should be one that
    // comes late in the load, when the files and the card are settled.
    std::string expectLog;
    bool cardShown;
    // Left empty when several games could be picked, as in first_load with two kept games; the id
    // is then not compared.
    std::string shownId;                  // when shown: the game on the card
    bool cacheChanges;                    // false: the data folder stays byte for byte
    // Must be in sorted order, since it is compared with the keys of a map. '.' sorts before '_',
    // so SelfCrossPromo.json comes before SelfCrossPromo_0.png.
    std::vector<std::string> cacheAfter;  // when it changes: the promo files after
    // Checked once the run is over, without regard to order. The default lets most rows leave it
    // out.
    std::vector<std::string> alsoLogged{};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string fill(std::string s, const std::string& base) {
    for (auto at = s.find('@'); at != std::string::npos; at = s.find('@', at + base.size()))
        s.replace(at, 1, base);
    return s;
}

std::vector<Case> cases() {
    const std::string pinkIcon = png(64, 64);
    // The game itself stands in the middle on purpose. Pizza is third in the document but second
    // in the kept list, so its icon must be stored as number 1, not 2.
    const std::string v1 =
        descriptor(1, {entry("Pancakes", "@/a.png", "com.pub.pancakes"),
                       entry("Sprinkles", "@/own.png", kOwnId), entry("Pizza", "@/b.png", "com.pub.pizza")});
    const Route a{200, pinkIcon}, b{200, png(48, 48, 0.2, 0.7, 0.3)};
    // 70 * 1024 is 71680 bytes of padding, above the 65536 byte limit. The document is otherwise
    // valid and newer than the cache, so only its size can be the reason to refuse it.
    const std::string big(70 * 1024, ' ');
    const std::string bigDoc = "{\"Version\":2,\"AppsList-Android\":[],\"pad\":\"" + big + "\"}";
    std::vector<Case> c;
    c.push_back({"first_load",
                 false,
                 "",
                 {{"/d.json", {200, v1}}, {"/a.png", a}, {"/b.png", b}},
                 "/d.json",
                 "SelfCrossPromo: showing",
                 true,
                 "",
                 true,
                 {"promo/SelfCrossPromo.json", "promo/SelfCrossPromo_0.png", "promo/SelfCrossPromo_1.png"},
                 {"SelfCrossPromo: First time file load"}});
    // The server's list differs but carries the cached version number, 1. The version alone
    // decides, so the cached games stay and the folder must not change by a byte.
    c.push_back({"same_version",
                 true,
                 "",
                 {{"/d.json", {200, descriptor(1, {entry("New", "@/a.png", "com.pub.new")})}}},
                 "/d.json",
                 "SelfCrossPromo: Downloaded version is not new.",
                 true,
                 "",
                 false,
                 {}});
    // Two entries, one of them the game itself: one game is kept, so icons 1 and 2 go.
    c.push_back({"newer_with_fewer_games",
                 true,
                 "",
                 {{"/d.json",
                   {200, descriptor(2, {entry("Sprinkles", "@/own.png", kOwnId),
                                        entry("Pancakes", "@/a.png", "com.pub.pancakes")})}},
                  {"/a.png", a}},
                 "/d.json",
                 "SelfCrossPromo: showing com.pub.pancakes",
                 true,
                 "com.pub.pancakes",
                 true,
                 {"promo/SelfCrossPromo.json", "promo/SelfCrossPromo_0.png"}});
    // The descriptor is still stored although no game is left, so a cache with an empty kept list
    // is a normal state and only the card stays hidden.
    c.push_back({"only_the_game_itself",
                 false,
                 "",
                 {{"/d.json", {200, descriptor(1, {entry("Sprinkles", "@/own.png", kOwnId)})}}},
                 "/d.json",
                 "SelfCrossPromo: no game to show",
                 false,
                 "",
                 true,
                 {"promo/SelfCrossPromo.json"}});
    // There are no routes, but the path is not empty, so the server does run and answers 404. The
    // card comes from the cache.
    c.push_back(
        {"not_found", true, "", {}, "/missing.json", "SelfCrossPromo: HTTP 404", true, "", false, {}});
    // "oops" is not JSON either, yet the expected line names the status: the status has to be
    // judged before the body is parsed.
    c.push_back({"server_error",
                 true,
                 "",
                 {{"/d.json", {500, "oops"}}},
                 "/d.json",
                 "SelfCrossPromo: HTTP 500",
                 true,
                 "",
                 false,
                 {}});
    // An empty path means that no server is started, so the connection fails at once. The cached
    // card is still shown.
    c.push_back({"refused", true, "", {}, "", "SelfCrossPromo: Failed to connect", true, "", false, {}});
    c.push_back({"silent_server",
                 true,
                 "",
                 {{"/d.json", {200, v1, Route::Kind::Silent}}},
                 "/d.json",
                 "SelfCrossPromo: Operation timed out",
                 true,
                 "",
                 false,
                 {}});
    // The body is a good first descriptor, so the time limit alone must cause the refusal. Bytes
    // that keep trickling in must not extend the 2 s total.
    c.push_back({"dribbling_server",
                 true,
                 "",
                 {{"/d.json", {200, v1, Route::Kind::Dribble, "", 100}}},
                 "/d.json",
                 "SelfCrossPromo: Operation timed out",
                 true,
                 "",
                 false,
                 {}});
    // The version can be read before the text breaks off, but a document that does not parse as a
    // whole must not replace any part of the cache.
    c.push_back({"malformed",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\": 2, \"AppsList-Android\": [ {"}}},
                 "/d.json",
                 "SelfCrossPromo: Json parse error",
                 true,
                 "",
                 false,
                 {}});
    c.push_back({"oversized_with_length",
                 true,
                 "",
                 {{"/d.json", {200, bigDoc}}},
                 "/d.json",
                 "larger than 65536 bytes",
                 true,
                 "",
                 false,
                 {}});
    // The same document as before, now without an announced length, and chunked in the next case.
    // The limit therefore has to be applied to the bytes as they arrive, not just to a header.
    c.push_back({"oversized_without_length",
                 true,
                 "",
                 {{"/d.json", {200, bigDoc, Route::Kind::NoLength}}},
                 "/d.json",
                 "larger than 65536 bytes",
                 true,
                 "",
                 false,
                 {}});
    c.push_back({"oversized_chunked",
                 true,
                 "",
                 {{"/d.json", {200, bigDoc, Route::Kind::Chunked}}},
                 "/d.json",
                 "larger than 65536 bytes",
                 true,
                 "",
                 false,
                 {}});
    // Five levels: the document, the list, the entry, the object "x" and the array "y". A normal
    // descriptor needs three, so the limit of 4 leaves room for one more.
    c.push_back({"too_deep",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\":2,\"AppsList-Android\":[{\"x\":{\"y\":[1]}}]}"}}},
                 "/d.json",
                 "nested more than 4 deep",
                 true,
                 "",
                 false,
                 {}});
    // The digits inside quotes must not be converted to the number 2, which would pass as a newer
    // version.
    c.push_back({"version_as_text",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\":\"2\",\"AppsList-Android\":[]}"}}},
                 "/d.json",
                 "\"Version\" is not an integer",
                 true,
                 "",
                 false,
                 {}});
    // Valid JSON, but far beyond any int. It has to be refused before a conversion, which would be
    // undefined for a double of this size.
    c.push_back({"version_1e30",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\":1e30,\"AppsList-Android\":[]}"}}},
                 "/d.json",
                 "\"Version\" is not an integer",
                 true,
                 "",
                 false,
                 {}});
    // 3000000000 is a whole number but above 2147483647, the largest 32-bit int. Wrapped around it
    // would turn negative, so it gets a message of its own.
    c.push_back({"version_past_int",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\":3000000000,\"AppsList-Android\":[]}"}}},
                 "/d.json",
                 "\"Version\" is out of range",
                 true,
                 "",
                 false,
                 {}});
    c.push_back({"list_not_an_array",
                 true,
                 "",
                 {{"/d.json", {200, "{\"Version\":2,\"AppsList-Android\":{}}"}}},
                 "/d.json",
                 "is not an array",
                 true,
                 "",
                 false,
                 {}});
    c.push_back({"document_not_an_object",
                 true,
                 "",
                 {{"/d.json", {200, "[1,2]"}}},
                 "/d.json",
                 "the document is not an object",
                 true,
                 "",
                 false,
                 {}});
    // Bad entries go, each named by its index; the good one stays.
    c.push_back({"hostile_addresses_and_ids",
                 false,
                 "",
                 {{"/d.json",
                   {200, descriptor(1, {entry("Disk", "file:///etc/passwd", "com.evil.disk"),
                                        entry("Store", "@/a.png", "com.x&id=evil"),
                                        entry("Path", "@/a.png", "../../evil"),
                                        "{\"AppTitle\":7,\"IconUrl\":\"@/a.png\",\"Id\":\"com.a.b\"}",
                                        entry("Redirected", "@/to_file.png", "com.pub.redirected"),
                                        entry("Pancakes", "@/a.png", "com.pub.pancakes")})}},
                  {"/a.png", a},
                  {"/to_file.png", {302, "", Route::Kind::Redirect, "file:///etc/passwd"}}},
                 "/d.json",
                 "SelfCrossPromo: showing com.pub.pancakes",
                 true,
                 "com.pub.pancakes",
                 true,
                 {"promo/SelfCrossPromo.json", "promo/SelfCrossPromo_1.png"},
                 {"SelfCrossPromo: entry 0 dropped", "SelfCrossPromo: entry 1 dropped",
                  "SelfCrossPromo: entry 2 dropped", "SelfCrossPromo: entry 3 dropped",
                  "SelfCrossPromo: icon 0: Protocol \"file\" not supported"}});
    // Three icons fail in three ways: the first is no PNG, the second is a real picture of 2000 x
    // 1200 against a limit of 1024 each way, and the third has 614400 bytes against 524288. With
    // no icon left there is no card, while the descriptor is kept.
    c.push_back({"icons_not_png_and_huge",
                 false,
                 "",
                 {{"/d.json",
                   {200, descriptor(1, {entry("Gif", "@/gif.png", "com.pub.gif"),
                                        entry("Huge", "@/huge.png", "com.pub.huge"),
                                        entry("Heavy", "@/heavy.png", "com.pub.heavy")})}},
                  {"/gif.png", {200, "GIF89a\x01\x02\x01\x02"}},
                  {"/huge.png", {200, png(2000, 1200)}},
                  {"/heavy.png", {200, std::string(600 * 1024, 'x')}}},
                 "/d.json",
                 "SelfCrossPromo: no game to show",
                 false,
                 "",
                 true,
                 {"promo/SelfCrossPromo.json"},
                 {"icon 0 is not a PNG picture", "icon 1 is larger than 1024 x 1024",
                  "icon 2: the answer is larger than 524288 bytes"}});
    // The torn text claims version 5, above the server's 1, yet an unreadable cache must not win
    // the comparison: the load counts as a first one. The old text is kept under another name, and
    // the seeded icon 2 goes because only two games are kept.
    c.push_back({"torn_cache",
                 true,
                 "{\"Version\": 5, \"AppsLi",
                 {{"/d.json", {200, v1}}, {"/a.png", a}, {"/b.png", b}},
                 "/d.json",
                 "SelfCrossPromo: showing",
                 true,
                 "",
                 true,
                 {"promo/SelfCrossPromo.json", "promo/SelfCrossPromo.unreadable.json",
                  "promo/SelfCrossPromo_0.png", "promo/SelfCrossPromo_1.png"},
                 {"the cached descriptor is unreadable", "SelfCrossPromo: First time file load"}});
    return c;
}

class PromoDownload : public ::testing::TestWithParam<Case> {};

// The order matters: seed the cache, start the server, list the folder, and only then build the
// panel. A listing taken before the seeding would report the test's own files as changes.
TEST_P(PromoDownload, KeepsOnlyWhatPassesAndChangesOnlyTheCache) {
    const Case& c = GetParam();
    PromoWorld w(c.name);
    if (c.cached) w.seedCache(c.cacheText.empty() ? kCachedV1 : c.cacheText, 3);
    // The routes are made before the server's port is known; "@" stands for its address.
    std::map<std::string, Route> routes;
    // The port is chosen before the server exists because the bodies and redirects need the full
    // address. The server is then opened on that same port, or left out so that the connection is
    // refused.
    const int port = testsupport::closedPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Each route is copied, so the shared test parameter stays as it was. Only JSON bodies are
    // filled in because a picture may hold the byte 0x40, which is "@", and replacing it would
    // corrupt the PNG.
    for (auto [path, route] : c.routes) {
        if (path.ends_with(".json")) route.body = fill(route.body, base);  // never inside a picture
        route.location = fill(route.location, base);
        routes[path] = route;
    }
    std::optional<LocalHttpServer> server;
    if (!c.descriptorPath.empty()) server.emplace(routes, 16, 10, port);
    const auto before = listing(w.data);

    w.buildPanel(base + (c.descriptorPath.empty() ? "/d.json" : c.descriptorPath));
    // Stops the test on a time-out, since the checks below only make sense once the load has
    // finished.
    ASSERT_TRUE(w.runUntilLogged(c.expectLog)) << "never logged \"" << c.expectLog << "\":\n" << w.logText();
    const auto after = listing(w.data);
    for (const std::string& line : c.alsoLogged)
        EXPECT_TRUE(w.world.log().contains(line)) << line << "\n" << w.logText();

    EXPECT_EQ(w.window->activeSelf(), c.cardShown) << w.logText();
    EXPECT_EQ(w.image->activeSelf(), c.cardShown);
    if (c.cardShown) {
        const std::string sprite = w.image->getComponent<eng::Image>()->sprite;
        EXPECT_TRUE(fs::is_regular_file(sprite)) << sprite;  // never a missing file
        // The card must use a picture stored in the cache folder itself, not a web address or a
        // file elsewhere.
        EXPECT_EQ(fs::path(sprite).parent_path(), w.data / "promo");
        if (!c.shownId.empty()) {
            EXPECT_EQ(w.handler->id, c.shownId);
        }
        w.play->getComponent<eng::Button>()->click();
        // One click must open just one page. The assertion also guards the index [0] on the next
        // line.
        ASSERT_EQ(w.device().openedUrls.size(), 1u);
        EXPECT_EQ(w.device().openedUrls[0], "https://play.google.com/store/apps/details?id=" + w.handler->id);
    }
    // rfind with position 0 matches only at the start, so this asks whether the path begins with
    // "promo/". Deleted files are included, since changed() lists them too.
    for (const std::string& path : changed(before, after))
        EXPECT_EQ(path.rfind("promo/", 0), 0u) << path << " changed outside the cache";
    if (!c.cacheChanges) {
        EXPECT_EQ(after, before) << "a refused download changed the data folder:\n" << w.logText();
    } else {
        // Only the names are compared here, while an unchanged folder is compared byte for byte
        // above. An extra icon left from the old list fails this check as much as a missing one.
        std::vector<std::string> files;
        for (const auto& [path, bytes] : after) files.push_back(path);
        EXPECT_EQ(files, c.cacheAfter) << w.logText();
    }
    // Nothing of the descriptor is ever a file name: no temporary file is left either.
    for (const auto& [path, bytes] : after) EXPECT_EQ(path.find(".part"), std::string::npos) << path;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PromoDownload, ::testing::ValuesIn(cases()),
                         [](const auto& row) { return std::string(row.param.name); });

// The icons written are those of the kept list, by position: the game itself is not counted.
TEST(PromoPanel, FirstLoadIconsFollowTheKeptList) {
    PromoWorld w("icons_by_position");
    const int port = testsupport::closedPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Red and blue give the two icons different bytes, so a swap of the numbers would be noticed.
    const std::string zero = png(64, 64, 1, 0, 0), one = png(64, 64, 0, 0, 1);
    LocalHttpServer server({{"/d.json",
                             {200, descriptor(1, {entry("Own", base + "/own.png", kOwnId),
                                                  entry("Zero", base + "/zero.png", "com.pub.zero"),
                                                  entry("One", base + "/one.png", "com.pub.one")})}},
                            {"/zero.png", {200, zero}},
                            {"/one.png", {200, one}}},
                           8, 10, port);
    w.buildPanel(base + "/d.json");
    ASSERT_TRUE(w.runUntilLogged("SelfCrossPromo: showing"));
    ASSERT_TRUE(w.window->activeSelf()) << w.logText();
    const auto files = listing(w.data);
    // The stored icon must equal the served bytes exactly, not a re-encoded copy. at() throws when
    // the file is absent, which fails the test too.
    EXPECT_EQ(files.at("promo/SelfCrossPromo_0.png"), zero);
    EXPECT_EQ(files.at("promo/SelfCrossPromo_1.png"), one);
    // The game's own icon must not even be requested; skipping it after the download would not be
    // enough.
    for (const std::string& p : server.paths()) EXPECT_NE(p, "/own.png");
}

// A menu that goes while its download is under way: the answer reaches nothing, and the
// transfer is dropped with the behaviour.
TEST(PromoPanel, DownloadEndingAfterTheMenuIsGoneReachesNothing) {
    PromoWorld w("menu_gone");
    const int port = testsupport::closedPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // The slow answer keeps the transfer open long enough for the menu to be destroyed in the
    // middle of it.
    LocalHttpServer server({{"/d.json", {200, descriptor(1, {}), Route::Kind::Dribble, "", 20}}}, 4, 10,
                           port);
    w.buildPanel(base + "/d.json");
    w.world.step();
    // The cast holds because PromoWorld installed a CurlHttp and this test does not replace it.
    auto& client = static_cast<net::CurlHttp&>(w.world.http());
    EXPECT_EQ(client.active(), 1u);
    w.world.destroy(&w.handler->gameObject());
    // One more step lets the destruction take effect, after which the client must have no transfer
    // left.
    w.world.step();
    EXPECT_EQ(client.active(), 0u);
    // A further second or more of frames, in which a late answer would show itself in the log.
    for (int i = 0; i < 100; ++i) {
        w.world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(w.world.log().contains("SelfCrossPromo: downloaded")) << w.logText();
    EXPECT_FALSE(w.world.log().contains("First time file load"));
}

TEST(PromoPanel, OfflineDeviceAndEmptyAddressDownloadNothing) {
    {
        PromoWorld w("offline_fake");
        // Replaces the real client before the panel exists, so the https address below is not
        // contacted.
        w.world.setHttp(std::make_unique<eng::OfflineHttp>());
        w.buildPanel("https://promo.example/d.json");
        EXPECT_TRUE(w.runUntilLogged("SelfCrossPromo: no network")) << w.logText();
        EXPECT_FALSE(w.window->activeSelf());
        EXPECT_TRUE(listing(w.data).empty());
    }
    {
        PromoWorld w("empty_address");
        w.buildPanel("");
        EXPECT_TRUE(w.runUntilLogged("no descriptor address is configured")) << w.logText();
        EXPECT_TRUE(listing(w.data).empty());
    }
}

// "showAds" off (absent, 0 or anything but 1): nothing is asked of the network and the card stays hidden.
TEST(PromoPanel, ShowAdsOffDoesNothing) {
    // -1 is not stored: it stands for a missing key, which needs deleteKey() because PromoWorld
    // has already written 1. The value 2 shows that any number but 1 counts as off.
    for (const int value : {-1, 0, 2}) {
        PromoWorld w("show_ads_off");
        auto http = std::make_unique<eng::ScriptedHttp>();
        // The world takes ownership of the client, so this plain pointer is kept for reading the
        // requests and is valid only while the world holds it.
        eng::ScriptedHttp* scripted = http.get();
        w.world.setHttp(std::move(http));
        if (value < 0)
            w.world.prefs().deleteKey(game::ads::kShowAdsKey);
        else
            w.world.prefs().setInt(game::ads::kShowAdsKey, value);
        // With a full cache there would be a card to show, so a hidden window proves that the
        // setting was obeyed.
        w.seedCache(kCachedV1, 3);
        w.buildPanel("https://promo.example/d.json");
        w.world.steps(30);
        EXPECT_TRUE(scripted->requested.empty()) << value;
        EXPECT_FALSE(w.window->activeSelf()) << value;
    }
}

TEST(PromoDescriptor, LogExcerptEscapesAndCuts) {
    // Control characters come out as visible text, so a downloaded string can neither start a new
    // log line nor send a terminal colour code.
    EXPECT_EQ(game::promo::logExcerpt("a\nb\x1b[31m\tc"), "a\\nb\\x1b[31m\\tc");
    const std::string cut = game::promo::logExcerpt(std::string(500, 'x'));
    // 500 characters are cut to 200 and three dots are added, 203 in all.
    EXPECT_EQ(cut, std::string(200, 'x') + "...");
}

// The id ends up in the store address that the play button opens, so characters such as "&", "/"
// and a space must be refused. Dots may only separate non-empty parts, a single part is enough,
// and 150 characters is the longest id allowed.
TEST(PromoDescriptor, StoreIds) {
    struct Row {
        const char* id;
        bool ok;
    };
    for (const Row& r : {Row{"com.pub.game_2", true}, Row{"a", true}, Row{"", false}, Row{"com..x", false},
                         Row{".com", false}, Row{"com.", false}, Row{"com.x&id=y", false},
                         Row{"com/x", false}, Row{"com.x y", false}})
        EXPECT_EQ(game::promo::validStoreId(r.id), r.ok) << r.id;
    EXPECT_TRUE(game::promo::validStoreId(std::string(150, 'a')));
    EXPECT_FALSE(game::promo::validStoreId(std::string(151, 'a')));
}

TEST(PromoDescriptor, PngStructureWithoutADecoder) {
    const std::string good = png(20, 10);
    const auto size = game::promo::pngStructure(good);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 20);
    EXPECT_EQ(size->height, 10);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;  // inside the image data: its CRC no longer matches
    EXPECT_FALSE(game::promo::pngStructure(flipped));
    // The closing IEND chunk is 12 bytes: 4 of length, 4 of type, no data and 4 of CRC. Cutting it
    // off leaves a file whose other chunks are whole but which has no end.
    EXPECT_FALSE(game::promo::pngStructure(good.substr(0, good.size() - 12)));  // no end
    EXPECT_FALSE(game::promo::pngStructure("GIF89a"));
}

}  // namespace

namespace {

// One download through the desktop's client, moved on until it answers (at most 8 s).
eng::HttpResponse fetchOnce(net::CurlHttp& client, const std::string& url, std::size_t cap = 1024) {
    std::optional<eng::HttpResponse> answer;
    // The callback writes into the local answer, so it must not run after this function has
    // returned. The poll loop below is what moves the transfer on.
    auto request = client.get(url, cap, [&](eng::HttpResponse r) { answer = std::move(r); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!answer && std::chrono::steady_clock::now() < end) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A wait that runs out gives a failed response with its own text, so the caller sees a
    // readable error instead of an empty optional.
    return answer.value_or(eng::HttpResponse{false, 0, {}, "no answer within 8 s"});
}

TEST(CurlHttp, SchemesRedirectsAndLoopback) {
    const int port = testsupport::closedPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::map<std::string, Route> routes = {
        {"/ok", {200, "hello"}},
        {"/to_file", {302, "", Route::Kind::Redirect, "file:///etc/passwd"}},
        {"/to_ftp", {302, "", Route::Kind::Redirect, "ftp://127.0.0.1/x"}}};
    // A chain of redirects: /r1 -> /r2 -> ... -> /ok; three are followed, four are not.
    for (int i = 1; i <= 4; ++i)
        routes["/r" + std::to_string(i)] = Route(302, "", Route::Kind::Redirect,
                                                 i == 4 ? base + "/ok" : base + "/r" + std::to_string(i + 1));
    LocalHttpServer server(routes, 32, 10, port);
    net::CurlHttp client(net::CurlLimits{.connectSeconds = 2, .totalSeconds = 3, .loopbackOnly = true});

    struct Row {
        std::string url;
        bool ok;
        std::string error;  // part of it
    };
    // Schemes are checked at two points, with different messages: the address asked for, and the
    // target of a redirect. From /r2 the way is /r3, /r4, /ok, which is three redirects; /r1 adds
    // a fourth and fails.
    const Row rows[] = {
        {base + "/ok", true, ""},
        {"http://localhost:" + std::to_string(port) + "/ok", true, ""},  // a name for this machine
        {"file:///etc/passwd", false, "only http and https"},
        {"ftp://127.0.0.1/x", false, "only http and https"},
        {"javascript:alert(1)", false, "only http and https"},
        {base + "/to_file", false, "Protocol \"file\" not supported"},
        {base + "/to_ftp", false, "Protocol \"ftp\" not supported"},
        {base + "/r2", true, ""},                                 // three redirects
        {base + "/r1", false, "Maximum (3) redirects followed"},  // four
        {"http://192.0.2.1/x", false, "connect"},                 // not this machine: no socket opened
    };
    for (const Row& r : rows) {
        const eng::HttpResponse answer = fetchOnce(client, r.url);
        EXPECT_EQ(answer.ok, r.ok) << r.url << ": " << answer.error;
        if (r.ok) {
            EXPECT_EQ(answer.body, "hello") << r.url;
        } else {
            EXPECT_NE(answer.error.find(r.error), std::string::npos) << r.url << ": " << answer.error;
        }
    }
}

}  // namespace

namespace {

// The CRC-32 that PNG uses, computed bit by bit: start with all ones, use the reflected
// polynomial, invert at the end. The bytes "IEND" give 0xae426082, the value that closes ordinary
// PNG files.
std::uint32_t crcOf(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (const char ch : bytes) {
        // Without the cast a byte of 0x80 or more could be sign-extended and disturb the upper 24
        // bits.
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// Builds a PNG chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers type and data. Numbers are written high byte first, so 300 becomes 00 00 01 2c.
std::string chunk(const std::string& type, const std::string& data) {
    const auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crcOf(type + data));
}

// The check the browser build uses (no PNG library): what decodes passes, and image data that is
// well framed (every CRC right) but does not inflate to what the header promises is refused.
TEST(PromoDescriptor, PngDataInflatedAgainstItsHeader) {
    // The sizes run from a single pixel up to exactly 1024 x 1024, which must still pass; a width
    // of 1025 is refused further down.
    for (const auto& [w, h] :
         {std::pair{1, 1}, std::pair{64, 64}, std::pair{300, 17}, std::pair{1024, 1024}}) {
        const auto size = game::promo::decodePngData(png(w, h, 0.3, 0.6, 0.9), 1024);
        ASSERT_TRUE(size) << w << "x" << h;
        EXPECT_EQ(size->width, w);
        EXPECT_EQ(size->height, h);
    }
    // A picture with noise in it, so that its data uses dynamic codes and long distances.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 120);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 300; ++i) {
        // Colours, places and radii come from remainders of i, so the picture looks irregular but
        // is the same on every run.
        cairo_set_source_rgba(cr, (i * 37 % 100) / 100.0, (i * 61 % 100) / 100.0, (i * 13 % 100) / 100.0,
                              0.7);
        cairo_arc(cr, i * 53 % 200, i * 29 % 120, 3 + i % 11, 0, 6.283);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string noisy;
    cairo_surface_write_to_png_stream(s, appendBytes, &noisy);
    cairo_surface_destroy(s);
    EXPECT_TRUE(game::promo::decodePngData(noisy, 1024));
    EXPECT_FALSE(game::promo::decodePngData(png(1025, 10), 1024));

    const std::string good = png(40, 30);
    // The signature takes 8 bytes. The IHDR chunk after it takes 25: 4 of length, 4 of type, 13 of
    // data and 4 of CRC.
    const std::string signature = good.substr(0, 8), ihdr = good.substr(8, 25);
    // find() lands on the chunk's type, and its length field starts 4 bytes earlier. The data
    // therefore begins at idat + 8.
    const std::size_t idat = good.find("IDAT") - 4;
    const std::uint32_t len = (std::uint32_t(static_cast<unsigned char>(good[idat])) << 24) |
                              (std::uint32_t(static_cast<unsigned char>(good[idat + 1])) << 16) |
                              (std::uint32_t(static_cast<unsigned char>(good[idat + 2])) << 8) |
                              static_cast<unsigned char>(good[idat + 3]);
    const std::string data = good.substr(idat + 8, len);
    std::string flipped = data;
    flipped[flipped.size() / 2] ^= 0x5a;
    const std::string end = chunk("IEND", "");
    // The control for the bad pictures: the same parts put together by hand must decode. If this
    // failed, the refusals below could be the fault of chunk() and not of the altered data.
    const std::string rebuilt = signature + ihdr + chunk("IDAT", data) + end;
    EXPECT_TRUE(game::promo::decodePngData(rebuilt, 1024));
    // Half the data, one changed byte, and text that is no compressed stream. chunk() computes a
    // fresh CRC for each, so the checksum cannot be what gives them away.
    for (const std::string& bad : {signature + ihdr + chunk("IDAT", data.substr(0, data.size() / 2)) + end,
                                   signature + ihdr + chunk("IDAT", flipped) + end,
                                   signature + ihdr + chunk("IDAT", "not deflate data") + end}) {
        ASSERT_TRUE(game::promo::pngStructure(bad));  // framed well: only decoding finds it out
        EXPECT_FALSE(game::promo::decodePngData(bad, 1024));
    }
}

}  // namespace
