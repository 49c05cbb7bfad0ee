#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/variant.h"
#include "main/quest/quest_defs.h"
#include "main/quest/zone_graph.h"

namespace quib {

class Quest;
class QuestTrackerArrow;
class NewQuestPopupHolder;
class TaskProp;
class Map;
class UnitRoot;

// The quest file's fields, with the values a new game starts from; the field table takes its defaults
// from here.
struct QuestSavedFields {
    // Each acquired quest's record, filled only while saving and loading.
    eng::Array acquired_save;
    eng::StringName tracked_quest_id;
    eng::StringName pinned_daily_id;
    // The total day the daily quests were last rolled on; -1 before the first roll.
    int last_daily_roll_total_day = -1;
};

// The player's quests: their records, the tracked and the daily quest, objectives moved on by the
// game's events, and the tracker arrow and new-quest buttons on each map.
class QuestSystem : public eng::Node, public eng::Reflected, public QuestSavedFields {
    ENG_CLASS(QuestSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "QuestSystem";
    static constexpr double ProximityCheckInterval = 0.15;
    // A save holds at most this many acquired quests; the catalogue is far smaller.
    static constexpr size_t MaxAcquiredQuests = 1024;

    // Quest identifier to its record, in acquisition order.
    std::vector<std::pair<eng::StringName, std::shared_ptr<Quest>>> acquired;
    ZoneGraph zone_graph;
    // Destination map to the world position of the current map's exit there.
    std::map<std::string, eng::Vector2> current_map_exits;

    // Every saved field back to its starting value.
    void reset_saved_fields() { static_cast<QuestSavedFields&>(*this) = QuestSavedFields(); }
    virtual void initialize_from_party_select();
    virtual void save_from_system();
    virtual void load_from_save();
    void reset_active_system_vars();
    // The record of an acquired quest, or nullptr.
    Quest* get_quest(const eng::StringName& quest_id) const;

    bool acquire_quest(const eng::StringName& quest_id);
    void activate_quest(const eng::StringName& quest_id);
    void deactivate_quest(const eng::StringName& quest_id);
    void complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id);
    void increment_counter(const eng::StringName& quest_id, const eng::StringName& objective_id, int n = 1);
    void fail_quest(const eng::StringName& quest_id);
    void set_tracked_quest(const eng::StringName& quest_id);
    void clear_tracked_quest() { set_tracked_quest(eng::StringName()); }
    Quest* get_tracked_quest() const;
    Quest* roll_daily_quest();
    void clear_daily_quest();
    Quest* get_pinned_daily() const;
    void on_day_advanced();
    std::optional<eng::Vector2> get_arrow_world_target() const;

    // The game's events that move objectives on, each over the active quests' current objectives.
    void on_encounter_cleared(Zone zone, const std::string& map_name, int encounter_id);
    void on_battle_victorious();
    void on_task_prop_completed(TaskProp* prop);
    void on_map_units_placed();
    void on_map_shutting_down();
    void on_battle_started();
    void on_battle_ended();

    QuestTrackerArrow* tracker_arrow() const;
    NewQuestPopupHolder* popup_holder() const;

protected:
    void _enter_tree() override;
    void _process(double delta) override;

private:
    bool any_active() const;
    void untrack(const eng::StringName& quest_id);
    void unpin(Quest& quest);
    void complete_quest(Quest& quest);
    void pay_reward(const QuestDef& def);
    void run_expiry_check(ExpiryCondition::Event event, const eng::Variant& payload);
    // Completes the current objective of every active quest that `matches` accepts.
    template <class F>
    void complete_current_where(QuestObjective::Kind kind, F matches);
    void check_place_objective();
    void gather_map_exits();
    void connect_task_props(Map& map);
    void on_task_prop_done(TaskProp* prop, UnitRoot* unit);
    void attach_map_interface();
    void free_map_interface();

    eng::WeakRef<QuestTrackerArrow> arrow_;
    eng::WeakRef<NewQuestPopupHolder> popup_holder_;
    double proximity_timer_ = 0.0;
};

}  // namespace quib
