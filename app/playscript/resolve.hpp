// Finding what a play script names in a running world: objects, behaviours and field values.
//
// Every look-up answers one of three ways. Found; Missing (nothing matches right now, which an
// `until` may wait out and `exists` reads as false); or Broken (the reference can never work:
// an unknown type or field, a field of the wrong kind), which is always an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/value.hpp"
#include "playscript/parser.hpp"

namespace eng {
class World;
class GameObject;
class Behaviour;
}  // namespace eng

namespace play {

enum class Status { Found, Missing, Broken };

struct ObjFound {
    Status status = Status::Missing;
    eng::GameObject* object = nullptr;
    std::string why;  // when not found
};

struct ValueFound {
    Status status = Status::Missing;
    eng::Value value;
    std::string why;
};

// Live components of a type in creation order: not removed, on objects not being destroyed,
// active or not.
std::vector<eng::Component*> liveComponents(const eng::World& world, std::string_view type);
eng::Component* componentOn(const eng::GameObject& object, std::string_view type);
// A behaviour type the registry knows, or one of the engine's own component types.
bool knownType(std::string_view type);

// Every reference sees every live object, active or not, in creation order: `Bowl#2` is the
// second object named Bowl whichever of them is active. Commands that need an active object
// check that themselves.
ObjFound resolveObject(eng::World& world, const ObjExpr& ref);
ValueFound readField(eng::World& world, const FieldRef& ref);
// The behaviour a field reference or a call reads from (null for statics is fine).
eng::Behaviour* behaviourFor(eng::World& world, const std::shared_ptr<const ObjExpr>& owner,
                             const std::string& type, Status& status, std::string& why);

// Short forms for failure messages. A number shows the fewest digits that read back as the
// same float (or, when it is no float, the same double).
std::string formatNumber(double v);
std::string formatValue(const eng::Value& v);
std::string quote(std::string_view s);

}  // namespace play
