// The process-wide game state: what one scene decides for the scenes after it (mode, treat,
// cream, fruit, blender, step counters, coins earned in this game). Not a scene object; it is
// created on first use and lives until the process ends, so it survives every scene load. Every
// field reads as a static value of the type "GameManager" in play scripts; resetting the game's
// statics starts it afresh.
#pragma once

#include "engine/math.hpp"
#include "engine/registry.hpp"

namespace game {

struct GameManager {
    ENG_RECORD(GameManager)
    // The single instance, created on first use (main thread only, no locking).
    static GameManager& Instance();
    static GameManager* instance;

    // Yes/no fields are ints holding 0 or 1, as the scenes store and compare them.
    ENG_FIELD(int, _G_Simple_Mode) = 0;         // Free mode is being played
    ENG_FIELD(int, _G_Order_Mode) = 0;          // Order mode is being played
    ENG_FIELD(int, _G_Book_Mode) = 0;           // Book mode is being played
    ENG_FIELD(int, _G_Donut_Select) = 0;        // Order/Book: this game's treat is the plain donut
    ENG_FIELD(int, _G_Glaze_Donut_Select) = 0;  // Order: this game's treat is the glazed donut
    ENG_FIELD(int, _G_Donut_Cream_Layer) = 0;   // chosen cream, 1-based; 0 = none
    ENG_FIELD(int, _G_Eat) = 0;                 // the finished donut may be eaten by tapping
    ENG_FIELD(int, _G_Count_Shape_Glaze) = 0;   // drags counted on the glazed ring being shaped (5 = done)
    ENG_FIELD(int, _Glaze_Donut_Count) = 0;     // glazed rings finished in the shaping scene
    ENG_FIELD(int, _G_Fruits) = 0;              // chosen milkshake fruit, 1-based; 0 = none
    ENG_FIELD(int, _G_Machine) = 0;             // chosen blender, 1 or 2; 0 = none
    ENG_FIELD(int, loading_task) = 0;           // current milkshake cutting/scooping sub-task, from 1
    ENG_FIELD(int, loading_count) = 0;          // pieces done in the current sub-task, 0..7
    ENG_FIELD(eng::Vec3, is_old_position){};    // world position of the dragged item when it was pressed
    ENG_FIELD(int, _TotalEarnCoin) = 0;         // coins earned in the current game
    ENG_FIELD(int, book_Ref) = 0;               // 0-based index of the book whose lock popup opened last

    // The mode of this game: its flag is 1. The mode selection clears all three and sets one.
    bool inFreeMode() const { return _G_Simple_Mode == 1; }
    bool inOrderMode() const { return _G_Order_Mode == 1; }
    bool inBookMode() const { return _G_Book_Mode == 1; }
};

}  // namespace game
