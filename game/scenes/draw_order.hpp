// Sorting orders for world sprites that must stay over the decoration's toppings. Each topping
// takes the next order, one more per tap with no ceiling, so the buttons, hint hands and popups a
// topping may come near draw from a band at the top of the order's range: a topping reaches it
// only after some two thousand million taps. Their orders among themselves are kept as offsets.
#pragma once

#include <limits>

namespace game::scenes {

inline constexpr int kOverToppings = std::numeric_limits<int>::max() - 100000;

// `order` (0 to 99999) within the band over the toppings.
constexpr int overToppings(int order) { return kOverToppings + order; }

}  // namespace game::scenes
