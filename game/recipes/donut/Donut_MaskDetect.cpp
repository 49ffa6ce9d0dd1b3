/*
 * Clears the paint count and the scraper flag at each enabling; the flag is static and would
 * otherwise keep its value from an earlier scene.
 */
#include "recipes/donut/Donut_MaskDetect.hpp"

namespace game {

void Donut_MaskDetect::onEnable() {
    gerated_count = 0;
    check_is_Scrapper = false;
}

}  // namespace game
