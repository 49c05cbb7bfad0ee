#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;
class Skill;

// The unit's skills as live instances, and the card-like cycle that picks what it casts in battle:
// a base deck and a job deck dealt at battle start, a hand topped up each turn, discards that
// reshuffle into the job deck.
class SkillDeck : public eng::Node {
public:
    SkillDeck();
    ~SkillDeck() override;
    std::string get_class_name() const override { return "SkillDeck"; }

    // "skill_6_punch": every copy of one skill grants its passives under this source.
    static std::string passive_source_name(const Skill& skill);

    eng::WeakRef<UnitRoot> unit_root;
    // One instance per owned copy, in the record's skill-list order; children of the deck.
    std::vector<Skill*> skill_list;
    std::vector<Skill*> base_deck;
    std::vector<Skill*> job_deck;
    std::vector<Skill*> job_discard_pile;
    std::vector<Skill*> hand;
    int base_hand_size = 1;
    int job_hand_size = 2;
    int turns_since_extra_base = 0;
    double extra_base_chance_start = 0.1;
    double extra_base_chance_ramp = 0.1;
    double extra_base_chance_max = 1.0;
    Skill* priority_skill = nullptr;
    Skill* active_skill = nullptr;
    // Never filled by the deck.
    std::vector<eng::WeakRef<UnitRoot>> last_targets;

    eng::Signal<> before_hand_discarded;
    eng::Signal<> hand_discarded;
    eng::Signal<> discard_pile_cleared;
    eng::Signal<> skills_drawn;
    eng::Signal<Skill*> skill_cast;

    void _ready() override;
    void add_skill(int library_index, const std::string& skill_name);
    void on_skill_map_updated();
    void on_battle_started();
    void draw_skills_and_set_priority();
    void cast_skill(Skill* skill);
    void discard_hand();
    void on_speed_ticked(double seconds);
    void on_battle_ended();

private:
    // A new instance from the key, owned and listed; a key no library holds is skipped.
    Skill* add_instance_from_key(const std::string& key);
    // Instances a rebuild replaced, once no pile, hand or cast refers to them.
    void free_replaced_instances();
    void grant_passives(const Skill& skill);
    void revoke_passives(const Skill& skill);
    void choose_priority_skill();
    void refill_job_deck_from_discards();
    void shuffle(std::vector<Skill*>& pile);
};

}  // namespace quib
