#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "main/glob.h"
#include "main/zone/zone_glob.h"

namespace eng {
class NodeRegistry;
}

namespace quib {

class QuestSystem;
class Quest;
class QuestDef;
class QuestObjective;
class ObjectiveTarget;

// The player's quests: acquiring, tracking and finishing them, the daily quest and the authored
// definitions. Every operation forwards to the root scene's quest system; without one it does nothing.
class QuestGlob {
public:
    static constexpr LogTag Log{"[Quest]"};
    static QuestGlob& get();

    enum class QuestState { INACTIVE = 0, ACTIVE, COMPLETED, FAILED };
    enum class QuestSize { BIG = 0, SMALL };
    static constexpr std::array<const char*, 4> QuestStateNames{"Inactive", "Active", "Completed", "Failed"};
    static constexpr std::array<const char*, 2> QuestSizeNames{"Big", "Small"};

    inline static const eng::StringName SectionPinned{"pinned"};
    inline static const eng::StringName SectionBig{"big"};
    inline static const eng::StringName SectionSmall{"small"};
    inline static const eng::StringName SectionInactive{"inactive"};
    inline static const eng::StringName SectionCompleted{"completed"};

    static constexpr const char* DefDirectory = "main/quest/defs";
    static constexpr const char* ManifestPath = "main/quest/quest_def_manifest";

    DebugCommands DEBUG_COMMANDS{{"Add Debug Quest", "acquire_quest", {"debug_quest"}}};

    QuestSystem* system() const;
    // Gives scene and resource files the quest types: definitions, the tracker arrow, the new-quest buttons.
    static void register_node_types(eng::NodeRegistry& registry);

    // The definition of that quest, or nullptr; the first lookup reads the packaged manifest.
    std::shared_ptr<QuestDef> get_quest_def(const eng::StringName& quest_id) const;
    // Enters a definition into the catalogue, replacing one of the same id.
    void register_quest_def(std::shared_ptr<QuestDef> def);
    // The daily-eligible quests, in manifest order; every zone draws from the same ones.
    std::vector<eng::StringName> get_daily_pool_for_zone(Zone zone);

    // True when a record was made; the first quest while none is active becomes active and tracked.
    bool acquire_quest(const eng::StringName& quest_id);
    void activate_quest(const eng::StringName& quest_id);
    // Sets an active quest aside; the daily quest cannot be.
    void deactivate_quest(const eng::StringName& quest_id);
    // Completes the quest's current objective when it has that id: objectives go strictly in order.
    void complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id);
    void increment_counter(const eng::StringName& quest_id, const eng::StringName& objective_id, int n = 1);
    void fail_quest(const eng::StringName& quest_id);
    void set_tracked_quest(const eng::StringName& quest_id);
    void clear_tracked_quest();
    Quest* get_tracked_quest() const;
    eng::StringName get_tracked_quest_id() const;
    Quest* roll_daily_quest();
    void clear_daily_quest();
    Quest* get_pinned_daily() const;
    // A day ended: day-bound quests expire, an active daily quest fails and a new one is rolled.
    void on_day_advanced();

    bool is_quest_acquired(const eng::StringName& quest_id) const;
    bool is_quest_active(const eng::StringName& quest_id) const;
    bool is_quest_completed(const eng::StringName& quest_id) const;
    Quest* get_quest(const eng::StringName& quest_id) const;
    // Records in acquisition order.
    std::vector<Quest*> get_quests_by_state(QuestState state) const;
    std::vector<Quest*> get_quests_in_section(const eng::StringName& section) const;
    // The quests menu's section of a record: pinned, completed (failed too), inactive, small or big.
    static eng::StringName section_of(const Quest& quest);
    std::shared_ptr<QuestObjective> get_current_objective(const eng::StringName& quest_id) const;
    std::optional<eng::Vector2> resolve_anchor_on_current_map(const ObjectiveTarget* target) const;
    // Where the tracker arrow points: the tracked quest's place on this map, or the exit toward it.
    std::optional<eng::Vector2> get_arrow_world_target() const;
    // Where the minimap shows quest goals: each active quest's current objective that is reached at an
    // anchor on the current map and shown on the minimap, resolved to a world position, in acquired order.
    std::vector<eng::Vector2> get_minimap_objective_positions() const;

    GlobSignal<const eng::StringName&> quest_acquired;
    GlobSignal<const eng::StringName&> quest_activated;
    GlobSignal<const eng::StringName&> quest_deactivated;
    GlobSignal<const eng::StringName&> quest_completed;
    GlobSignal<const eng::StringName&> quest_failed;
    GlobSignal<const eng::StringName&, const eng::StringName&> objective_completed;
    GlobSignal<const eng::StringName&, const eng::StringName&, int> counter_incremented;
    GlobSignal<const eng::StringName&, const eng::StringName&> tracked_quest_changed;
    GlobSignal<const eng::StringName&> daily_rolled;
    GlobSignal<const eng::StringName&> daily_cleared;
    GlobSignal<> arrow_target_changed;

private:
    QuestGlob() = default;
    void load_catalogue() const;

    mutable bool catalogue_loaded_ = false;
    mutable std::map<std::string, std::shared_ptr<QuestDef>> catalogue_;
    // Manifest order, for the daily pool.
    mutable std::vector<eng::StringName> catalogue_order_;
    std::map<Zone, std::vector<eng::StringName>> daily_pools_;
};

}  // namespace quib
