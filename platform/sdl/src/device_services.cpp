/*
 * Gives the game its desktop device services: web pages, toasts, network and language checks,
 * memory size, screen saver and screen capture. A page goes from openUrl through browserCommand to
 * the spawn function, and the child's pid then stays in children_ until reapChildren finds that it
 * has ended. Toasts are stored and read back against one shared clock. The free functions take
 * their input as arguments, so they work without a window or a live system.
 */
#include "sdl/device_services.hpp"

#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

extern char** environ;

namespace sdl {

std::vector<std::string> browserCommand(std::string_view url) {
    // An empty result means refused; openUrl logs that and starts nothing.
    if (!platform::isWebAddress(url)) return {};
    return {"xdg-open", std::string(url)};
}

pid_t spawnProgram(const std::vector<std::string>& argv, std::string& why) {
    if (argv.empty() || argv[0].empty()) {
        why = "no program";
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn call
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser reads nothing from us and should not hold our window's or sound's descriptors.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes descriptors 3 and up in the child; output and error stay shared with the game. The
    // call needs glibc 2.34.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = -1;
    // posix_spawnp searches PATH and returns the error number itself, so the reason comes from rc,
    // not errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        why = std::strerror(rc);
        return -1;
    }
    return pid;
}

std::string systemLanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    // The first variable that is set and not empty wins: with LC_ALL empty and LANG=de_DE.UTF-8,
    // the locale used is de_DE.UTF-8.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = getenv(var); v && *v) return platform::languageFromLocale(v);
    return platform::languageFromLocale("");
}

bool hasUsableInterface(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (i->ifa_addr->sa_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            const std::uint32_t a = ntohl(in->sin_addr.s_addr);
            if (a == 0 || (a >> 24) == 127 || (a >> 16) == 0xA9FE) continue;  // none, loopback, 169.254/16
            return true;
        }
        if (i->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            const std::uint8_t* b = in6->sin6_addr.s6_addr;
            if (IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr) || IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) continue;
            // The mask keeps the second byte's top two bits, so fe80 to febf are skipped and fec0
            // is not.
            if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) continue;  // fe80::/10, link-local
            return true;
        }
    }
    return false;
}

SdlDeviceServices::SdlDeviceServices()
    : spawn_(spawnProgram), clock_([] {
          using namespace std::chrono;
          // A steady clock keeps toast ages right when the system time is changed.
          return duration<double>(steady_clock::now().time_since_epoch()).count();
      }) {}

SdlDeviceServices::~SdlDeviceServices() { reapChildren(); }

void SdlDeviceServices::openUrl(const std::string& url) {
    const std::vector<std::string> argv = browserCommand(url);
    if (argv.empty()) {
        log("Only web addresses (http or https) are opened; this one was not");
        return;
    }
    reapChildren();
    std::string why;
    const pid_t pid = spawn_ ? spawn_(argv, why) : -1;
    if (pid < 0) {
        log("The browser could not be started: " + why);
        return;
    }
    // A pid of 0 counts as started but is not kept, because waitpid(0) would wait for any child in
    // the process group.
    if (pid > 0) children_.push_back(pid);
}

void SdlDeviceServices::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, so neither the game loop nor the
        // destructor waits for a browser. An error also drops the pid, as there is nothing left to
        // collect.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

void SdlDeviceServices::showToast(const std::string& text, bool longToast) {
    toasts_.show(text, longToast, clock_());
}

std::vector<platform::ToastView> SdlDeviceServices::liveToasts() { return toasts_.live(clock_()); }

bool SdlDeviceServices::internetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // Nothing is sent: a running interface with a usable address counts as reachable.
    const bool ok = hasUsableInterface(list);
    freeifaddrs(list);
    return ok;
}

std::string SdlDeviceServices::systemLanguage() { return systemLanguageFromEnvironment(std::getenv); }

float SdlDeviceServices::memoryGB() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return -1;
    // Converted to double before multiplying, so a 32-bit long cannot overflow: 2097152 pages of
    // 4096 bytes give 8.
    return static_cast<float>(double(pages) * double(pageSize) / (1024.0 * 1024.0 * 1024.0));
}

void SdlDeviceServices::keepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlDeviceServices::captureScreen(const std::string& pngPath) {
    // The window sets this callback and clears it on closing, while the services live on with the
    // world.
    if (!capture_) {
        log("Screen capture is not available without a window");
        return false;
    }
    return capture_(pngPath);
}

void SdlDeviceServices::shareFile(const std::string& path, const std::string& /*text*/) {
    // A desktop has no share sheet: say where the picture is.
    log("Sharing is not available here; the picture is " + path);
    showToast("Picture saved: " + std::filesystem::path(path).filename().string(), true);
}

void SdlDeviceServices::openWifiSettings() {
    showToast("Please check this computer's network connection", true);
}

}  // namespace sdl
