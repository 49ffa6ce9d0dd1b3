/*
 * Plays a scene's voice clips and particle effects on request. A voice operation takes a clip name
 * from a fixed field or at random from a list and hands it to voice, which puts it on the one
 * Controller source and plays it. Particle effects are started through burst, which skips a
 * reference that resolves to nothing, so a scene may leave effects unfilled. Other code reaches
 * the manager through the static Instance, claimed in awake and released when the manager goes
 * away, while describe publishes the fields and operations under string names.
 */
#include "audio/SoundManager_Own.hpp"

#include "state/Instance.hpp"

namespace game {

// Null until a manager has woken, so code that uses Instance has to test it first.
SoundManager_Own* SoundManager_Own::Instance = nullptr;

// Repeats the release made in onDestroy, so a manager deleted without that callback does not leave
// Instance pointing at a dead object.
SoundManager_Own::~SoundManager_Own() { releaseInstance(Instance, *this); }

void SoundManager_Own::awake() {
    claimInstance(Instance, *this);
    // Taken here as well as at start, so a step completing before the first frame still sounds.
    if (!Controller) Controller = eng::CompRef<eng::AudioSource>(&gameObject());
}

// Assigns without the test that awake makes, so a reference filled in by the scene is replaced
// here by the source on this object.
void SoundManager_Own::start() { Controller = eng::CompRef<eng::AudioSource>(&gameObject()); }

void SoundManager_Own::onDestroy() { releaseInstance(Instance, *this); }

// --- voice ------------------------------------------------------------------------------------

void SoundManager_Own::voice(const std::string& clip) {
    eng::AudioSource* source = Controller.get();
    if (!source) return;
    // The clip is set first because play takes no argument and sounds whatever clip the source
    // holds.
    source->clip = clip;
    source->play();  // one voice: whatever it was saying stops here
}

void SoundManager_Own::randomVoice(const std::vector<std::string>& clips) {
    if (clips.empty()) return;  // a scene without clips stays silent rather than index nothing
    // The upper bound is exclusive: a list of 3 clips asks for the range 0 to 3 and gets index 0,
    // 1 or 2, so the index stays inside the list.
    voice(clips[static_cast<std::size_t>(world().random().range(0, static_cast<int>(clips.size())))]);
}

// The three random operations differ only in their list. An empty list returns before voice is
// reached, so a clip that is already playing is not cut off.
void SoundManager_Own::Celebration_s() { randomVoice(celebrationSounds); }
void SoundManager_Own::Click_s() { randomVoice(clickSound); }
void SoundManager_Own::Part_s() { randomVoice(particleSounds); }
// From here down to v_o_put_strawberry each operation has a single fixed clip. They share the
// source with the random operations, so a light or tool clip also cuts short a celebration that is
// still sounding.
void SoundManager_Own::b_light_on() { voice(light_on); }
void SoundManager_Own::b_light_off() { voice(light_off); }
void SoundManager_Own::v_o_blower() { voice(vo_blowr); }
void SoundManager_Own::v_o_boom() { voice(vo_boom); }
void SoundManager_Own::v_o_dust_remover() { voice(vo_dust_remover); }
void SoundManager_Own::v_o_dust_paint_brush() { voice(vo_paintbrush); }
void SoundManager_Own::v_o_shower() { voice(vo_shower); }
void SoundManager_Own::v_o_spider() { voice(vo_spider_boom); }
void SoundManager_Own::v_o_spounge() { voice(vo_spounge); }
void SoundManager_Own::v_o_viper() { voice(vo_viper); }
void SoundManager_Own::v_o_pluck_leaves() { voice(vo_pluck_leaves); }
void SoundManager_Own::v_o_put_strawberry() { voice(vo_put_strawberry); }

void SoundManager_Own::StopSound() {
    if (auto* source = Controller.get()) {
        source->stop();
        // With the name cleared, the source no longer holds the old clip; the next voice call sets
        // a new one before it plays.
        source->clip.clear();
    }
    // The background source keeps its clip, which is what lets enableSound start it again.
    if (auto* bg = mainBg.get()) bg->stop();
}

// Brings back the background only. The voice stays quiet until the next voice operation, because
// StopSound has cleared its clip.
void SoundManager_Own::enableSound() {
    if (auto* bg = mainBg.get()) bg->play();
}

// --- bursts -----------------------------------------------------------------------------------

void SoundManager_Own::burst(const eng::CompRef<eng::ParticleSystem>& particles) {
    if (auto* p = particles.get()) p->play();  // adds a burst; earlier particles live on
}

void SoundManager_Own::New_P_shine_static() { burst(shine_static_P); }
void SoundManager_Own::New_P_shine_1_down() { burst(shine_1_down_P); }
void SoundManager_Own::New_P_shine_2_down() { burst(shine_2_down_P); }
void SoundManager_Own::New_P_shine_3_down() { burst(shine_3_down_P); }
void SoundManager_Own::New_P_Sprinkle() { burst(sprinkle_new_P); }
void SoundManager_Own::New_P_star_Mid() { burst(star_mid_P); }
// This effect is made of two systems. Each is resolved on its own, so a missing right side does
// not hold back the left one.
void SoundManager_Own::New_P_star_Side() {
    burst(star_side_right_P);
    burst(star_side_left_P);
}
// This and P_Confetty play different systems, ConFetty_new_P here and ConFetty_P there, so a scene
// can fill either or both.
void SoundManager_Own::New_P_Confetty() { burst(ConFetty_new_P); }
void SoundManager_Own::P_Confetty() { burst(ConFetty_P); }
void SoundManager_Own::P_Shine() { burst(Shine_P); }
void SoundManager_Own::P_Winning_Star() { burst(Winning_Star); }

void SoundManager_Own::P_Hit_Boom() {
    const eng::Vec3 p = eng::pointerWorld(world());
    // The depth is forced to 0: a pointer at world (2.5, -1, -10) gives pos (2.5, -1, 0). The
    // point is stored in the field because P_Hit_Boom_S reads it later.
    pos = {p.x, p.y, 0};
    // The object is moved before the burst starts, so the new particles come out at the pointer
    // and not at the place of the previous hit.
    if (eng::GameObject* o = hit_boom.object().get()) o->setPosition(pos);
    burst(hit_boom);
}

// Puts the hit_boom object back at the last stored point, without reading the pointer or starting
// a burst. Until P_Hit_Boom has run, pos still holds its starting value and the object goes there.
void SoundManager_Own::P_Hit_Boom_S() {
    if (eng::GameObject* o = hit_boom.object().get()) o->setPosition({pos.x, pos.y, 0});
}

void SoundManager_Own::superb_part() { burst(superb_partticle); }
void SoundManager_Own::P_Gud_1() { burst(gud_1); }
void SoundManager_Own::P_Gud_2() { burst(gud_2); }
void SoundManager_Own::P_Hit() { burst(hit); }
void SoundManager_Own::P_Magic_Wall() { burst(magic_wall); }
// The field behind this operation is part_thread, so a search for the operation's name does not
// lead to the particles it plays.
void SoundManager_Own::P_Third() { burst(part_thread); }
void SoundManager_Own::P_Star_1() { burst(Star_1); }
void SoundManager_Own::P_Star_2() { burst(Star_2); }
void SoundManager_Own::P_Complete() { burst(complete); }
void SoundManager_Own::P_Fire_Cracker_Boom_Long() { burst(fire_cracker_boom_Long); }
void SoundManager_Own::P_Fire_Cracker_Boom() { burst(fire_cracker_boom); }
void SoundManager_Own::P_V_FX_Thin_Star() { burst(vfx_thin_star); }

// --- fields and operations ------------------------------------------------------------------

void SoundManager_Own::describe(eng::TypeBuilder<SoundManager_Own>& t) {
    using S = SoundManager_Own;
    // Each string is paired by hand with its member. Renaming a member in C++ leaves the string as
    // it was, so data that refers to the string still matches; changing the string breaks that
    // match. Instance is added as a static field because it belongs to the class and not to one
    // manager.
    t.staticField("Instance", &Instance)
        .field("clickSound", &S::clickSound)
        .field("particleSounds", &S::particleSounds)
        .field("celebrationSounds", &S::celebrationSounds)
        .field("Controller", &S::Controller)
        .field("light_on", &S::light_on)
        .field("light_off", &S::light_off)
        .field("vo_blowr", &S::vo_blowr)
        .field("vo_boom", &S::vo_boom)
        .field("vo_dust_remover", &S::vo_dust_remover)
        .field("vo_paintbrush", &S::vo_paintbrush)
        .field("vo_shower", &S::vo_shower)
        .field("vo_spider_boom", &S::vo_spider_boom)
        .field("vo_spounge", &S::vo_spounge)
        .field("vo_viper", &S::vo_viper)
        .field("vo_pluck_leaves", &S::vo_pluck_leaves)
        .field("vo_put_strawberry", &S::vo_put_strawberry)
        .field("superb_partticle", &S::superb_partticle)
        .field("gud_1", &S::gud_1)
        .field("gud_2", &S::gud_2)
        .field("hit", &S::hit)
        .field("magic_wall", &S::magic_wall)
        .field("part_thread", &S::part_thread)
        .field("Star_1", &S::Star_1)
        .field("Star_2", &S::Star_2)
        .field("complete", &S::complete)
        .field("fire_cracker_boom_Long", &S::fire_cracker_boom_Long)
        .field("fire_cracker_boom", &S::fire_cracker_boom)
        .field("hit_boom", &S::hit_boom)
        .field("vfx_thin_star", &S::vfx_thin_star)
        .field("Winning_Star", &S::Winning_Star)
        .field("Shine_P", &S::Shine_P)
        .field("ConFetty_P", &S::ConFetty_P)
        .field("ConFetty_new_P", &S::ConFetty_new_P)
        .field("shine_static_P", &S::shine_static_P)
        .field("shine_1_down_P", &S::shine_1_down_P)
        .field("shine_2_down_P", &S::shine_2_down_P)
        .field("shine_3_down_P", &S::shine_3_down_P)
        .field("sprinkle_new_P", &S::sprinkle_new_P)
        .field("star_mid_P", &S::star_mid_P)
        .field("star_side_right_P", &S::star_side_right_P)
        .field("star_side_left_P", &S::star_side_left_P)
        .field("mainBg", &S::mainBg)
        .field("pos", &S::pos);
    // A new operation needs an entry here besides its declaration and body, or it cannot be found
    // by name. The helpers voice, randomVoice and burst are private and have no entry, so they are
    // reached only through the operations.
    t.op("Celebration_s", &S::Celebration_s)
        .op("Click_s", &S::Click_s)
        .op("Part_s", &S::Part_s)
        .op("New_P_shine_static", &S::New_P_shine_static)
        .op("New_P_shine_1_down", &S::New_P_shine_1_down)
        .op("New_P_shine_2_down", &S::New_P_shine_2_down)
        .op("New_P_shine_3_down", &S::New_P_shine_3_down)
        .op("New_P_Sprinkle", &S::New_P_Sprinkle)
        .op("New_P_star_Mid", &S::New_P_star_Mid)
        .op("New_P_star_Side", &S::New_P_star_Side)
        .op("New_P_Confetty", &S::New_P_Confetty)
        .op("P_Confetty", &S::P_Confetty)
        .op("P_Shine", &S::P_Shine)
        .op("P_Winning_Star", &S::P_Winning_Star)
        .op("P_Hit_Boom", &S::P_Hit_Boom)
        .op("P_Hit_Boom_S", &S::P_Hit_Boom_S)
        .op("superb_part", &S::superb_part)
        .op("P_Gud_1", &S::P_Gud_1)
        .op("P_Gud_2", &S::P_Gud_2)
        .op("P_Hit", &S::P_Hit)
        .op("P_Magic_Wall", &S::P_Magic_Wall)
        .op("P_Third", &S::P_Third)
        .op("P_Star_1", &S::P_Star_1)
        .op("P_Star_2", &S::P_Star_2)
        .op("P_Complete", &S::P_Complete)
        .op("P_Fire_Cracker_Boom_Long", &S::P_Fire_Cracker_Boom_Long)
        .op("P_Fire_Cracker_Boom", &S::P_Fire_Cracker_Boom)
        .op("P_V_FX_Thin_Star", &S::P_V_FX_Thin_Star)
        .op("b_light_on", &S::b_light_on)
        .op("b_light_off", &S::b_light_off)
        .op("v_o_blower", &S::v_o_blower)
        .op("v_o_boom", &S::v_o_boom)
        .op("v_o_dust_remover", &S::v_o_dust_remover)
        .op("v_o_dust_paint_brush", &S::v_o_dust_paint_brush)
        .op("v_o_shower", &S::v_o_shower)
        .op("v_o_spider", &S::v_o_spider)
        .op("v_o_spounge", &S::v_o_spounge)
        .op("v_o_viper", &S::v_o_viper)
        .op("v_o_pluck_leaves", &S::v_o_pluck_leaves)
        .op("v_o_put_strawberry", &S::v_o_put_strawberry)
        .op("StopSound", &S::StopSound)
        .op("enableSound", &S::enableSound);
}

ENG_REGISTER_TYPE(SoundManager_Own);

}  // namespace game
