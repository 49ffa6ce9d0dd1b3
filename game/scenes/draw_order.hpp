// Sorting orders for world sprites that must stay over the decoration's toppings. Each topping
// takes the next order, one more per tap with no ceiling, so the buttons, hint hands and popups a
// topping may come near draw from a band at the top of the order's range: a topping reaches it
// only after some two thousand million taps. Their orders among themselves are kept as offsets.
//
// The scene kit (kit.hpp) draws every world button and hint hand it places from the bands below,
// in every scene, so a hand is always over what it points at and a button over what lies near it.
#pragma once

#include <limits>

namespace game::scenes {

inline constexpr int kOverToppings = std::numeric_limits<int>::max() - 100000;

// `order` (0 to 99999) within the band over the toppings.
constexpr int overToppings(int order) { return kOverToppings + order; }

// The bands, low to high: the order ticket and the recipe book's hint button (400 to 999), world
// buttons (1500), hint hands (2000: over the buttons they point at), the ticket's order note
// (2000 to 2999) and the recipe book's panels (3000 on).
inline constexpr int kWorldButtonOrder = overToppings(1500);
inline constexpr int kHintHandOrder = overToppings(2000);
inline constexpr int kPopupOrder = overToppings(3000);

}  // namespace game::scenes
