// Desktop device services: which addresses open and how the browser is started, the locale's
// language, the network guess, and toasts.
#include "sdl/device_services.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A row with opens false expects an empty command, which is how browserCommand refuses an address;
// it has no separate error value.
struct UrlCase {
    const char* url;
    bool opens;
};

// The whole argument vector is compared, so an address split at a space, given an extra option or
// rewritten on the way fails just as a wrong verdict does.
TEST(BrowserCommand, OnlyWebAddressesOpenAndTheyPassAsOneArgument) {
    const UrlCase cases[] = {
        {"https://example.com/page?x=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"mailto:help@example.com?subject=Hi", false},
        {"mailto:a@example.com?attach=/home/user/.ssh/id_rsa", false},
        {"MAILTO:a@example.com", false},
        {"https://example.com/?q=$(touch /tmp/x);`id`|cat&", true},  // harmless without a shell
        {"https://example.com/a b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.sprinkles.kitchen", false},
        {"ftp://example.com", false},
        {"xdg-open", false},
        {"", false},
        {"https:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/example.com", false},
        {"mailto:", false},
        {":https://example.com", false},
        {"-https://example.com", false},
        {"https://example.com/\nrm -rf ~", false},
        {"https://example.com/\x7f", false},
    };
    for (const UrlCase& c : cases) {
        const std::vector<std::string> argv = sdl::browserCommand(c.url);
        if (c.opens)
            EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", c.url})) << c.url;
        else
            EXPECT_TRUE(argv.empty()) << c.url;
    }
}

// Replaces the process start with a recorder, so the test sees what openUrl would run without
// opening a browser.
TEST(OpenUrl, StartsTheBrowserWithTheCommandAndRefusesOtherSchemes) {
    sdl::SdlDeviceServices services;
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> logged;
    // Returns 0, which differs from the -1 that stands for a failed start in the next test, so
    // openUrl has no failure to log for the accepted address.
    services.setSpawner([&](const std::vector<std::string>& argv, std::string&) {
        started.push_back(argv);
        return pid_t(0);
    });
    services.setLog([&](const std::string& l) { logged.push_back(l); });

    // Each refused address must stop before the spawner and leave exactly one log line: three
    // calls, three lines, nothing started.
    services.openUrl("file:///home");
    services.openUrl("sms:123");
    services.openUrl("mailto:someone@example.com");
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(logged.size(), 3u);
    for (const std::string& line : logged) {  // says what is opened, and a mail address is not
        EXPECT_NE(line.find("https"), std::string::npos) << line;
        // Since "mailto:" contains "mail", this also fails if the log line repeats the refused
        // address.
        EXPECT_EQ(line.find("mail"), std::string::npos) << line;
    }

    services.openUrl("https://example.com/privacy");
    // The count is asserted before started[0] is read, and it is a total: the three refused calls
    // before it added nothing.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/privacy"}));
}

// Follows the failure path of a permitted address: the spawner's reason has to travel through the
// out parameter into the single line that openUrl logs.
TEST(OpenUrl, ABrowserThatCannotStartIsLogged) {
    sdl::SdlDeviceServices services;
    std::vector<std::string> logged;
    services.setLog([&](const std::string& l) { logged.push_back(l); });
    // Keeps to the contract spawnProgram has further down: -1 for a failed start, with the cause
    // written to the string.
    services.setSpawner([](const std::vector<std::string>&, std::string& why) {
        why = "No such file or directory";
        return pid_t(-1);
    });
    services.openUrl("https://example.com");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("No such file"), std::string::npos);
}

// A stand-in xdg-open on PATH that writes down the arguments it was given.
struct FakeBrowser {
    // Holds the script and the files it writes, and is removed as a whole by the destructor.
    fs::path dir;
    std::string oldPath;
    FakeBrowser() {
        // mkdtemp replaces the XXXXXX in the buffer itself, so the template must be a writable
        // string; afterwards tmpl holds the real folder name.
        std::string tmpl = (fs::temp_directory_path() / "sprinkles-open-XXXXXX").string();
        dir = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
        // The script writes the argument count, then one argument per line, to a .tmp file and
        // renames it to .args at the end. args() polls for that name, so it cannot read a
        // half-written list. The temporary stream closes at the end of this statement, before
        // anything can run the script.
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\n"
                                           "printf '%s\\n' \"$#\" > \"$0.tmp\"\n"
                                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.tmp\"; done\n"
                                           "mv \"$0.tmp\" \"$0.args\"\n";
        // Without the execute bit the search along PATH could not start the script.
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        // Copied into a string because the setenv that follows may invalidate the pointer getenv
        // returned.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder goes first so that it wins over an installed xdg-open; the old entries stay
        // because the script still needs to find mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    // PATH is put back before the folder goes, and the error_code overload keeps a failed removal
    // from throwing out of a destructor.
    ~FakeBrowser() {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The arguments it received, once it has run (waits up to five seconds).
    std::vector<std::string> args() const {
        const fs::path out = dir / "xdg-open.args";
        // 500 tries of 10 ms make the five seconds. On a timeout the file cannot be opened and the
        // result is empty, so the caller's comparison fails instead of the test hanging.
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::vector<std::string> lines;
        // getline drops the newline the script added. One address therefore reads back as two
        // entries, "1" and the address.
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// Runs a real process, first through spawnProgram alone and then through openUrl, and reads back
// what arrived at the other end.
TEST(OpenUrl, TheBrowserGetsTheAddressVerbatimWithNoShellInBetween) {
    FakeBrowser browser;
    // Any shell that interpreted the address would create this file. It lies in the fake browser's
    // folder, so it is cleaned up with it.
    const fs::path canary = browser.dir / "shell-ran";
    // Tries three ways for a shell to run a command inside an argument: $(...), backticks, and a
    // semicolon that ends the command.
    const std::string url = "https://example.com/?a=$(touch " + canary.string() + ")&b=`touch " +
                            canary.string() + "`;touch " + canary.string();

    std::string why;
    // Called directly because this half needs the pid; openUrl does not hand it out.
    const pid_t pid = sdl::spawnProgram(sdl::browserCommand(url), why);
    ASSERT_GT(pid, 0) << why;
    int status = 0;
    // spawnProgram leaves the child for its caller to collect. Waiting here also means the script
    // has finished before the canary is looked for.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The leading "1" is the script's own argument count, so an address split into several words
    // would show up here as well.
    EXPECT_EQ(browser.args(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(canary)) << "something expanded the address";

    // The same through the services, which reap the child themselves.
    fs::remove(browser.dir / "xdg-open.args");
    // No spawner is set this time, so the services start the fake from PATH themselves.
    sdl::SdlDeviceServices services;
    services.openUrl("https://example.com/help");
    // The previous .args file was removed first; otherwise args() would return at once with the
    // old address.
    EXPECT_EQ(browser.args(), (std::vector<std::string>{"1", "https://example.com/help"}));
    services.reapChildren();
}

// A program that cannot be executed has to be reported to the caller as -1 with a reason, not as a
// child that starts and then dies.
TEST(OpenUrl, AProgramThatIsNotThereFailsWithAReason) {
    std::string why;
    EXPECT_EQ(sdl::spawnProgram({"sprinkles-no-such-program-anywhere"}, why), -1);
    EXPECT_FALSE(why.empty());
    // An empty command is what browserCommand returns for a refused address, so passing that
    // result straight on starts nothing.
    EXPECT_EQ(sdl::spawnProgram({}, why), -1);
}

// The language part decides, in either case, and the codeset after the dot and the modifier after
// the @ are ignored. Chinese is the exception, where the territory picks the script and a bare
// "zh" stays plain Chinese. "C", "POSIX" and the empty locale count as English, while a language
// outside the mapping, such as "eo", gives "Unknown".
TEST(Language, LocalesMapToLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"en", "English"},
        {"fr_FR.UTF-8", "French"},
        {"fr_CA.ISO-8859-1@euro", "French"},
        {"de_DE@euro", "German"},
        {"es_ES.utf8", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ru_RU.UTF-8", "Russian"},
        {"ja_JP.UTF-8", "Japanese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"tr_TR", "Turkish"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"FR_fr", "French"},
        {"xx_YY", "Unknown"},
        {"eo", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(sdl::languageFromLocale(locale), name) << locale;
}

// Variables are added from the weakest to the strongest while the earlier ones stay set, so each
// new answer proves precedence and not mere presence.
TEST(Language, LcAllThenLcMessagesThenLang) {
    std::map<std::string, std::string> env;
    // Behaves like getenv, with null for a name that is not set, so the test neither reads nor
    // changes the real environment.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // With nothing set at all, the answer is English.
    EXPECT_EQ(sdl::systemLanguageFromEnvironment(lookup), "English");
    env["LANG"] = "de_DE.UTF-8";
    EXPECT_EQ(sdl::systemLanguageFromEnvironment(lookup), "German");
    env["LC_MESSAGES"] = "it_IT.UTF-8";
    EXPECT_EQ(sdl::systemLanguageFromEnvironment(lookup), "Italian");
    env["LC_ALL"] = "";  // empty counts as unset
    // The empty LC_ALL must be skipped. Taken as a locale it would give English, as the empty
    // string does in the table above.
    EXPECT_EQ(sdl::systemLanguageFromEnvironment(lookup), "Italian");
    env["LC_ALL"] = "fr_FR.UTF-8";
    EXPECT_EQ(sdl::systemLanguageFromEnvironment(lookup), "French");
}

// A list of interfaces as getifaddrs would return it. The nodes point into the entries, so they
// are linked only when the list is asked for, on the copy that is used.
class Interfaces {
public:
    // Returns the object itself so that a case can chain several addresses in one expression.
    Interfaces& v4(const char* addr, unsigned flags) {
        // The empty braces zero both address fields. The reference holds only until entries_ grows
        // again, so it is filled in right away.
        Entry& e = entries_.emplace_back(Entry{flags, AF_INET, {}, {}});
        e.in4.sin_family = AF_INET;
        inet_pton(AF_INET, addr, &e.in4.sin_addr);
        return *this;
    }
    Interfaces& v6(const char* addr, unsigned flags) {
        Entry& e = entries_.emplace_back(Entry{flags, AF_INET6, {}, {}});
        e.in6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, addr, &e.in6.sin6_addr);
        return *this;
    }
    // Family 0 makes list() leave ifa_addr null, the way getifaddrs reports an interface that has
    // no address.
    Interfaces& noAddress(unsigned flags) {
        entries_.push_back(Entry{flags, 0, {}, {}});
        return *this;
    }
    // The returned list belongs to this object and is good until it is changed, destroyed or asked
    // for its list again.
    const ifaddrs* list() {
        // The vector gets its full size before any pointer is taken, because ifa_next points into
        // it and growth would move the nodes.
        nodes_.assign(entries_.size(), ifaddrs{});
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            // ifa_name is a plain char*, hence the cast; the literal must not be written to.
            nodes_[i].ifa_name = const_cast<char*>("test0");
            nodes_[i].ifa_flags = e.flags;
            nodes_[i].ifa_addr = e.family == AF_INET    ? reinterpret_cast<sockaddr*>(&e.in4)
                                 : e.family == AF_INET6 ? reinterpret_cast<sockaddr*>(&e.in6)
                                                        : nullptr;
            // The last node ends the list with null: for two entries, node 0 points to node 1 and
            // node 1 to nothing.
            nodes_[i].ifa_next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
        }
        // An empty vector has no element to point to, and a null head is how an empty interface
        // list looks.
        return nodes_.empty() ? nullptr : &nodes_[0];
    }

private:
    // Both address kinds are stored side by side and family tells which one list() exposes.
    struct Entry {
        unsigned flags;
        int family;
        sockaddr_in in4;
        sockaddr_in6 in6;
    };
    std::vector<Entry> entries_;
    std::vector<ifaddrs> nodes_;
};

TEST(Reachability, SomeUpInterfaceWithARealAddressThatIsNotLoopback) {
    // Both flags are needed. The rows with just IFF_RUNNING or just IFF_UP have an ordinary
    // address and still count as offline.
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        Interfaces ifs;
        bool online;
    };
    // Self-assigned 169.254 and fe80 addresses do not count. The "global IPv6" row puts such an
    // address first, so the search has to go on past an unusable entry.
    Case cases[] = {
        {"nothing", Interfaces(), false},
        {"loopback only", Interfaces().v4("127.0.0.1", kUp | IFF_LOOPBACK).v6("::1", kUp | IFF_LOOPBACK),
         false},
        {"ethernet with an address", Interfaces().v4("127.0.0.1", kUp | IFF_LOOPBACK).v4("192.168.1.20", kUp),
         true},
        {"interface down", Interfaces().v4("192.168.1.20", IFF_RUNNING), false},
        {"cable out (no carrier)", Interfaces().v4("172.17.0.1", IFF_UP), false},
        {"self-assigned address only", Interfaces().v4("169.254.3.4", kUp), false},
        {"link-local IPv6 only", Interfaces().v6("fe80::1", kUp).noAddress(kUp), false},
        {"global IPv6", Interfaces().v6("fe80::1", kUp).v6("2001:db8::5", kUp), true},
        {"up but no address", Interfaces().noAddress(kUp), false},
    };
    // The loop variable is not const because list() builds its nodes inside the case.
    for (Case& c : cases) EXPECT_EQ(sdl::hasUsableInterface(c.ifs.list()), c.online) << c.name;
}

struct FakeClock {
    // In seconds. It starts away from zero, so an age computed without subtracting the start time
    // would be far off.
    double now = 100;
};

// The short toast runs from 100 to 102 and the long one from 100.5 to 104; the clock is then set
// just before and exactly on each end.
TEST(Toasts, ShortAndLongLastTwoAndThreeAndAHalfSeconds) {
    FakeClock clock;
    sdl::SdlDeviceServices services;
    // Captured by reference, so later changes to clock.now are what the services see.
    services.setClock([&] { return clock.now; });
    services.showToast("short one", false);
    clock.now += 0.5;
    services.showToast("long one", true);

    auto live = services.liveToasts();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].text, "short one");
    EXPECT_FLOAT_EQ(live[0].age, 0.5f);
    EXPECT_FLOAT_EQ(live[0].duration, 2.0f);
    EXPECT_EQ(live[1].text, "long one");
    EXPECT_FLOAT_EQ(live[1].duration, 3.5f);

    // The short toast is 1.99 s old here and still shows. At 102.0 its age equals its duration and
    // it is gone, so the end itself is excluded.
    clock.now = 101.99;
    EXPECT_EQ(services.liveToasts().size(), 2u);
    clock.now = 102.0;
    live = services.liveToasts();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].text, "long one");
    // Age 3.49 of 3.5 for the long toast; at 104.0 it reaches 3.5 and ends.
    clock.now = 103.99;
    EXPECT_EQ(services.liveToasts().size(), 1u);
    clock.now = 104.0;
    EXPECT_TRUE(services.liveToasts().empty());
}

// Uses the toast list directly, with the time passed to each call, so no clock has to be replaced.
TEST(Toasts, TheSameTextAgainRestartsInsteadOfStacking) {
    platform::Toasts toasts;
    toasts.show("No Internet Connection!", true, 0);
    toasts.show("other", false, 1);
    toasts.show("No Internet Connection!", true, 3);
    // At 3.4 the first showing, begun at 0, would still have 0.1 s left, so stacking would give
    // two entries. "other" ran from 1 to 3.
    auto live = toasts.live(3.4);
    ASSERT_EQ(live.size(), 1u) << "'other' has ended; the repeated toast was restarted at 3";
    EXPECT_EQ(live[0].text, "No Internet Connection!");
    EXPECT_NEAR(live[0].age, 0.4f, 1e-5f);
    // 3.6 s after the restart at 3, past the 3.5 s of a long toast.
    EXPECT_EQ(toasts.live(6.6).size(), 0u);
}

// Goes through the features a desktop lacks and checks that each leaves a trace, a toast or a log
// line, and does not fail silently.
TEST(Services, DesktopStandInsForPhoneFeatures) {
    sdl::SdlDeviceServices services;
    std::vector<std::string> logged;
    services.setLog([&](const std::string& l) { logged.push_back(l); });

    EXPECT_FALSE(services.captureScreen("/tmp/x.png")) << "no window, no capture";
    EXPECT_EQ(logged.size(), 1u);
    std::string captured;
    // With a capture function installed, the path reaches it unchanged and its result becomes the
    // result of captureScreen.
    services.setCapture([&](const std::string& p) {
        captured = p;
        return true;
    });
    EXPECT_TRUE(services.captureScreen("/data/shot.png"));
    EXPECT_EQ(captured, "/data/shot.png");

    services.shareFile("/data/shots/20240102_030405.png", "Look!");
    services.openWifiSettings();
    // Sharing and the Wi-Fi settings each answer with a toast. The real clock is in use here, but
    // both were shown a moment ago.
    const auto live = services.liveToasts();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_NE(live[0].text.find("20240102_030405.png"), std::string::npos);
    // One line is from the refused capture and one from the share, so opening the Wi-Fi settings
    // logs nothing.
    EXPECT_EQ(logged.size(), 2u) << "sharing is logged";

    EXPECT_GT(services.memoryGB(), 0.0f);
    EXPECT_EQ(services.applicationId(), "com.sprinkles.kitchen");
}

}  // namespace
