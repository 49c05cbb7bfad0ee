#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "main/unit/unit_enums.h"

namespace eng {
class Tween;
}

namespace quib {

class UnitRoot;
class Skill;
struct HeatTargetMaterial;

// The unit's drawn figure: picks animations by facing, movement, casts, hits and death on fixed
// tracks, reports the hits of a cast back to the battle, and flashes or pulses its tint. A skeleton
// without a figure keeps its state and signals but draws and plays nothing.
class UnitSkeleton : public eng::SkeletalSprite {
    ENG_CLASS_STATIC(UnitSkeleton)
public:
    // Track numbers; higher tracks pose over lower ones. The fluff and flair tracks are free for
    // looping extras a figure starts by itself.
    enum T : int {
        FLUFF_UNDER,
        FLUFF_UNDER_DEATHCLEAR_1,
        FLUFF_UNDER_DEATHCLEAR_2,
        MOVEMENT,
        FLAIR_OVER_1,
        FLAIR_OVER_2,
        FLUFF_OVER_DEATHCLEAR_1,
        FLUFF_OVER_DEATHCLEAR_2,
        GET_HIT,
        LIGHT_HIT,
        SKILL,
        DIE,
    };

    static constexpr double BoonTweenTimeTotal = 0.6;
    static constexpr double BoonTweenTime = BoonTweenTimeTotal / 2.0;
    static constexpr const char* DefaultCastAnim = "attack";
    static constexpr eng::Color OvercastGlowColor{0.75, 0.35, 1.0, 1.0};
    static constexpr double OvercastPulseTime = 0.55;
    static constexpr eng::Color BoonFlashColor{30.0 / 255.0, 144.0 / 255.0, 1.0, 1.0};
    // Blend-outs of a hit reaction and of a cast, and the fall of the movement track at death.
    static constexpr double HitMixTime = 0.16;
    static constexpr double CastMixTime = 0.01;
    static constexpr double DeathMixTime = 0.16;
    static constexpr int DefaultModelHeight = 200;

    UnitSkeleton();
    std::string get_class_name() const override { return "UnitSkeleton"; }

    // Height of the drawn figure in pixels (10 to 400); what floats over the unit is placed by it.
    int model_height = DefaultModelHeight;
    // Uniform scale applied when ready (0.2 to 3.0).
    double base_scale = 1.0;
    // Idle and move exist once per facing folder.
    bool is_multi_directional = true;

    eng::WeakRef<UnitRoot> unit_root;
    // Measured once when ready, for the facing held then, and used for every facing.
    double idle_duration = 0.0;
    double move_duration = 0.0;
    double idle_to_move_ratio = 1.0;
    // Skill name to the cast animation chosen for it (without the facing folder).
    std::map<std::string, std::string> skill_anim_map;
    // The zone may set it before the skeleton is ready, so the first idle plays that way.
    UnitFacing current_facing = UnitFacing::DOWN;
    bool is_moving = false;
    bool is_dead = false;
    // Set and cleared by the mount: a mounted figure idles while the board moves it.
    bool is_mounted = false;
    std::shared_ptr<eng::Tween> color_tween;
    std::shared_ptr<eng::Tween> overcast_tween;
    // Resting tint; foes and mercenaries rest in their job colour.
    eng::Color starting_color{1.0, 1.0, 1.0, 1.0};
    // The tint last shown through set_display_color.
    eng::Color current_color{1.0, 1.0, 1.0, 1.0};
    bool is_overcast_glowing = false;
    // Installed outline material (heat target), none when drawing normally.
    std::shared_ptr<HeatTargetMaterial> normal_material;

    // A keyed event of a cast (its name, "hit"): the battle runs the skill's next event on each.
    eng::Signal<std::string> skill_event;
    // The cast animation finished.
    eng::Signal<> skill_complete;
    eng::Signal<> died;
    eng::Signal<> revived;
    eng::Signal<UnitFacing> facing_updated;

    void _ready() override;

    // The facing's folder, "down/" and so on.
    static std::string facing_folder(UnitFacing facing);
    std::string get_idle_name() const;
    std::string get_move_name() const;

    virtual void request_facing_from_vector(eng::Vector2 direction);
    virtual void request_facing_update(UnitFacing facing);
    virtual void started_moving();
    virtual void stopped_moving();
    void play_movement_track();
    void set_idle_animation();
    void set_move_animation();

    // The deck's skill_cast.
    virtual void play_skill_animation(Skill* skill);
    // The cast animation for a skill of that name and number of events, on the SKILL track. A figure
    // that cannot show it (it failed to load, or lacks the animation) still lands the hits, without
    // one; a skeleton made without a figure sends nothing.
    void play_cast_animation(const std::string& skill_name, int event_count);
    // A cast that nothing animates: `event_count` hits, then the end, all in the next frame, as an
    // animation's hits come only after its cast has begun. The callbacks die with `anchor`.
    static void land_hits_without_animation(eng::Node& anchor, int event_count, std::function<void()> hit,
                                            std::function<void()> complete);
    // The hit reaction of a unit a skill damages or staggers.
    virtual void get_hit();

    void set_display_color(eng::Color color);
    virtual void on_received_boon();
    void on_reward_earned();
    virtual void on_overcast_updated(double overcast);
    void start_overcast_glow();
    void stop_overcast_glow();
    void on_battle_ended();

    virtual void play_death_animation();
    // For a unit that must appear already fallen: "die" at its end at once, the pose settled.
    void skip_to_dead_pose();
    virtual void reverse_death_animation();

private:
    void on_animation_completed(const eng::TrackEntryRef& entry, int track);
    void on_animation_event(const eng::TrackEntryRef& entry, int track, const eng::AnimationEvent& event);
    // Movement-track time, carried over from the idle or move cycle into the other.
    double movement_phase(bool to_move) const;
    void start_movement(const std::string& name, double time);
    void flash_blue();
    // Lands the cast's hits without an animation, saying `why` the first time.
    void cast_without_animation(int event_count, const std::string& why);

    // A figure that cannot show its casts says so once, not on every cast.
    bool warned_without_cast_ = false;
};

}  // namespace quib
