#pragma once

#include <map>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/unit/unit_enums.h"

namespace quib {

class ActTracker;
class ZoneData;

// Marks its map as the party's outpost and sells the outpost's services to the scene's controls:
// upgrades that show parts of the scene, area unlocks, a paid heal, paid training, token spending and
// sold-out items. Upgrades and sold items are entries of the map in the zone's notebook.
class OutpostMapNode : public eng::Node {
    ENG_CLASS_STATIC(OutpostMapNode)
public:
    static constexpr int HealCost = 25;
    static constexpr int TrainCost = 50;

    OutpostMapNode();
    std::string get_class_name() const override { return "OutpostMapNode"; }

    eng::Signal<OutpostMapNode*, const std::string&> upgrade_unlocked;
    // The node shown only while the upgrade of that key is owned. A scene names each node by its
    // path from the outpost node, found when it becomes ready.
    std::map<std::string, eng::WeakRef<eng::Node2D>> upgrade_node_map;
    std::map<std::string, std::string> upgrade_node_paths;

    bool has_upgrade(const std::string& key) const;
    void unlock_upgrade(const std::string& key);
    void apply_stat_bonus(UnitStat stat, int amount);
    bool is_area_unlocked(const std::string& area_key) const;
    void unlock_area(const std::string& area_key);
    int get_renown() const;
    bool can_afford_heal() const { return get_renown() >= HealCost; }
    bool can_afford_train() const { return get_renown() >= TrainCost; }
    // Spends the heal's renown and brings the whole loadout to full health, the dead back to life.
    bool heal_party();
    // Spends the training's renown and raises the act's bonus of that stat by one.
    bool train_stat(UnitStat stat);
    // `ChiefTokens::Type` numbers.
    int get_token_count(int token_type) const;
    bool can_afford(int token_type, int cost) const { return get_token_count(token_type) >= cost; }
    bool spend_tokens(int token_type, int amount);
    bool is_sold_out(const std::string& item_key) const;
    void mark_sold(const std::string& item_key);

    ZoneData* zone_data() const { return zone_data_; }

protected:
    void _ready() override;

private:
    static ActTracker* tracker();
    void show_upgrade_nodes();
    ZoneData* zone_data_ = nullptr;
};

}  // namespace quib
