/*
 * Keeps toasts in the order they were last shown and hands out copies of those still up, dropping
 * expired ones on each live() call.
 */
#include "common/toasts.hpp"

#include <algorithm>

namespace platform {

void Toasts::show(std::string text, bool longToast, double now) {
    // A repeated text moves to the end as the newest, with the new call's length.
    std::erase_if(items_, [&](const Item& i) { return i.text == text; });
    items_.push_back({std::move(text), longToast, now});
}

std::vector<ToastView> Toasts::live(double now) {
    auto duration = [](const Item& i) { return i.longToast ? kLongSeconds : kShortSeconds; };
    std::erase_if(items_, [&](const Item& i) { return now - i.start >= duration(i); });
    std::vector<ToastView> out;
    out.reserve(items_.size());
    for (const Item& i : items_)
        out.push_back({i.text, i.longToast, static_cast<float>(std::max(0.0, now - i.start)),
                       static_cast<float>(duration(i))});
    return out;
}

}  // namespace platform
