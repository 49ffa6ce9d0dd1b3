// Evaluating a play-script condition against the world as it is between two frames.
#pragma once

#include <string>

#include "playscript/parser.hpp"
#include "playscript/resolve.hpp"

namespace eng {
class World;
}

namespace play {

struct Outcome {
    Status status = Status::Found;  // Found: `holds` is the answer; otherwise it could not be read
    bool holds = false;
    std::string found;  // what was seen (for a failure), or why it could not be read
};

Outcome evaluate(eng::World& world, const Cond& cond);

// The numeric closeness every number comparison of the language uses.
constexpr double kNumberTolerance = 1e-4;

}  // namespace play
