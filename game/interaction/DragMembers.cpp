/*
 * Switches an item between its held and resting state. SortingDragItem runs the same rules on lift
 * and after release, and Drag_Donut_6 sets a static flag on Donut_MaskDetect instead.
 */
#include "interaction/DragMembers.hpp"

#include "recipes/donut/Donut_MaskDetect.hpp"

namespace game {

ENG_REGISTER_TYPE(Drag);

// When several rules match, the last one wins for the item itself: a "Flour_Spoon_Coll" tagged
// "drag_item" ends at 23 while held, not 50.
void SortingDragItem::applySortingRules(bool held) {
    eng::GameObject& item = gameObject();
    if ((rules_ & kSortDragItemTag) && item.compareTag("drag_item")) setSortingOrder(&item, held ? 50 : 12);
    if ((rules_ & kSortFlourSpoon) && item.name() == "Flour_Spoon_Coll") {
        setSortingOrder(&item, held ? 23 : 19);
        setSortingOrder(world().find("flour_in_Spoon"), held ? 24 : 20);
        setSortingOrder(world().find("front_layer_Spoon"), held ? 33 : 21);
    }
    if ((rules_ & kSortEggTag) && item.compareTag("egg")) setSortingOrder(&item, held ? 29 : 24);
}

ENG_REGISTER_TYPE(Drag_Item_Donut_Making_2);
ENG_REGISTER_TYPE(Drag_Item_Glaze_Donut_Making_1);
ENG_REGISTER_TYPE(Drag_Item_Shake);
ENG_REGISTER_TYPE(Drag_Donut_Shape_4);
ENG_REGISTER_TYPE(Drag_Donut_Shape_5);
ENG_REGISTER_TYPE(Drag_Glaze_Donut_3_Shape);

void Drag_Donut_6::afterPressEvent() { Donut_MaskDetect::check_is_Scrapper = true; }
void Drag_Donut_6::afterReleaseEvent() { Donut_MaskDetect::check_is_Scrapper = false; }
ENG_REGISTER_TYPE(Drag_Donut_6);

ENG_REGISTER_TYPE(Drag_Glaze_Donut_4);
ENG_REGISTER_TYPE(Generate_Item_Drag_Donut_Making_7);

}  // namespace game
