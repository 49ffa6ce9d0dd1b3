// The order ticket's two records: what the customer asked for on the telephone and what the
// child made. Looks are kept by sprite name.
#pragma once

#include <string>
#include <vector>

#include "engine/fields.hpp"

namespace game {

struct Donut_Creat {
    ENG_RECORD(Donut_Creat)
    ENG_FIELD(std::string, Cream);
    ENG_FIELD(std::string, Ear);
    ENG_FIELD(std::string, Horn);
    ENG_FIELD(std::string, Texture);
    ENG_FIELD(std::string, Eyes);
    ENG_FIELD(std::string, Wing);
    ENG_FIELD(std::string, Paw);
    ENG_FIELD(std::string, Mouth);
    // Candies 1 to 4 at 0 to 3, the sprinkle at 4; always five entries.
    ENG_FIELD(std::vector<std::string>, Toppings) = std::vector<std::string>(5);
};

struct Order_Taking {
    ENG_RECORD(Order_Taking)
    ENG_FIELD(std::vector<Donut_Creat>, donut_order_generate) = std::vector<Donut_Creat>(1);  // 0: the order
    ENG_FIELD(Donut_Creat, order_making);  // what the child made
};

}  // namespace game
