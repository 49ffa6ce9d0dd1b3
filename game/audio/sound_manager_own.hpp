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
#include "state/instance.hpp"

namespace game {

class SoundManager_Own : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundManager_Own)
public:
    // The manager of the current scene; cleared when it goes away.
    GAME_INSTANCE(SoundManager_Own, Instance);

    // Clip lists (clip names), filled in the scene; the random operations need them non-empty.
    ENG_FIELD(std::vector<std::string>, clickSound);
    ENG_FIELD(std::vector<std::string>, particleSounds);
    ENG_FIELD(std::vector<std::string>, celebrationSounds);

    // The single effects voice: the audio source on this object, taken when the manager starts.
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Controller);

    // Single voice-over and effect clips.
    ENG_FIELD(std::string, light_on);
    ENG_FIELD(std::string, light_off);
    ENG_FIELD(std::string, vo_blowr);
    ENG_FIELD(std::string, vo_boom);
    ENG_FIELD(std::string, vo_dust_remover);
    ENG_FIELD(std::string, vo_paintbrush);
    ENG_FIELD(std::string, vo_shower);
    ENG_FIELD(std::string, vo_spider_boom);
    ENG_FIELD(std::string, vo_spounge);
    ENG_FIELD(std::string, vo_viper);
    ENG_FIELD(std::string, vo_pluck_leaves);
    ENG_FIELD(std::string, vo_put_strawberry);

    // Particle bursts (scene objects with a particle system).
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, superb_partticle);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, gud_1);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, gud_2);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, hit);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, magic_wall);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, part_thread);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, Star_1);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, Star_2);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, complete);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, fire_cracker_boom_Long);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, fire_cracker_boom);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, hit_boom);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, vfx_thin_star);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, Winning_Star);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, Shine_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, ConFetty_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, ConFetty_new_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, shine_static_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, shine_1_down_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, shine_2_down_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, shine_3_down_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, sprinkle_new_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, star_mid_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, star_side_right_P);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, star_side_left_P);

    ENG_FIELD(eng::CompRef<eng::AudioSource>, mainBg);  // the scene's background loop
    ENG_FIELD(eng::Vec3, pos){};                        // last world point of the pointer burst

    void awake() override;
    void start() override;

    // --- voice ----------------------------------------------------------------------------------
    ENG_OP(Celebration_s)();
    ENG_OP(Click_s)();
    ENG_OP(Part_s)();
    ENG_OP(b_light_on)();
    ENG_OP(b_light_off)();
    ENG_OP(v_o_blower)();
    ENG_OP(v_o_boom)();
    ENG_OP(v_o_dust_remover)();
    ENG_OP(v_o_dust_paint_brush)();
    ENG_OP(v_o_shower)();
    ENG_OP(v_o_spider)();
    ENG_OP(v_o_spounge)();
    ENG_OP(v_o_viper)();
    ENG_OP(v_o_pluck_leaves)();
    ENG_OP(v_o_put_strawberry)();
    ENG_OP(StopSound)();
    ENG_OP(enableSound)();

    // --- bursts ---------------------------------------------------------------------------------
    ENG_OP(New_P_shine_static)();
    ENG_OP(New_P_shine_1_down)();
    ENG_OP(New_P_shine_2_down)();
    ENG_OP(New_P_shine_3_down)();
    ENG_OP(New_P_Sprinkle)();
    ENG_OP(New_P_star_Mid)();
    ENG_OP(New_P_star_Side)();
    ENG_OP(New_P_Confetty)();
    ENG_OP(P_Confetty)();
    ENG_OP(P_Shine)();
    ENG_OP(P_Winning_Star)();
    ENG_OP(P_Hit_Boom)();
    ENG_OP(P_Hit_Boom_S)();
    ENG_OP(superb_part)();
    ENG_OP(P_Gud_1)();
    ENG_OP(P_Gud_2)();
    ENG_OP(P_Hit)();
    ENG_OP(P_Magic_Wall)();
    ENG_OP(P_Third)();
    ENG_OP(P_Star_1)();
    ENG_OP(P_Star_2)();
    ENG_OP(P_Complete)();
    ENG_OP(P_Fire_Cracker_Boom_Long)();
    ENG_OP(P_Fire_Cracker_Boom)();
    ENG_OP(P_V_FX_Thin_Star)();

private:
    void voice(const std::string& clip);
    void randomVoice(const std::vector<std::string>& clips);
    static void burst(const eng::CompRef<eng::ParticleSystem>& particles);
};

}  // namespace game
