#include "recipes/donut/Donut_MaskDetect.hpp"

namespace game {

bool Donut_MaskDetect::check_is_Scrapper = false;

void Donut_MaskDetect::onEnable() {
    gerated_count = 0;
    check_is_Scrapper = false;
}

ENG_REGISTER_TYPE(Donut_MaskDetect);

}  // namespace game
