#include "web_shot.hpp"

namespace webplay {

bool screenshot(eng::World&, const std::string&, std::string& why) {
    why = "this build has no canvas renderer";
    return false;
}

}  // namespace webplay
