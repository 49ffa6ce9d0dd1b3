// The two telephone scenes of Order mode: the telephone rings, the child answers, the pen writes
// the customer's order on the paper note, and the order ticket "Donut_Controller" is made to go
// along with the chain.
#include <string>

#include "effects/dim_screen_below.hpp"
#include "effects/idle_hint.hpp"
#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "modes/order.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/draw_order.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::scenes {

namespace {

// How a look is shown on the note: on its own, big, or as one part of the little donut face.
enum class Place { Big, Candy, Face };

struct Category {
    const char* slot;     // display slot
    const char* options;  // option array
    const char* look;     // sprite name stem, as the decoration scene names its looks
    int count;
    Place place;
    int layer;  // over the note's own order: the face's parts lie as they do on the decorated donut
};
constexpr Category kCategories[] = {
    {"Cream_main", "Cream_Change", "donut_cream_", 6, Place::Big, 0},
    {"Sprinkle_main", "Sprinkle_Change", "sprinkle_", 8, Place::Big, 1},
    {"Candy_1", "Candy_Change_1", "candy_", 8, Place::Candy, 0},
    {"Candy_2", "Candy_Change_1", "candy_", 8, Place::Candy, 0},
    {"Candy_3", "Candy_Change_1", "candy_", 8, Place::Candy, 0},
    {"Candy_4", "Candy_Change_1", "candy_", 8, Place::Candy, 0},
    {"Ear", "Ear_Change", "ear_", 7, Place::Face, 1},
    {"Horn", "Horn_Change", "horn_", 8, Place::Face, 2},
    {"Texture", "Texture_Change", "texture_", 8, Place::Face, 4},
    {"Eyes", "Eyes_Change", "eyes_", 8, Place::Face, 5},
    {"Wing", "Wing_Change", "wing_", 7, Place::Face, 0},
    {"Paw", "Paw_Change", "paw_", 6, Place::Face, 6},
    {"Mouth", "Mouth_Change", "mouth_", 8, Place::Face, 5},
};
constexpr int kFaceDonutLayer = 3;  // the little donut, over the wings, ears and horns

// The note reads at a glance: along the top the cream and the sprinkle, big (each picture is the
// decoration's whole-donut frame; the sprinkle lies on a plain donut); under them the four candies
// in a row; at the bottom a little plain donut wearing every face item at once, as the child will
// make it.
constexpr float kBigSize = 2.3f, kCandySize = 0.95f, kFaceSize = 2.25f;
constexpr eng::Vec3 kFaceAt{0, -1.85f, 0};
eng::Vec3 cellOf(int i) {
    switch (kCategories[i].place) {
        case Place::Big:
            return {i == 0 ? -1.15f : 1.15f, 1.6f, 0};
        case Place::Candy:
            return {-1.65f + 1.1f * static_cast<float>(i - 2), -0.05f, 0};
        case Place::Face:
            break;
    }
    return kFaceAt;
}
float sizeOf(int i) {
    switch (kCategories[i].place) {
        case Place::Big:
            return kBigSize;
        case Place::Candy:
            return kCandySize;
        case Place::Face:
            break;
    }
    return kFaceSize;
}

// The looks of an order laid on a note; `suffix` names the second copy's slots.
std::vector<eng::GameObject*> looksOn(eng::World& w, eng::GameObject& note, const std::string& suffix,
                                      int sortingOrder) {
    layout::sprite(w, {.name = "Face_Donut" + suffix, .parent = &note, .position = kFaceAt}, "donut_plain",
                   sortingOrder + kFaceDonutLayer, {kFaceSize, kFaceSize});
    layout::sprite(w, {.name = "Sprinkle_Donut" + suffix, .parent = &note, .position = cellOf(1)},
                   "donut_plain", sortingOrder, {kBigSize, kBigSize});
    std::vector<eng::GameObject*> slots;
    for (int i = 0; i < static_cast<int>(std::size(kCategories)); ++i) {
        const float size = sizeOf(i);
        slots.push_back(&layout::sprite(
            w, {.name = std::string(kCategories[i].slot) + suffix, .parent = &note, .position = cellOf(i)},
            std::string(kCategories[i].look) + "1", sortingOrder + kCategories[i].layer, {size, size}));
    }
    return slots;
}

// The ticket with its order popup: carried through the chain, and drawn over the decoration's
// toppings wherever it meets them.
Donut_Controller_Comparison& ticket(eng::World& w, eng::GameObject*& popupOut) {
    eng::GameObject& t = layout::sprite(w, {.name = "Donut_Controller", .position = {-5.6f, -2.9f, 0}},
                                        "order_ticket", overToppings(400), {1.5f, 1.95f});
    t.addComponent<eng::BoxCollider>(eng::Vec3{1.5f, 1.95f, 0.2f});
    auto& c = t.addComponent<Donut_Controller_Comparison>();
    eng::GameObject& ad = layout::sprite(w, {.name = "AD", .parent = &t, .position = {0.55f, 0.8f, 0}},
                                         "star_full", overToppings(401), {0.5f, 0.5f});
    ad.getComponent<eng::SpriteRenderer>()->setEnabled(false);
    eng::GameObject& dim =
        layout::sprite(w, {.name = "Black_Bg", .parent = &t, .position = {5.6f, 2.9f, 0}, .active = false},
                       "dim_backdrop", overToppings(2000), {40, 24});
    // The popup's moves are in the holder's units: opened it fills the middle of the screen.
    eng::GameObject& holder = layout::object(
        w, {.name = "Pop_Up_Holder", .parent = &t, .position = {3.8f, 3.38f, 0}, .scale = {0.3f, 0.3f, 1}});
    eng::GameObject& popup = layout::sprite(
        w, {.name = "Pop_Up_all_Items", .parent = &holder, .position = {9.5f, 10, 0}, .scale = {0, 0, 1}},
        "paper_note", overToppings(2001), {4.8f, 6.4f});
    popup.addComponent<eng::BoxCollider>(eng::Vec3{4.8f, 6.4f, 0.2f});
    popup.addComponent<Pop_Scale_Downn>().Black_Bg = &dim;
    // While the order is shown again nothing else can be pressed, the screen's buttons neither;
    // a tap on the note closes it.
    scenes::menu::screenBlocker(w, dim, "Pop_Up_Blocker", 50, {popup.ref()});
    // What it blocks looks blocked: the screen's grids and buttons darken with the world.
    if (eng::GameObject* blocker = dim.findChild("Pop_Up_Blocker")) blocker->addComponent<Dim_Screen_Below>();
    eng::GameObject& looks = layout::object(w, {.name = "Pop_Up_Looks", .parent = &popup});
    looksOn(w, looks, "_R", overToppings(2002));
    eng::GameObject& hand = layout::sprite(
        w, {.name = "Hint_Hand_Item_Order", .parent = &t, .position = {0.6f, -0.6f, 0}, .active = false},
        "hint_hand", overToppings(402), {1, 1});
    // A reminder that the ticket shows the order: it stands back while a step's own hint shows.
    hand.addComponent<Hint_Hand>().reminder = true;
    c.Refer_Donut_Pop_Up = &popup;
    c.Black_Bg = &dim;
    c.Hint_Hand_Item_Order = &hand;
    popupOut = &popup;
    return c;
}

template <class Controller>
void telephoneScene(eng::World& w, bool donut) {
    layout::mainCamera(w);
    // The mixing scene's kitchen at its size there, tall enough for 4:3.
    layout::backdrop(w, {.name = "Background"}, "donut_mix_bg", -10, {17.07f, 9.6f});
    eng::GameObject& director =
        layout::object(w, {.name = donut ? "Order_Generate_Main" : "Order_Generate_Main_Glaze_Donut"});

    // The telephone, shaking while it rings; a press answers.
    eng::GameObject& phone = layout::sprite(w, {.name = "Telephone", .position = {-3.3f, -0.5f, 0}},
                                            "telephone", 10, {3.3f, 3.3f});
    phone.addComponent<eng::BoxCollider>(eng::Vec3{3.3f, 3.3f, 0.2f});
    phone.addComponent<eng::PressButton>().bindPress<&Controller::Telephone_Btn, Controller>(&director);
    phone.addComponent<eng::Animator>().addClip(
        {.name = "Ring",
         .length = 0.5f,
         .loop = true,
         .tracks = {{.rotation = {{0, -6}, {0.25f, 6}, {0.5f, -6}}}}});
    eng::GameObject& ring =
        layout::sprite(w, {.name = "Sound_Layer", .parent = &phone, .position = {0, 0.9f, 0}}, "phone_ring",
                       11, {4.2f, 2.1f});
    auto& ringing =
        layout::object(w, {.name = "Telephone_s"}).addComponent<eng::AudioSource>("telephone_ring", true);
    ringing.playOnAwake = true;

    // The note with the drawn order, written look by look once the call is answered.
    eng::GameObject& note =
        layout::sprite(w, {.name = "Paper_Note", .position = {3.3f, 0, 0}}, "paper_note", 5, {4.8f, 6.4f});
    std::vector<eng::GameObject*> slots = looksOn(w, note, "", 6);
    std::vector<eng::ObjRef> writing;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        eng::GameObject& s = *slots[i];
        s.getComponent<eng::SpriteRenderer>()->color.a = 0;
        const float at = 0.6f * static_cast<float>(i);
        auto& a = s.addComponent<eng::Animator>();
        a.addClip({.name = "Write",
                   .length = at + 0.5f,
                   .tracks = {{.scale = {{0, {0.4f, 0.4f, 1}}, {at, {0.4f, 0.4f, 1}}, {at + 0.5f, {1, 1, 1}}},
                               .alpha = {{0, 0}, {at, 0}, {at + 0.5f, 1}}}}});
        a.setEnabled(false);
        writing.push_back(&s);
    }
    eng::GameObject& options = layout::object(w, {.name = "Order_Looks", .active = false});
    auto& drawer = note.addComponent<Random_Order_Generated>();
    eng::GameObject* pen = &layout::sprite(w, {.name = "Pen", .parent = &note, .position = {-1.2f, 2.7f, 0}},
                                           "pen", 30, {0.4f, 1.6f});
    auto& penAnim = pen->addComponent<eng::Animator>();
    penAnim.addClip({.name = "Write",
                     .length = 9.5f,
                     .tracks = {{.position = {{0, {-1.2f, 2.4f, 0}},
                                              {1.5f, {1.6f, 2.4f, 0}},
                                              {3, {-1.2f, 1.4f, 0}},
                                              {4.5f, {1.6f, 1.4f, 0}},
                                              {6, {-1.2f, 0.4f, 0}},
                                              {7.5f, {1.6f, -0.6f, 0}},
                                              {9.5f, {0.2f, -1.8f, 0}}},
                                 .rotation = {{0, 12}, {0.5f, 4}, {1, 12}, {1.5f, 4}}}}});
    penAnim.setEnabled(false);
    auto& penSound = layout::object(w, {.name = "pen_s"}).addComponent<eng::AudioSource>("pen_writing", true);

    std::vector<eng::ObjRef>* arrays[] = {
        &drawer.Cream_Change, &drawer.Sprinkle_Change, &drawer.Candy_Change_1, &drawer.Ear_Change,
        &drawer.Horn_Change,  &drawer.Texture_Change,  &drawer.Eyes_Change,    &drawer.Wing_Change,
        &drawer.Paw_Change,   &drawer.Mouth_Change};
    eng::ObjRef* display[] = {&drawer.Cream_main, &drawer.Sprinkle_main, &drawer.Candy_1, &drawer.Candy_2,
                              &drawer.Candy_3,    &drawer.Candy_4,       &drawer.Ear,     &drawer.Horn,
                              &drawer.Texture,    &drawer.Eyes,          &drawer.Wing,    &drawer.Paw,
                              &drawer.Mouth};
    int array = 0;
    for (std::size_t i = 0; i < std::size(kCategories); ++i) {
        *display[i] = slots[i];
        if (i >= 3 && i <= 5) continue;  // the four candies share one option array
        for (int n = 1; n <= kCategories[i].count; ++n) {
            const std::string look = kCategories[i].look + std::to_string(n);
            arrays[array]->push_back(&layout::sprite(
                w,
                {.name = std::string(kCategories[i].options) + "_" + std::to_string(n), .parent = &options},
                look));
        }
        ++array;
    }

    eng::GameObject* popup = nullptr;
    Donut_Controller_Comparison& t = ticket(w, popup);
    eng::ObjRef* mirrored[] = {&drawer.Cream_main_R, &drawer.Sprinkle_main_R, &drawer.Candy_1_R,
                               &drawer.Candy_2_R,    &drawer.Candy_3_R,       &drawer.Candy_4_R,
                               &drawer.Ear_R,        &drawer.Horn_R,          &drawer.Texture_R,
                               &drawer.Eyes_R,       &drawer.Wing_R,          &drawer.Paw_R,
                               &drawer.Mouth_R};
    for (std::size_t i = 0; i < std::size(kCategories); ++i)
        *mirrored[i] = w.findIncludingInactive(std::string(kCategories[i].slot) + "_R");

    eng::GameObject& done = layout::sprite(w, {.name = "Act_Pop_Up_Bg", .active = false}, "dim_backdrop",
                                           overToppings(1000), {40, 24});
    auto& c = director.addComponent<Controller>();
    c.Donut_Controller = &t.gameObject();
    c.Pop_All_Item_R = popup;
    c.Telephone = &phone;
    c.Telephone_s = &ringing.gameObject();
    c.Pen = pen;
    c.Animation_Object = writing;
    c.pen_s = &penSound.gameObject();
    c.Act_Pop_Up_Bg = &done;
    if (donut) c.Sound_Layer = &ring;

    // The idle hint points at the telephone.
    eng::GameObject& hand =
        layout::sprite(w, {.name = "Hint_Hand_Telephone", .position = {-2.6f, -1.4f, 0}, .active = false},
                       "hint_hand", 50, {1.2f, 1.2f});
    hand.addComponent<Hint_Hand>();
    layout::object(w, {.name = "Wating_for_hint_script"}).addComponent<Wating_for_hint_script>().hint_hand =
        &hand;
}

}  // namespace

GAME_SCENE_LAYOUT("02_01_Order_Genr_Donut_Telephone", buildDonutTelephone) {
    telephoneScene<Order_Generate_Main>(w, true);
}
GAME_SCENE_LAYOUT("Order_Generate_Glaze_Donut_Tele", buildGlazedTelephone) {
    telephoneScene<Order_Generate_Main_Glaze_Donut>(w, false);
}

}  // namespace game::scenes
