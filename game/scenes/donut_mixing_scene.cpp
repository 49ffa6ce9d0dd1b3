// "2_Donut_Making": the mixing bowl on the left, each ingredient arriving on the right of the
// counter, the mixer waiting at the right edge until the bowl is full.
#include <cmath>

#include "effects/idle_hint.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "recipes/donut/donut_making_2_main.hpp"
#include "recipes/donut/donut_members.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"

namespace game::scenes {

namespace {

using Main = Donut_Making_2_Main;

// The bowl stands on the counter with its foot clear of the banner's band; every pour and stream
// is `kLift` higher than the counter alone would have it, to meet the bowl's rim.
constexpr float kLift = 0.55f;
// The height works out at -1.75 + 0.55 = -1.2. kLift is already inside it, so positions derived
// from kBowlAt, such as the butter's and the eggs', must not add it again.
constexpr eng::Vec3 kBowlAt{-2.9f, -1.75f + kLift, 0};
// Shared by the bowl's front, its back and the layers inside it. The pictures are drawn in one
// common frame, so a different size for one of them would put it out of line with the rest.
constexpr eng::Vec2 kBowlSize{3.6f, 2.7f};
constexpr eng::Vec3 kSpot{3.3f, -1.2f, 0};  // where each ingredient stands when it arrives
constexpr float kOffRight = 10;             // groups wait this far to the right

// A pourable or droppable ingredient: a sprite with a box, dragged, lifted while held.
eng::GameObject& ingredient(eng::World& w, eng::GameObject& group, const std::string& name,
                            const std::string& sprite, eng::Vec2 size, eng::Vec3 at = kSpot) {
    // `at` is local to the group. An item at kSpot in a waiting group therefore stands at x 13.3,
    // and reaches 3.3 once its group is moved to x 0.
    eng::GameObject& o = layout::sprite(
        w, {.name = name, .parent = &group, .position = at, .tag = "drag_item"}, sprite, 12, size);
    o.addComponent<eng::BoxCollider>(eng::Vec3{size.x, size.y, 1});
    o.addComponent<Drag_Item_Donut_Making_2>();
    return o;
}

// The drop target, tap handler and tilt watcher of a pourable item.
void pourable(eng::GameObject& item, Main& main, eng::Vec2 pourAt) {
    // Copies the hand and the tilt hint out of `main` at the moment of the call, so both must be
    // set there before the first pourable item is built.
    auto& target = item.addComponent<Collider_Script_Donut_Making_2>();
    target._Game_Object = item.name();
    // Repeats the name the bowl object is given in the layout below; rename both together.
    target._Col_Game_Object = "Bowl";
    target.Hand = main.Hand_Main;
    target.till_indication = main.till_indication;
    target.x_pos = pourAt.x;
    // Callers pass the height without the lift: the milk's 0.6 becomes 1.15 here.
    target.y_pos = pourAt.y + kLift;
    // Added switched off, so an item that is waiting or still being dragged does not have its tilt
    // watched from the start.
    item.addComponent<Till_Script_Donut_Making>().setEnabled(false);
}

// A pour stream: a falling trickle of the ingredient's colour, running while shown.
eng::GameObject& stream(eng::World& w, const std::string& name, eng::Vec3 at, eng::Color colour,
                        eng::ParticleStyle style = eng::ParticleStyle::Bubbles) {
    // The depth of `at` is ignored in favour of a fixed -0.5, and the height gets the lift: the
    // milk's 0.45 becomes 1.0. The object starts inactive with playOnAwake set, so showing it is
    // what starts the trickle.
    auto& p =
        layout::particles(w, {.name = name, .position = {at.x, at.y + kLift, -0.5f}, .active = false}, style);
    p.looping = true;
    p.playOnAwake = true;
    // With a lifetime of 0.6 s this keeps about 42 particles in the air at once (70 x 0.6);
    // raising either value raises that number.
    p.rate = 70;
    p.speed = 0.5f;
    p.lifetime = 0.6f;
    p.gravity = -9;
    p.palette = {colour};
    return p.gameObject();
}

// A layer inside the bowl: same frame as the bowl, grown from nothing when poured.
eng::GameObject& layer(eng::World& w, eng::GameObject& bowl, const std::string& name,
                       const std::string& sprite, int order, bool active = true,
                       eng::Vec3 scale = {0, 0, 0}) {
    // Being a child of the bowl, a layer follows when the bowl is moved or shrunk. With the
    // default arguments it is active but scaled to zero, so it is hidden by its size and appears
    // by growing, not by being switched on.
    return layout::sprite(w, {.name = name, .parent = &bowl, .scale = scale, .active = active}, sprite, order,
                          kBowlSize);
}

// Just a container at height 0: its children carry the real positions, which equal world positions
// once the group stands at x 0.
eng::GameObject& group(eng::World& w, const std::string& name, bool onScreen = false) {
    return layout::object(w, {.name = name, .position = {onScreen ? 0 : kOffRight, 0, 0}});
}

}  // namespace

// Builds the whole scene in its opening state and hands references to the controller and the drop
// targets. Several steps copy a reference set earlier, so the order matters: hints and bowl first,
// then the ingredients, then the mixer and the lists that gather everything up.
GAME_SCENE_LAYOUT("2_Donut_Making", buildDonutMixing) {
    const kit::Scene scene = kit::scene(w, {.sprite = "donut_mix_bg"});
    kit::feedbackVoice(w, kit::kitchenBursts());
    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    // Kept in a variable because the mixer, built much further down, is given the part that slides
    // in.
    const auto next = kit::nextButton<&Next_Btn_Donut_Making::_Next_Btn>(
        w, scene,
        {.to = {sceneNumber("3_Donut_Making")}, .pressable = "Next_Btn_Donut_Making", .waitingX = 500});

    eng::GameObject& controllerObject = layout::object(w, {.name = "Donut_Making_2_Main"});
    auto& main = controllerObject.addComponent<Main>();
    eng::GameObject& sounds = layout::object(w, {.name = "Sounds", .parent = &controllerObject});

    // Carries whichever ingredient can be taken now over to the bowl and goes back for it.
    eng::GameObject& handMain = kit::dragHand(w, scene, {.name = "Hand_Main"});
    // Set before any ingredient exists, since the drop targets copy it. The hand's own list of
    // items can't be filled yet and follows after the mixer.
    main.Hand_Main = handMain.ref();
    eng::GameObject& tilt =
        layout::sprite(w, {.name = "till_indication", .position = {0.6f, 2.6f, -1}, .active = false},
                       "tilt_hint", kHintHandOrder, {1.5f, 1.5f});
    kit::hintHand(tilt);  // a hint of its own: no other hand shows beside it
    main.till_indication = tilt.ref();

    // --- the bowl and its layers ------------------------------------------------------------------
    eng::GameObject& bowl =
        layout::sprite(w, {.name = "Bowl", .position = kBowlAt}, "bowl_front", 30, kBowlSize);
    // Smaller than the 3.6 x 2.7 picture, so the outer edge of the bowl does not belong to the
    // drop area.
    bowl.addComponent<eng::BoxCollider>(eng::Vec3{3.0f, 2.0f, 1});
    main.Bowl = bowl.ref();
    // The back is drawn at order 10 and the front at 30. Whatever should look as if it were inside
    // the bowl needs an order between them; the layers below use 11 to 22, later ingredients
    // covering earlier ones.
    layout::sprite(w, {.name = "Bowl_Back", .parent = &bowl}, "bowl_back", 10, kBowlSize);
    main.Milk_in_Bowl = layer(w, bowl, "Milk_in_Bowl", "bowl_milk", 11).ref();
    main.Sugar_Layer_in_Blenbder = layer(w, bowl, "Sugar_Layer_in_Blenbder", "bowl_sugar", 12).ref();
    main.Flour_Layer_In_bowl = layer(w, bowl, "Flour_Layer_In_bowl", "bowl_flour", 13).ref();
    main.Baking_Soda_In_Bowl = layer(w, bowl, "Baking_Soda_In_Bowl", "bowl_soda", 14).ref();
    main.Flour_Box_In_Bowl = layer(w, bowl, "Flour_Box_In_Bowl", "bowl_grain_flour", 15).ref();
    // Unlike the five layers before it, this one is both inactive and scaled to zero, so it has to
    // be switched on and also grown before it shows.
    main.Peanut_In_Bowl = layer(w, bowl, "Peanut_In_Bowl", "bowl_peanuts", 16, false).ref();
    // Butter and yolks are placed at full size but inactive: switching them on is enough, with no
    // growing.
    eng::GameObject& butterIn = layer(w, bowl, "Butter_Active", "bowl_butter", 17, false, {1, 1, 1});
    main.Butter_Active = butterIn.ref();
    main.Egg_in_bowl = {layer(w, bowl, "Egg_in_bowl_1", "bowl_yolk_1", 18, false, {1, 1, 1}).ref(),
                        layer(w, bowl, "Egg_in_bowl_2", "bowl_yolk_2", 19, false, {1, 1, 1}).ref()};
    eng::GameObject& mixing = layer(w, bowl, "Bowl_Mixture_Anim", "bowl_mixing", 21, false, {1, 1, 1});
    // One full sine wave fits the 0.8 s clip, so the loop joins without a jump. The bowl's
    // contents rock to 4 degrees at 0.2 s, back through 0 at 0.4 s and to -4 degrees at 0.6 s.
    kit::clip(mixing, "Mixing", 0.8f, true,
              [](eng::GameObject& o, float t) { o.setLocalRotationZ(4 * std::sin(t / 0.8f * 6.2831853f)); });
    eng::GameObject& batter = layer(w, bowl, "Final_Layer_Mixture", "bowl_batter", 22, false, {1, 1, 1});
    // The batter spreads to full size in 2.5 s and is opaque after 0.6 s. Halfway, at 1.25 s, its
    // scale is 0.925 by 0.85. The last half second holds the finished look, because both values
    // are capped at 1.
    kit::clip(batter, "Batter", 3, false, [](eng::GameObject& o, float t) {
        const float grow = std::min(1.0f, t / 2.5f);
        o.setLocalScale({0.85f + 0.15f * grow, 0.7f + 0.3f * grow, 1});
        kit::alpha(o, std::min(1.0f, t / 0.6f));
    });

    // --- milk, sugar, flour, baking soda, grain flour ---------------------------------------------
    eng::GameObject& milkGroup = group(w, "Milk_Main", true);
    // The milk is the first step, so its group is already on screen and the controller gets no
    // reference to the group, just to the pack.
    eng::GameObject& milk = ingredient(w, milkGroup, "milk_pack", "milk_pack", {1.2f, 1.8f});
    main.Milk_Pack = milk.ref();
    pourable(milk, main, {-1.4f, 0.6f});
    main.Milk_Particle = stream(w, "Milk_Particle", {-2.3f, 0.45f, 0}, {1, 1, 1, 1}).ref();

    eng::GameObject& sugarGroup = group(w, "Sugar_Main");
    main.Sugar_Main = sugarGroup.ref();
    // The pot is shorter than the milk pack and so is centred lower: 1.4 tall at -1.4 puts its
    // bottom at -2.1, the same as the pack's 1.8 at -1.2. Adjust the height with the size to keep
    // the bottoms level.
    eng::GameObject& sugar =
        ingredient(w, sugarGroup, "Sugar_coll", "sugar_pot", {1.1f, 1.4f}, {kSpot.x, -1.4f, 0});
    main.Sugar_Coll = sugar.ref();
    // The contents are a sprite apart from the pot, drawn just behind it (11 against 12), so they
    // can change while the pot stays as it is.
    main.Sugar_in_Pot =
        layout::sprite(w, {.name = "Sugar_in_Pot", .parent = &sugar}, "sugar_in_pot", 11, {1.1f, 1.4f}).ref();
    pourable(sugar, main, {-1.6f, 0.6f});
    main.Sugar_Particle =
        stream(w, "Sugar_Particle", {-2.3f, 0.6f, 0}, {1, 1, 1, 1}, eng::ParticleStyle::Sparkle).ref();

    eng::GameObject& flourGroup = group(w, "Flour_Main");
    main.Flour_Main = flourGroup.ref();
    eng::GameObject& spoon =
        ingredient(w, flourGroup, "Flour_Spoon_Coll", "flour_spoon", {2.0f, 1.0f}, {kSpot.x, -1.7f, 0});
    // Overrides the tag that ingredient() has just set.
    spoon.setTag("Untagged");  // the spoon has its own sorting rule
    // Replaces the order 12 from ingredient(). Spoon 19, flour 20 and spoon front 21 must stay in
    // this sequence, so that the flour lies in the hollow, and below 30, so that the bowl's front
    // still covers them.
    spoon.getComponent<eng::SpriteRenderer>()->sortingOrder = 19;
    main.Flour_Spoon = spoon.ref();
    main.Flour_In_Spoon =
        layout::sprite(w, {.name = "flour_in_Spoon", .parent = &spoon}, "flour_in_spoon", 20, {2.0f, 1.0f})
            .ref();
    layout::sprite(w, {.name = "front_layer_Spoon", .parent = &spoon}, "flour_spoon_front", 21, {2.0f, 1.0f});
    pourable(spoon, main, {-2.0f, 0.3f});
    main.Flour_Particle =
        stream(w, "Flour_Particle", {-2.9f, 0.0f, 0}, {1, 0.97f, 0.9f, 1}, eng::ParticleStyle::Smoke).ref();

    eng::GameObject& sodaGroup = group(w, "Baking_Soda_Main");
    main.Baking_Soda_Main = sodaGroup.ref();
    eng::GameObject& soda =
        ingredient(w, sodaGroup, "Baking_Soda_coll", "baking_soda_box", {1.1f, 1.4f}, {kSpot.x, -1.4f, 0});
    main.Baking_Soda_Coll = soda.ref();
    // Here the contents are drawn in front of the box (13 against 12), the reverse of the sugar
    // pot.
    main.Baking_Soda_In_Box = layout::sprite(w, {.name = "Baking_Soda_In_Box", .parent = &soda},
                                             "baking_soda_in_box", 13, {1.1f, 1.4f})
                                  .ref();
    pourable(soda, main, {-1.6f, 0.6f});
    main.Baking_Soda_Particle =
        stream(w, "Baking_Soda_Particle", {-2.3f, 0.6f, 0}, {0.85f, 0.93f, 1, 1}, eng::ParticleStyle::Smoke)
            .ref();

    eng::GameObject& boxGroup = group(w, "Flour_Box_Main");
    main.Flour_Box_Main = boxGroup.ref();
    eng::GameObject& box = ingredient(w, boxGroup, "Flour_Box_Coll", "flour_box", {1.2f, 1.8f});
    main.Flour_Box_Coll = box.ref();
    pourable(box, main, {-1.4f, 0.6f});
    main.Flour_Box_Particle = stream(w, "Flour_Box_Particle", {-2.3f, 0.65f, 0}, {0.93f, 0.85f, 0.65f, 1},
                                     eng::ParticleStyle::Smoke)
                                  .ref();

    // --- peanuts ----------------------------------------------------------------------------------
    eng::GameObject& peanutGroup = group(w, "Peanut_Bottle_Main");
    main.Peanut_Bottle_Main = peanutGroup.ref();
    eng::GameObject& bottle = ingredient(w, peanutGroup, "Peanut_Bottle_Coll", "peanut_bottle", {1.2f, 1.8f});
    main.Peanut_Bottle_Coll = bottle.ref();
    main.Peanut_In_Bottle =
        layout::sprite(w, {.name = "Peanut_In_Bottle", .parent = &bottle, .position = {0, -0.25f, 0}},
                       "peanuts_in_bottle", 11, {0.9f, 0.9f})
            .ref();
    // Poured like the others, ending at height 1.35, but without a particle stream. That is why
    // six items pour while All_Particle holds five streams.
    pourable(bottle, main, {-1.2f, 0.8f});

    // --- butter, then salt --------------------------------------------------------------------------
    eng::GameObject& board = group(w, "Butter_Board");
    main.Butter_Board = board.ref();
    layout::sprite(w, {.name = "Board", .parent = &board, .position = {kSpot.x, -2.3f, 0}}, "butter_board", 9,
                   {2.2f, 1.1f});
    // The butter gets no pourable(): it is dropped, not tilted. Its drop target is wired further
    // down, because it points to the salt group, which has to exist first.
    eng::GameObject& butter = ingredient(w, board, "Butter", "butter", {1.1f, 0.8f}, {kSpot.x, -1.95f, 0});
    // A second butter, outside the board's group and placed in world coordinates, plays the fall.
    // Order 25 puts it over the layers in the bowl but behind the bowl's front, so it seems to
    // sink in.
    eng::GameObject& butterAnim = layout::sprite(
        w, {.name = "Butter_Anim", .position = {kBowlAt.x, kBowlAt.y + 0.9f, 0}, .active = false}, "butter",
        25, {1.1f, 0.8f});
    kit::clip(butterAnim, "Butter_Drop", 2.1f, false, [](eng::GameObject& o, float t) {
        // Drops into the bowl, squashes and melts away.
        const float drop = std::min(1.0f, t / 0.5f);
        // Squaring the drop makes the fall speed up: from -0.3 the butter is 0.15 lower at 0.25 s
        // and 0.6 lower, at -0.9, from 0.5 s on.
        o.setLocalPosition({kBowlAt.x, kBowlAt.y + 0.9f - 0.6f * drop * drop, 0});
        // Melting runs from 0.6 s to 2.0 s, so the butter is fully faded shortly before the clip
        // ends at 2.1 s. At 1.3 s melt is 0.5: 1.2 wide, 0.7 high and half transparent.
        const float melt = std::clamp((t - 0.6f) / 1.4f, 0.0f, 1.0f);
        o.setLocalScale({1 + 0.4f * melt, 1 - 0.6f * melt, 1});
        kit::alpha(o, 1 - melt);
    });
    main.Butter_Anim = butterAnim.ref();

    // Not stored in the controller; the butter's drop target holds it as the item that comes next.
    eng::GameObject& saltGroup = group(w, "Salt_Main");
    eng::GameObject& salt =
        ingredient(w, saltGroup, "Salt_Bottle", "salt_bottle", {0.8f, 1.6f}, {kSpot.x, -1.5f, 0});
    // A separate bottle for the shaking, so the dragged one needs no animation of its own. It
    // stands in world coordinates at height 1.05 and stays hidden until the drop.
    eng::GameObject& saltAnim =
        layout::sprite(w, {.name = "Salt_Anim", .position = {-2.2f, 0.5f + kLift, 0}, .active = false},
                       "salt_bottle", 25, {0.8f, 1.6f});
    kit::clip(saltAnim, "Salt_Shake", 2.5f, false, [](eng::GameObject& o, float t) {
        // Tipped over the bowl, shaken four times, then gone.
        o.setLocalRotationZ(140 + 12 * std::sin(t * 10));
        // The bottle stays opaque until 2.1 s and then fades over 0.4 s, reaching zero exactly at
        // the clip's end.
        kit::alpha(o, t < 2.1f ? 1 : std::max(0.0f, 1 - (t - 2.1f) / 0.4f));
        // The grains are a particle system of their own and are stopped as the fade begins. They
        // are looked up by name among the bottle's children, so the name and the parenting below
        // must both stay; otherwise the lookup finds nothing and the salt keeps falling.
        if (t >= 2.1f)
            if (eng::GameObject* grains = o.findChild("Salt_Particle"))
                if (auto* p = grains->getComponent<eng::ParticleSystem>()) p->stop();
    });
    eng::GameObject& saltStream =
        stream(w, "Salt_Particle", {-1.6f, -0.25f, 0}, {1, 1, 1, 1}, eng::ParticleStyle::Sparkle);
    // Attached to the bottle, the stream turns and shows with it; the world position passed to
    // stream() is replaced by the local one below.
    saltStream.setParent(&saltAnim);
    // This is the top of the 1.6 tall bottle. Tipped by 140 degrees, that point swings to about
    // 0.51 left of and 0.61 below the bottle's centre, near (-2.71, 0.44), which is over the bowl.
    saltStream.setLocalPosition({0, 0.8f, -0.5f});
    // Activated after it has its parent: the hidden bottle keeps it quiet, and showing the bottle
    // starts the grains along with the shake.
    saltStream.setActive(true);
    // Inactive with playOnAwake set, so the loop is started by switching the object on and not by
    // a call to play it.
    eng::GameObject& saltSound = kit::sound(w, {.name = "Sound_S",
                                                .clip = "pour_powder",
                                                .parent = &saltGroup,
                                                .loop = true,
                                                .playOnAwake = true,
                                                .active = false})
                                     .gameObject();

    auto& butterTarget = butter.addComponent<Collider_Script_Butter_Donut_Making_2>();
    butterTarget._Game_Object = "Butter";
    butterTarget._Col_Game_Object = "Bowl";
    butterTarget.Hand = main.Hand_Main;
    butterTarget.Anim_item = butterAnim.ref();
    butterTarget.Active_Item = butterIn.ref();
    butterTarget.Next_item = saltGroup.ref();
    // The same point at which Butter_Anim starts its fall, so the change from the dragged butter
    // to the animated one shows no jump. Change the two together.
    butterTarget.x_pos = kBowlAt.x;
    butterTarget.y_pos = kBowlAt.y + 0.9f;

    // --- eggs ---------------------------------------------------------------------------------------
    eng::GameObject& eggGroup = group(w, "Egg_Main_Plate");
    main.Egg_Main_Plate = eggGroup.ref();
    // Drawn at 22, below the eggs' 24, so the eggs lie on the plate.
    layout::sprite(w, {.name = "Egg_Plate", .parent = &eggGroup, .position = {kSpot.x, -2.0f, 0}},
                   "egg_plate", 22, {2.6f, 1.3f});
    const eng::Vec3 eggAt[] = {{kSpot.x, -1.6f, 0}, {kSpot.x - 0.7f, -1.65f, 0}, {kSpot.x + 0.7f, -1.65f, 0}};
    // At order 31 the egg is in front of the bowl's front (30), since it is tapped against the
    // outside of the rim. The three eggs share this one object, as they do the hand and the
    // cracking sound.
    eng::GameObject& crack = layout::sprite(
        w, {.name = "Egg_Anim_1", .position = {kBowlAt.x + 0.7f, kBowlAt.y + 1.25f, -0.2f}, .active = false},
        "egg_cracked", 31, {1.1f, 1.1f});
    kit::clip(crack, "Egg_Crack", 0.7f, false, [](eng::GameObject& o, float t) {
        // Just under three quick swings of up to 10 degrees in 0.45 s; then the egg is held
        // upright until the clip ends at 0.7 s.
        o.setLocalRotationZ(t < 0.45f ? 10 * std::sin(t * 40) : 0);  // tapped on the rim
    });
    main.Egg_Anim_1 = crack.ref();
    eng::GameObject& open = layout::sprite(
        w, {.name = "Egg_Anim_2", .position = {kBowlAt.x + 0.2f, kBowlAt.y + 1.35f, -0.2f}, .active = false},
        "egg_open", 31, {1.2f, 1.2f});
    kit::clip(open, "Egg_Open", 1.0f, false, [](eng::GameObject& o, float t) {
        // Sinks steadily by 0.4 in the one second of the clip, from 0.15 to -0.25. Position is
        // written outright in world values, so the start point has to match the one given to the
        // sprite above.
        o.setLocalPosition({kBowlAt.x + 0.2f, kBowlAt.y + 1.35f - 0.4f * t, -0.2f});
        // Opaque for the first 0.6 s, half faded at 0.8 s and gone at 1.0 s.
        kit::alpha(o, t < 0.6f ? 1 : std::max(0.0f, 1 - (t - 0.6f) / 0.4f));
    });
    main.Egg_Anim_2 = open.ref();
    eng::GameObject& eggButton =
        layout::sprite(w, {.name = "Egg_Button", .parent = &eggGroup, .position = {0.45f, -1.45f, -0.5f}},
                       "btn_egg", 40, {1.1f, 1.1f});
    eggButton.addComponent<eng::BoxCollider>(eng::Vec3{1.1f, 1.1f, 1});
    // The press goes to the controller object, where the Donut_Making_2_Main component sits, not
    // to the button itself.
    eggButton.addComponent<eng::PressButton>().bindPress<&Donut_Making_2_Main::Egg_Btn>(&controllerObject);
    // Must be made before the loop below, where each egg copies this reference.
    main.Hand_Egg_Btn =
        kit::hand(
            w, scene,
            {.name = "Hand_Egg_Btn", .fingertip = {0.55f, -1.75f, 0}, .shown = false, .parent = &eggGroup})
            .ref();
    const eng::CompRef<eng::AudioSource> eggBreak =
        &kit::sound(w, {.name = "egg_break_s", .clip = "egg_crack", .parent = &sounds}).gameObject();
    main.egg_break_s = eggBreak;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& egg = layout::sprite(
            w,
            {.name = "Egg_" + std::to_string(i + 1), .parent = &eggGroup, .position = eggAt[i], .tag = "egg"},
            "egg", 24, {0.65f, 0.8f});
        auto& eggBox = egg.addComponent<eng::BoxCollider>(eng::Vec3{0.65f, 0.8f, 1});
        eggBox.setEnabled(i == 0);  // the eggs after the first wait for the egg button
        egg.addComponent<Drag_Item_Donut_Making_2>();
        auto& target = egg.addComponent<Collider_Script_Egg_Donut_Making_2>();
        target._Game_Object = egg.name();
        target._Col_Game_Object = "Bowl";
        target.Hand = main.Hand_Main;
        target.Anim_item = crack.ref();
        target.Hand_Egg_Btn = main.Hand_Egg_Btn;
        target.egg_break_s = eggBreak;
        // Stored in plate order, with the one egg that can be taken at the start in first place;
        // the hint hand's list takes over the same order.
        main.Egg_in_plate.push_back(egg.ref());
    }

    // Wired here and not beside the salt, because it needs the egg group as its next item. The
    // current and the next hint are the same hand, as Hand_Main serves both the salt and the eggs.
    auto& bottleTarget = salt.addComponent<Bottle_Coll>();
    bottleTarget._Game_Object = "Salt_Bottle";
    bottleTarget._Col_Game_Object = "Bowl";
    bottleTarget.Active_Anim = saltAnim.ref();
    bottleTarget.Current_Indication = main.Hand_Main;
    bottleTarget.Next_item = eggGroup.ref();
    bottleTarget.Next_Indication = main.Hand_Main;
    bottleTarget.Sound_S = saltSound.ref();

    // --- the mixer ----------------------------------------------------------------------------------
    // Waits small on the counter at the right; when the bowl comes it grows to (4.76, 0.2) x 1.25
    // with its whisk over the bowl, which sits at (-3.6, -0.6) at half size.
    eng::GameObject& blenderGroup = layout::object(
        w, {.name = "All_Blender", .position = {9.14f, -1.21f, 0}, .scale = {0.625f, 0.625f, 1}});
    // Offsets are local to the scaled group. While waiting, the mixer is centred at 9.14 - 6.06 x
    // 0.625 = 5.35 and is 1.9 wide. Once the group is at 4.76 with scale 1.25, the whisk at -6.69
    // lands on x -3.6, right over the bowl.
    eng::GameObject& mixer =
        layout::sprite(w, {.name = "blender_machine", .parent = &blenderGroup, .position = {-6.06f, 0.1f, 0}},
                       "mixer", 26, {3.04f, 3.04f});
    // Its box starts disabled, so the mixer can't be a drop target while ingredients are still
    // being added.
    mixer.addComponent<eng::BoxCollider>(eng::Vec3{2.6f, 2.8f, 1}).setEnabled(false);
    main.Blender = mixer.ref();
    eng::GameObject& fullBeater =
        layout::sprite(w, {.name = "Full_Beater", .parent = &blenderGroup, .position = {-6.69f, -0.1f, 0}},
                       "beater_full", 25, {0.4f, 1.0f});
    // Takes the full beater's exact place and stays hidden until the two are exchanged. Both are
    // at order 25, just behind the machine's 26.
    eng::GameObject& halfBeater = layout::sprite(
        w, {.name = "Half_Beater", .parent = &blenderGroup, .position = {-6.69f, -0.1f, 0}, .active = false},
        "beater_half", 25, {0.4f, 1.0f});
    kit::clip(halfBeater, "Whisk", 0.25f, true, [](eng::GameObject& o, float t) {
        // A sideways tremble of 0.04, four times a second. The pose sets the whole local position,
        // so its -6.69 and -0.1 must follow any change to the beater's place.
        o.setLocalPosition({-6.69f + 0.04f * std::sin(t / 0.25f * 6.2831853f), -0.1f, 0});
    });
    auto& blender = mixer.addComponent<Blender_Coll_Donut_Making_2>();
    blender.All_Blender = blenderGroup.ref();
    // The nine separate ingredient layers, copied from fields that were filled above. The rocking
    // mixture and the batter are left out, as they are handed over in fields of their own.
    blender.All_item_in_Bowl = {
        main.Milk_in_Bowl,        main.Sugar_Layer_in_Blenbder, main.Flour_Layer_In_bowl,
        main.Baking_Soda_In_Bowl, main.Flour_Box_In_Bowl,       main.Peanut_In_Bowl,
        butterIn.ref(),           main.Egg_in_bowl[0],          main.Egg_in_bowl[1]};
    blender.Bowl_Mixture_Anim = mixing.ref();
    blender.Full_Beater = fullBeater.ref();
    blender.Half_Beater = halfBeater.ref();
    blender.Final_Layer_Mixture = batter.ref();
    main.Hand_Bowl = kit::dragHand(w, scene,
                                   {.name = "Hand_Bowl",
                                    .items = {&bowl},
                                    .targets = {&mixer},
                                    .itemOffset = {0.3f, 0.2f, 0},
                                    .targetOffset = {-0.4f, 0.2f, 0},
                                    .shown = false})
                         .ref();
    // Every ingredient in the order it comes, then the eggs as the plate holds them.
    if (auto* drag = handMain.getComponent<Drag_Hint_Hand>()) {
        // Filled this late because the list needs the finished objects. With the three eggs added
        // it has eleven entries, and the bowl is the one target for them all.
        drag->Items = {milk.ref(), sugar.ref(),  spoon.ref(),  soda.ref(),
                       box.ref(),  bottle.ref(), butter.ref(), salt.ref()};
        for (const eng::ObjRef& egg : main.Egg_in_plate) drag->Items.push_back(egg);
        drag->Targets = {bowl.ref()};
        drag->Item_Offset = {0.1f, -0.1f, 0};
        drag->Target_Offset = {0.2f, 0.5f, 0};
    }
    blender.Hand_Bowl = main.Hand_Bowl;
    blender.Mixture_s =
        &kit::sound(w, {.name = "Mixture_s", .clip = "mixer_loop", .parent = &sounds, .loop = true})
             .gameObject();
    blender.Next_Btn = next.arriving.ref();

    // --- sounds -------------------------------------------------------------------------------------
    main.milk_s = &kit::sound(w, {.name = "milk_s", .clip = "pour_liquid", .parent = &sounds, .loop = true})
                       .gameObject();
    main.sugar_s = &kit::sound(w, {.name = "sugar_s", .clip = "pour_powder", .parent = &sounds, .loop = true})
                        .gameObject();
    main.flour_s = &kit::sound(w, {.name = "flour_s", .clip = "pour_powder", .parent = &sounds, .loop = true})
                        .gameObject();
    main.baking_soda_s =
        &kit::sound(w, {.name = "baking_soda_s", .clip = "pour_powder", .parent = &sounds, .loop = true})
             .gameObject();
    main.peanut_drop_s =
        &kit::sound(w, {.name = "peanut_drop_s", .clip = "peanut_drop", .parent = &sounds, .loop = true})
             .gameObject();
    // The looping pour and drop sounds the controller can handle as a group. The egg crack, the
    // salt and the mixer loop are not among them.
    main.All_Effect_Sounds = {main.milk_s, main.sugar_s, main.flour_s, main.baking_soda_s,
                              main.peanut_drop_s};
    // The first ingredient is announced as the scene opens.
    const eng::CompRef<eng::AudioSource> milkVoice =
        &kit::sound(w, {.clip = "vo_add_milk", .parent = &sounds, .playOnAwake = true}).gameObject();
    main.vo_add_sugar = &kit::sound(w, {.clip = "vo_add_sugar", .parent = &sounds}).gameObject();
    main.v_Add_flour = &kit::sound(w, {.clip = "v_Add_flour", .parent = &sounds}).gameObject();
    main.v_add_baking_soda = &kit::sound(w, {.clip = "v_add_baking_soda", .parent = &sounds}).gameObject();
    main.v_add_Grain_flour = &kit::sound(w, {.clip = "v_add_Grain_flour", .parent = &sounds}).gameObject();
    main.v_add_peanut = &kit::sound(w, {.clip = "v_add_peanut", .parent = &sounds}).gameObject();
    main.v_add_butter = &kit::sound(w, {.clip = "v_add_butter", .parent = &sounds}).gameObject();
    main.v_add_salt = &kit::sound(w, {.clip = "v_add_salt", .parent = &sounds}).gameObject();
    main.v_add_egg = &kit::sound(w, {.clip = "v_add_egg", .parent = &sounds}).gameObject();
    // In the order of the steps, milk first and eggs last. The milk's voice has no field of its
    // own and is reachable through the first entry here.
    main.All_vo = {milkVoice,
                   main.vo_add_sugar,
                   main.v_Add_flour,
                   main.v_add_baking_soda,
                   main.v_add_Grain_flour,
                   main.v_add_peanut,
                   main.v_add_butter,
                   main.v_add_salt,
                   main.v_add_egg};
    // The salt's stream is absent: its own clip stops it.
    main.All_Particle = {main.Milk_Particle, main.Sugar_Particle, main.Flour_Particle,
                         main.Baking_Soda_Particle, main.Flour_Box_Particle};
    kit::coinBar(w, scene);
}

}  // namespace game::scenes
