/*
 * Sets sprite orders from the rule bits chosen at construction, once on press and once after
 * release. The tests are independent, so when an item matches two rules the later one decides its
 * order.
 */
#include "interaction/drag_members.hpp"

#include "interaction/drag_clamped.hpp"

namespace game {

void SortingDragItem::applySortingRules(bool held) {
    eng::GameObject& item = gameObject();
    if ((rules_ & kSortDragItemTag) && item.compareTag("drag_item")) setSortingOrder(&item, held ? 50 : 12);
    if ((rules_ & kSortFlourSpoon) && item.name() == "Flour_Spoon_Coll") {
        setSortingOrder(&item, held ? 23 : 19);
        // A layer missing from the scene is skipped.
        setSortingOrder(world().find("flour_in_Spoon"), held ? 24 : 20);
        setSortingOrder(world().find("front_layer_Spoon"), held ? 33 : 21);
    }
    if ((rules_ & kSortEggTag) && item.compareTag("egg")) setSortingOrder(&item, held ? 29 : 24);
}

ENG_REGISTER_BEHAVIOUR(Drag);
ENG_REGISTER_BEHAVIOUR(Drag_Generic);

}  // namespace game
