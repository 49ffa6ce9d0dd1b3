/*
 * Passes the picks and toppings of the decoration on to the order ticket and the recipe book
 * without knowing their classes. A grid number is first turned into a face slot; the pick is then
 * written through a hook in Receivers, and in Book mode the book is told by name which comparison
 * to run. Hooks that are unset are skipped, and the book's operations then fall back to a lookup
 * by object name.
 */
#include "recipes/donut/decoration_calls.hpp"

#include "engine/ui.hpp"

namespace game::decoration {

namespace {

constexpr const char* kBookObject = "Order_Book";
constexpr const char* kBookType = "Book_Checking_Controller";

// A named operation of the book, skipped when the book is not here.
void callBook(eng::World& world, const char* operation) {
    // A hook that is set takes the operation over completely; the scene is not searched as well.
    if (Receivers::bookOperation) {
        Receivers::bookOperation(operation);
        return;
    }
    if (eng::GameObject* book = world.find(kBookObject))
        eng::invokeBinding({book, kBookType, operation, {}, {}});
}

// Kept as its own table because the names do not all follow slotName: the cream's operation has an
// extra "New" in it.
const char* compareOf(FaceSlot slot) {
    switch (slot) {
        case FaceSlot::Cream:
            return "Compare_New_Cream";
        case FaceSlot::Ear:
            return "Compare_Ear";
        case FaceSlot::Eyes:
            return "Compare_Eyes";
        case FaceSlot::Horn:
            return "Compare_Horn";
        case FaceSlot::Wing:
            return "Compare_Wing";
        case FaceSlot::Paw:
            return "Compare_Paw";
        case FaceSlot::Mouth:
            return "Compare_Mouth";
        case FaceSlot::Texture:
            return "Compare_Texture";
    }
    return "";
}

}  // namespace

// The table's order is the grid order, so grid 3 reads index 0 and grid 7 index 4, the wings. On
// false, `out` is left untouched and must not be read.
bool slotOfGrid(int grid, FaceSlot& out) {
    static constexpr FaceSlot kByGrid[] = {FaceSlot::Cream, FaceSlot::Ear,    FaceSlot::Eyes,
                                           FaceSlot::Horn,  FaceSlot::Wing,   FaceSlot::Paw,
                                           FaceSlot::Mouth, FaceSlot::Texture};
    if (grid < 3 || grid > 10) return false;
    out = kByGrid[grid - 3];
    return true;
}

const char* slotName(FaceSlot slot) {
    switch (slot) {
        case FaceSlot::Cream:
            return "Cream";
        case FaceSlot::Ear:
            return "Ear";
        case FaceSlot::Eyes:
            return "Eyes";
        case FaceSlot::Horn:
            return "Horn";
        case FaceSlot::Wing:
            return "Wing";
        case FaceSlot::Paw:
            return "Paw";
        case FaceSlot::Mouth:
            return "Mouth";
        case FaceSlot::Texture:
            return "Texture";
    }
    return "";
}

void recordOrderPick(FaceSlot slot, const std::string& sprite) {
    if (Receivers::madeRecord) Receivers::madeRecord(slot, sprite);
}

void recordBookPick(eng::World& world, FaceSlot slot, const std::string& sprite) {
    // One writer only: bookChoice wins over bookWrite when both are set.
    if (Receivers::bookChoice)
        Receivers::bookChoice(slot, sprite);
    else if (Receivers::bookWrite)
        Receivers::bookWrite(slotName(slot), sprite);
    // Comes after the write, because the comparison has to see the new pick.
    callBook(world, compareOf(slot));
}

void compareTopping(eng::World& world) { callBook(world, "Filling_Bar_Compare_Topping"); }

void hideBookHints(eng::World& world) {
    eng::GameObject* book = world.find(kBookObject);
    eng::Component* controller = book ? book->componentByTypeName(kBookType) : nullptr;
    const eng::TypeInfo* info = eng::TypeRegistry::global().find(kBookType);
    // The fields are read by name through the type's description, so both the component and its
    // registered type are needed.
    if (!controller || !info) return;
    for (const char* name : {"Hint_Btn", "Hint_Hand_Item"}) {
        const eng::FieldInfo* field = info->field(name);
        if (!field) continue;
        const eng::Value v = field->get(dynamic_cast<const eng::Behaviour*>(controller));
        if (eng::GameObject* o = v.object.get()) o->setActive(false);
    }
}

}  // namespace game::decoration
