/*
 * Turns named operations into sound and sparkle for the current scene. Voice operations meet in
 * voice, which owns the clip on the single Controller source; particle operations play their
 * systems through burst and do not disturb one another. The main menu comes in by another way: a
 * hook set during static initialisation calls menuShine, which finds the manager through Instance.
 */
#include "audio/sound_manager_own.hpp"

#include "engine/view.hpp"
#include "state/state_hooks.hpp"

namespace game {

void SoundManager_Own::awake() {
    claimInstance();
    // Taken here as well as at start, so a step completing before the first frame still sounds.
    if (!Controller) Controller = eng::CompRef<eng::AudioSource>(&gameObject());
}

// Overrides a source the scene may have set, which awake leaves alone, so after start the voice is
// the source on this object.
void SoundManager_Own::start() { Controller = eng::CompRef<eng::AudioSource>(&gameObject()); }

// --- voice ------------------------------------------------------------------------------------

void SoundManager_Own::voice(const std::string& clip) {
    eng::AudioSource* source = Controller.get();
    if (!source) return;
    source->clip = clip;
    source->play();  // one voice: whatever it was saying stops here
}

void SoundManager_Own::randomVoice(const std::vector<std::string>& clips) {
    if (clips.empty()) return;  // a scene without clips stays silent rather than index nothing
    // With 4 clips the range is 0 to 4 with the end excluded, giving index 0 to 3.
    voice(clips[static_cast<std::size_t>(world().random().range(0, static_cast<int>(clips.size())))]);
}

void SoundManager_Own::Celebration_s() { randomVoice(celebrationSounds); }
void SoundManager_Own::Click_s() { randomVoice(clickSound); }
void SoundManager_Own::Part_s() { randomVoice(particleSounds); }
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
        // Only the voice loses its clip; the background below is just stopped, so enableSound can
        // play it again.
        source->clip.clear();
    }
    if (auto* bg = mainBg.get()) bg->stop();
}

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
void SoundManager_Own::New_P_star_Side() {
    burst(star_side_right_P);
    burst(star_side_left_P);
}
void SoundManager_Own::New_P_Confetty() { burst(ConFetty_new_P); }
void SoundManager_Own::P_Confetty() { burst(ConFetty_P); }
void SoundManager_Own::P_Shine() { burst(Shine_P); }
void SoundManager_Own::P_Winning_Star() { burst(Winning_Star); }

void SoundManager_Own::P_Hit_Boom() {
    const eng::Vec3 p = eng::pointerWorld(world());
    // Depth is dropped to keep the burst on the z = 0 plane, and the point is kept for
    // P_Hit_Boom_S, which reuses it without asking for the pointer.
    pos = {p.x, p.y, 0};
    if (eng::GameObject* o = hit_boom.object().get()) o->setPosition(pos);
    burst(hit_boom);
}

// Only repositions the object; the particles are started by P_Hit_Boom.
void SoundManager_Own::P_Hit_Boom_S() {
    if (eng::GameObject* o = hit_boom.object().get()) o->setPosition({pos.x, pos.y, 0});
}

void SoundManager_Own::superb_part() { burst(superb_partticle); }
void SoundManager_Own::P_Gud_1() { burst(gud_1); }
void SoundManager_Own::P_Gud_2() { burst(gud_2); }
void SoundManager_Own::P_Hit() { burst(hit); }
void SoundManager_Own::P_Magic_Wall() { burst(magic_wall); }
void SoundManager_Own::P_Third() { burst(part_thread); }
void SoundManager_Own::P_Star_1() { burst(Star_1); }
void SoundManager_Own::P_Star_2() { burst(Star_2); }
void SoundManager_Own::P_Complete() { burst(complete); }
void SoundManager_Own::P_Fire_Cracker_Boom_Long() { burst(fire_cracker_boom_Long); }
void SoundManager_Own::P_Fire_Cracker_Boom() { burst(fire_cracker_boom); }
void SoundManager_Own::P_V_FX_Thin_Star() { burst(vfx_thin_star); }

// The main menu starts its shine sounds through its hook (state/state_hooks.hpp).
namespace {
// A plain function, since the hook stores a function pointer and carries no manager with it. The
// manager is looked up at each call, so the hook stays valid across scene changes and does nothing
// while no manager is alive.
void menuShine() {
    if (SoundManager_Own* sounds = SoundManager_Own::Instance) {
        sounds->New_P_shine_static();
        sounds->New_P_shine_1_down();
        sounds->New_P_shine_2_down();
        sounds->New_P_shine_3_down();
    }
}
// The comma expression stores the function in the hook and yields true, so the assignment happens
// as this constant is initialised, with no call from elsewhere. The hook itself must start from a
// constant value, or its own initialiser could run later and wipe out the assignment. The constant
// is never read, hence maybe_unused.
[[maybe_unused]] const bool kMenuShineHook = (StateHooks::menuShine = &menuShine, true);
}  // namespace

// --- fields and operations ------------------------------------------------------------------

ENG_REGISTER_BEHAVIOUR(SoundManager_Own);

}  // namespace game
