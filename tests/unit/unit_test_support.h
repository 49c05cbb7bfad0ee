#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib::test {

// A headless tree whose root scene holds the stream system, with the battle log collected.
class UnitWorld {
public:
    UnitWorld() {
        // Icon scenes name the game's own node types.
        register_game_types();
        auto scene = std::make_unique<eng::Node>("Main");
        streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        // The views that float damage, effects and cast labels over units, as the root scene holds them.
        feedback = scene->create_child<UnitFeedbackView>();
        scene->create_child<SkillCastView>();
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
        streams->seed_from_name("Unit World");
        unit_battle::hooks().log_battle_event = [this](const unit_battle::LogEntry& e) {
            log.push_back(e.text());
            categories.push_back(e.category);
        };
        unit_battle::hooks().avg_battle_agility = [this] { return avg_agility; };
    }
    ~UnitWorld() {
        unit_battle::hooks() = {};
        Glob::get().set_root_scene(nullptr);
    }

    // A unit assembled from `data` and placed in the tree (ready).
    UnitRoot* spawn(std::shared_ptr<UnitData> data, const std::string& name = "Bandito",
                    UnitTeam team = UnitTeam::PARTY, std::unique_ptr<UnitSkeleton> skeleton = nullptr) {
        if (!skeleton) skeleton = std::make_unique<UnitSkeleton>();
        auto root = UnitGlob::assemble_unit(std::move(data), std::move(skeleton), name, team);
        return static_cast<UnitRoot*>(main->add_child(std::move(root)));
    }

    static std::shared_ptr<UnitData> record(int health = 50, int agility = 0) {
        auto data = std::make_shared<UnitData>();
        data->unit_type = UnitType::FOE;
        data->current_health = health;
        data->max_health = health;
        data->max_stagger = 3.0;
        data->stats = {0, agility, 0};
        return data;
    }

    // The nodes of type T the root scene holds and keeps (floating feedback lands there without a zone).
    template <class T>
    std::vector<T*> shown() const {
        std::vector<T*> out;
        for (eng::Node* n : main->get_children()) {
            auto* t = dynamic_cast<T*>(n);
            if (!t || t->is_queued_for_deletion()) continue;
            // Idle feedback waits hidden on the layer.
            if constexpr (std::is_base_of_v<eng::CanvasItem, T>)
                if (!t->is_visible()) continue;
            out.push_back(t);
        }
        return out;
    }

    eng::SceneTree tree;
    eng::Node* main = nullptr;
    RNGSystem* streams = nullptr;
    UnitFeedbackView* feedback = nullptr;
    std::vector<std::string> log;
    std::vector<unit_battle::LogCategory> categories;
    // Units of agility 0 tick at ratio 1.
    double avg_agility = 0.0;
};

}  // namespace quib::test
