// What the donut decoration reports as the child decorates: in Order mode every face pick goes
// into the order ticket's made record, in Book mode into the recipe book's choices, each followed
// by the book's comparison for that slot, and every topping kept is judged by the book. The
// ticket ("Donut_Controller") and the book ("Order_Book") are carried objects that may be
// missing; a missing receiver is skipped.
#pragma once

#include <functional>
#include <string>

#include "engine/world.hpp"

namespace game::decoration {

// The face slots of a made record, by decoration grid: 3 cream, 4 ear, 5 eyes, 6 horn, 7 wing,
// 8 paw, 9 mouth, 10 texture.
enum class FaceSlot { Cream, Ear, Eyes, Horn, Wing, Paw, Mouth, Texture };
// The slot of a grid number; false for the topping grids 1 and 2 and anything else.
bool slotOfGrid(int grid, FaceSlot& out);
const char* slotName(FaceSlot slot);  // "Cream", "Ear", ...

// The writers of the two records, set by the ticket and the book while they are live (empty
// when there is none): they put `sprite` into the slot of their record.
struct Receivers {
    static inline std::function<void(FaceSlot, const std::string&)> madeRecord;  // the ticket
    static inline std::function<void(FaceSlot, const std::string&)> bookChoice;  // the book
    // Where the book's comparisons go; empty: the named operation of the book on "Order_Book".
    static inline std::function<void(const char* operation)> bookOperation;

    // What the donut steps ask of the book and the ticket, filled in at start-up (the book's by
    // modes/book_checking_controller.cpp, the ticket's by modes/order.cpp); unset, nothing happens.
    static inline void (*bookWrite)(const std::string& slot,
                                    const std::string& sprite) = nullptr;  // book::writeChoice
    static inline void (*bookCream)(const std::string& sprite) = nullptr;  // book::writeCream
    static inline int (*bookOrderIndex)() = nullptr;                       // book::orderIndex (-1 unset)
    static inline void (*bookHintHand)() = nullptr;                        // book::showHintHand
    static inline void (*ticketHintHand)() = nullptr;  // the live ticket shows its order hint hand
};

// Order mode: the pick goes into the ticket's made record.
void recordOrderPick(FaceSlot slot, const std::string& sprite);
// Book mode: the pick goes into the book's choices, then the book compares that slot.
void recordBookPick(eng::World& world, FaceSlot slot, const std::string& sprite);
// Book mode: the book judges the newest topping (`Last_Topping` of the decoration).
void compareTopping(eng::World& world);
// Book mode, star popup: the book's hint button and hint hand go away.
void hideBookHints(eng::World& world);

}  // namespace game::decoration
