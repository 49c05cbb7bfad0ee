#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "main/skill/skill_card.h"
#include "main/skill/skill_def.h"

namespace quib {

struct TargetRequest;
struct TargetResult;
class Skill;

// One card the chief owns: a skill of the chief library under the card's name.
class ChiefCard : public eng::Node, public SkillCard {
public:
    enum class Rarity { COMMON = 0, UNCOMMON, RARE };

    explicit ChiefCard(std::string card_name);

    const std::string& card_name() const { return card_name_; }
    // The chief library's definition; nullptr for a name the library lacks.
    const SkillDefPtr& skill_def() const { return def_; }
    // The card's skill, a child of the card; none for a name the library lacks.
    Skill* skill() const;

    // The skill's display name, else the card name.
    std::string get_card_name() const;
    Rarity get_rarity() const;
    // A chief skill definition's "rarity"; COMMON when it has none.
    static Rarity rarity_of(const SkillDefPtr& def);
    // Metadata text printed on the card; empty when absent.
    std::string get_chief_description() const;
    bool exhausts() const;
    // The `ChiefGadget::Type` number the card equips when played, -1 for none.
    int equips_gadget() const;

    // No current card asks for a target before it is played.
    virtual std::shared_ptr<TargetRequest> get_target_request() const { return nullptr; }
    // Casts the card's skill: every event at once, on the battle's targets.
    virtual void use();
    virtual void use_with_target(const TargetResult& result);

    // The chief's level; 0 without a chief system.
    int card_owner_level() const override;
    std::unique_ptr<eng::Node> card_hit_effect(const std::string& display_name, double height) const override;

private:
    std::string card_name_;
    SkillDefPtr def_;
    eng::WeakRef<Skill> skill_;
};

}  // namespace quib
