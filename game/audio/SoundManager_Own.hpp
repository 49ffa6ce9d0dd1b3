// Per-scene sound and sparkle feedback: one effects voice (the audio source on the manager's own
// object, so a new clip cuts off the old one) and a set of named particle bursts placed in the
// scene, which overlap freely. Recipe steps call its operations at their moments of success.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

namespace game {

class SoundManager_Own : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundManager_Own)
public:
    // The manager of the current scene; cleared when it goes away.
    static SoundManager_Own* Instance;

    SoundManager_Own() = default;
    SoundManager_Own(const SoundManager_Own& other) = default;
    ~SoundManager_Own() override;

    // Clip lists (clip names), filled in the scene; the random operations need them non-empty.
    std::vector<std::string> clickSound;
    std::vector<std::string> particleSounds;
    std::vector<std::string> celebrationSounds;

    // The single effects voice: the audio source on this object, taken when the manager starts.
    eng::CompRef<eng::AudioSource> Controller;

    // Single voice-over and effect clips.
    std::string light_on, light_off, vo_blowr, vo_boom, vo_dust_remover, vo_paintbrush, vo_shower,
        vo_spider_boom, vo_spounge, vo_viper, vo_pluck_leaves, vo_put_strawberry;

    // Particle bursts (scene objects with a particle system).
    eng::CompRef<eng::ParticleSystem> superb_partticle, gud_1, gud_2, hit, magic_wall, part_thread, Star_1,
        Star_2, complete, fire_cracker_boom_Long, fire_cracker_boom, hit_boom, vfx_thin_star, Winning_Star,
        Shine_P, ConFetty_P, ConFetty_new_P, shine_static_P, shine_1_down_P, shine_2_down_P, shine_3_down_P,
        sprinkle_new_P, star_mid_P, star_side_right_P, star_side_left_P;

    eng::CompRef<eng::AudioSource> mainBg;  // the scene's background loop
    eng::Vec3 pos{};                        // last world point of the pointer burst

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- voice ----------------------------------------------------------------------------------
    void Celebration_s();
    void Click_s();
    void Part_s();
    void b_light_on();
    void b_light_off();
    void v_o_blower();
    void v_o_boom();
    void v_o_dust_remover();
    void v_o_dust_paint_brush();
    void v_o_shower();
    void v_o_spider();
    void v_o_spounge();
    void v_o_viper();
    void v_o_pluck_leaves();
    void v_o_put_strawberry();
    void StopSound();
    void enableSound();

    // --- bursts ---------------------------------------------------------------------------------
    void New_P_shine_static();
    void New_P_shine_1_down();
    void New_P_shine_2_down();
    void New_P_shine_3_down();
    void New_P_Sprinkle();
    void New_P_star_Mid();
    void New_P_star_Side();
    void New_P_Confetty();
    void P_Confetty();
    void P_Shine();
    void P_Winning_Star();
    void P_Hit_Boom();
    void P_Hit_Boom_S();
    void superb_part();
    void P_Gud_1();
    void P_Gud_2();
    void P_Hit();
    void P_Magic_Wall();
    void P_Third();
    void P_Star_1();
    void P_Star_2();
    void P_Complete();
    void P_Fire_Cracker_Boom_Long();
    void P_Fire_Cracker_Boom();
    void P_V_FX_Thin_Star();

    static void describe(eng::TypeBuilder<SoundManager_Own>& t);

private:
    void voice(const std::string& clip);
    void randomVoice(const std::vector<std::string>& clips);
    static void burst(const eng::CompRef<eng::ParticleSystem>& particles);
};

}  // namespace game
