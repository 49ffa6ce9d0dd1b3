// Toasts: short messages the game shows over everything for a moment, as a phone would. The
// window and the browser page hand the live ones to their overlays.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ToastView {
    std::string text;
    bool longToast = false;
    float age = 0;       // seconds since it appeared
    float duration = 0;  // seconds it stays in all
};

class Toasts {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    // `now` is in seconds of any steady clock; the same clock must be used for live().
    // Showing a text that is already up restarts it rather than stacking a copy: a child
    // tapping the same button ten times should not fill the screen.
    void show(std::string text, bool longToast, double now);
    // The toasts still up at `now`, oldest first; expired ones are dropped.
    std::vector<ToastView> live(double now);
    bool empty() const { return items_.empty(); }

private:
    struct Item {
        std::string text;
        bool longToast;
        double start;
    };
    std::vector<Item> items_;
};

}  // namespace platform
