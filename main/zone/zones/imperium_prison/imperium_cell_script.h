#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/zone/map/map_script.h"

namespace quib {

class BonfireMapNode;
class EncounterMapNode;
class GhostlyGambler;
class MapGate;
class OnOffArea;
class QuibCamera2D;
class UnlockHeroMapNode;

// The prison cell's story: the led hero wakes and speaks, the second hero joins from the next cell
// and gives the escape quest, the gambler opens the first gate, the mess-hall gate opens on a
// fight, and the cell's bonfire and first two fights pay the chief.
class ImperiumCellScript : public MapScript {
    ENG_CLASS_STATIC(ImperiumCellScript)
public:
    static constexpr const char* DialogueId = "imperium_prison";
    static constexpr const char* MusicPath = "assets/audio/music/prison.mp3";
    static constexpr const char* QuestId = "prison_break";
    static constexpr const char* MoveTutKey = "move_tut";
    static constexpr const char* UnlockDialogueKey = "unlock_dialogue";
    static constexpr const char* MessHallEnabledKey = "mess_hall_enabled";
    static constexpr const char* BonfireFirstVisitKey = "bonfire_first_visit";
    static constexpr int GamblerCameraRaise = 2;

    ImperiumCellScript();
    std::string get_class_name() const override { return "ImperiumCellScript"; }

    eng::WeakRef<UnlockHeroMapNode> hero_unlock_node;
    eng::WeakRef<OnOffArea> hero_dialogue;
    eng::WeakRef<MapGate> cell_1_gate;
    eng::WeakRef<GhostlyGambler> cell_1_gambler;
    eng::WeakRef<QuibCamera2D> cell_1_gambler_cam;
    eng::WeakRef<OnOffArea> mess_hall_dialogue;
    eng::WeakRef<MapGate> mess_hall_gate;
    eng::WeakRef<BonfireMapNode> bonfire;
    // The scene's speech bindings of the two talks ("dialogue_id", "title", "speakers/<speaker>" =
    // path from this script). The unlock's title follows the pending hero and its speaker is bound
    // once the pending hero stands on the map.
    eng::Dictionary unlock_speech;
    eng::Dictionary gambler_speech;

    // "bandito" for the led hero Bandito; empty without one.
    static std::string led_hero_key();
    static std::string pending_hero_key();
    // "bandito" -> "Bandito".
    static std::string capitalised(const std::string& key);

    eng::Task<void> run_intro();
    eng::Task<void> run_unlock();
    eng::Task<void> run_gambler();

protected:
    void _on_map_ready() override;
    void _on_battle_victory() override;
    void _exit_tree() override;

private:
    void on_objective_completed(const eng::StringName& quest, const eng::StringName& objective);
    void on_dialogue_finished(const eng::StringName& title, const eng::Dictionary& vars);
    void on_bonfire_presence();
    eng::Task<void> hook_bonfire_next_frame();
    void drop_area(OnOffArea* area);
    bool unlock_running_ = false;
    bool gambler_running_ = false;
};

// The bruiser who guards the mess hall: he speaks when the led hero comes near, then starts his
// fight; once his encounter is cleared he is gone.
class MessHallBruiser : public eng::SkeletalSprite {
    ENG_CLASS_STATIC(MessHallBruiser)
public:
    static constexpr const char* AreaName = "OnOffArea";
    static constexpr const char* Title = "mess_hall_bruiser_intro";

    MessHallBruiser();
    std::string get_class_name() const override { return "MessHallBruiser"; }

    eng::WeakRef<EncounterMapNode> encounter;
    bool approached = false;

    OnOffArea* area() const;

protected:
    void _ready() override;

private:
    void on_map_terrain_ready();
    eng::Task<void> approach();
};

}  // namespace quib
