#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "main/glob.h"
#include "main/unit/unit_enums.h"

namespace eng {
class Node;
class Texture;
}

namespace quib {

class UnitData;
class UnitRoot;
class UnitSkeleton;
class InputController;
class MoveToController;
class FollowNodeController;

// The unit model's facade: enumerations, facing conversions and the assembly of a unit's parts.
class UnitGlob {
public:
    using Type = UnitType;
    using Rank = UnitRank;
    using Facing = UnitFacing;
    using Team = UnitTeam;
    using Stat = UnitStat;
    using StatArchetype = UnitStatArchetype;
    using GearSlot = UnitGearSlot;

    static constexpr LogTag Log{"[Unit]"};

    // Navigation layer bits of the map.
    static constexpr unsigned NAV_LAYER_PARTY = 1;
    static constexpr unsigned NAV_LAYER_FOE = 2;
    static constexpr unsigned NAV_LAYER_NPC = 4;

    static UnitGlob& get();

    DebugCommands DEBUG_COMMANDS;

    static std::string facing_to_string(Facing facing);
    static std::string get_stat_fullname(Stat stat);
    static std::string get_stat_shortname(Stat stat);
    static std::string rank_name(Rank rank);
    static std::string get_rank_icon_path(Rank rank);
    static std::string get_rank_base_icon_path();
    // The rank images; nullptr when the file is missing.
    static std::shared_ptr<eng::Texture> get_rank_icon(Rank rank);
    static std::shared_ptr<eng::Texture> get_rank_base_icon();
    static Facing vector_to_facing(eng::Vector2 direction);
    static double get_rotation_from_facing(Facing facing);
    static eng::Vector2 facing_to_vector(Facing facing);
    static Rank clamp_rank(int rank);

    // A new figure from a unit kind's skeleton scene; nullptr (logged) when the scene is missing or
    // broken or its root is not a unit skeleton.
    static std::unique_ptr<UnitSkeleton> instantiate_skeleton(const std::string& scene_path);

    // Builds the hub and its named parts and wires them; the skeleton becomes the hub's.
    static std::unique_ptr<UnitRoot> assemble_base_unit(const std::string& unit_name,
                                                        std::unique_ptr<UnitSkeleton> skeleton);
    static std::unique_ptr<UnitRoot> assemble_unit(std::shared_ptr<UnitData> data,
                                                   std::unique_ptr<UnitSkeleton> skeleton,
                                                   const std::string& unit_name, Team team);
    static void attach_data_to_unit(std::shared_ptr<UnitData> data, UnitRoot* root);
    // The figure every companion wears: the foe roster's beaker, which lists the same scene.
    static constexpr const char* CompanionSkeletonScene = "main/foe/beaker/skeleton";

    static std::unique_ptr<UnitRoot> assemble_companion_unit(const std::string& companion_id,
                                                             UnitRoot* master);
    // The skeleton scene's root must be a unit skeleton.
    static std::unique_ptr<UnitRoot> assemble_npc(const std::string& unit_name,
                                                  const std::string& skeleton_scene,
                                                  std::vector<std::string> task_tags,
                                                  std::vector<eng::Vector2> anchors = {},
                                                  std::vector<eng::Vector2> wander_polygon = {},
                                                  std::string dialogue_id = {});
    static unsigned get_nav_layer_for_unit(const UnitRoot* root);

    static InputController* add_input_controller_to_unit(UnitRoot* root);
    static MoveToController* add_move_to_controller_to_unit(UnitRoot* root, eng::Vector2 point);
    static FollowNodeController* create_follow_node(UnitRoot* root, eng::Node* target, double radius,
                                                    bool free_on_arrival);
};

}  // namespace quib
