#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "main/glob.h"

namespace quib {

class QuestSystem;
struct QuestDef;

class QuestGlob {
public:
    static constexpr LogTag Log{"[Quest]"};
    static QuestGlob& get();

    enum class QuestState { INACTIVE = 0, ACTIVE, COMPLETED, FAILED };

    inline static const eng::StringName SectionPinned{"pinned"};
    inline static const eng::StringName SectionBig{"big"};
    inline static const eng::StringName SectionSmall{"small"};
    inline static const eng::StringName SectionInactive{"inactive"};
    inline static const eng::StringName SectionCompleted{"completed"};

    DebugCommands DEBUG_COMMANDS{{"Add Debug Quest", "acquire_quest", {"debug_quest"}}};

    QuestSystem* system() const;
    // The definition of that quest, or nullptr; the catalogue is filled from the packaged manifest.
    std::shared_ptr<QuestDef> get_quest_def(const eng::StringName& quest_id) const;
    // Enters a definition into the catalogue, replacing one of the same id.
    void register_quest_def(std::shared_ptr<QuestDef> def);
    void acquire_quest(const eng::StringName& quest_id);
    void complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id);
    // Where the minimap shows quest goals: each active quest's current objective that is reached at an
    // anchor on the current map and shown on the minimap, resolved to a world position, in acquired order.
    std::vector<eng::Vector2> get_minimap_objective_positions() const;
    // A day ended: day-bound quests expire, an active daily quest fails and a new one is rolled.
    void on_day_advanced();

    eng::Signal<const eng::StringName&> quest_acquired;
    eng::Signal<const eng::StringName&> quest_activated;
    eng::Signal<const eng::StringName&> quest_deactivated;
    eng::Signal<const eng::StringName&> quest_completed;
    eng::Signal<const eng::StringName&> quest_failed;
    eng::Signal<const eng::StringName&, const eng::StringName&> objective_completed;
    eng::Signal<const eng::StringName&, const eng::StringName&, int> counter_incremented;
    eng::Signal<const eng::StringName&, const eng::StringName&> tracked_quest_changed;
    eng::Signal<const eng::StringName&> daily_rolled;
    eng::Signal<const eng::StringName&> daily_cleared;
    eng::Signal<> arrow_target_changed;

private:
    QuestGlob() = default;
    std::map<std::string, std::shared_ptr<QuestDef>> catalogue_;
};

}  // namespace quib
