#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"

namespace quib {

// A pending bundle of what the party earned, shown as a queue of pages on the rewards screen.
// It owns its skill instances and its alternative rewards as children.
class Reward : public eng::Node {
public:
    enum class Type { XP = 0, SKILL, PASSIVE, CHIEF_CARD, GADGET, TOKEN, MERCENARY, COMPANION, CHOICE };

    struct SkillBatch {
        int unit_id = 0;
        // Skill instances, children of the reward while it holds them.
        std::vector<eng::WeakRef<eng::Node>> skills;
    };
    struct PassiveBatch {
        int unit_id = 0;
        std::vector<std::string> passive_options;
    };
    struct TokenGrant {
        // A `ChiefTokens::Type` number.
        int token_type = 0;
        int amount = 0;
    };

    Reward();

    std::vector<Type> enabled_types;
    int xp = 0;
    // What experience pages already paid out of `xp`; a later page pays only the rest.
    int xp_paid = 0;
    std::vector<SkillBatch> skill_batches;
    std::vector<PassiveBatch> passive_batches;
    std::vector<std::string> chief_card_names;
    // `ChiefGadget::Type` numbers.
    std::vector<int> gadgets;
    std::vector<TokenGrant> token_grants;
    std::vector<TokenGrant> token_options;
    // `MercGlob::Merc` numbers.
    std::vector<int> mercenaries;
    std::vector<std::string> companions;
    std::vector<eng::WeakRef<Reward>> choices;

    void add_xp(int xp_amount);
    void add_skill_batch(int unit_id, std::vector<std::unique_ptr<eng::Node>> skills);
    void add_passive_batch(int unit_id, std::vector<std::string> passive_options);
    void add_passive(int unit_id, const std::string& passive_id);
    void add_chief_card(const std::string& chief_card_name);
    void add_gadget(int gadget_id);
    void add_token(int token_type, int amount);
    void add_token_option(int token_type, int amount);
    void add_mercenary(int merc_id);
    void add_companion(const std::string& companion_id);
    void add_choice(std::unique_ptr<Reward> option);

    // The page queue, front first; popping an empty queue or batch list gives nothing.
    std::optional<Type> get_next_reward_type();
    bool all_rewards_popped() const { return enabled_types.empty(); }
    std::optional<SkillBatch> pop_next_skill_batch();
    std::optional<PassiveBatch> pop_next_passive_batch();

    // The experience no page has paid yet, now counted as paid.
    int take_unpaid_xp();

    // Moves every part of `other` into this reward and frees `other` at the end of the frame.
    void merge_with(Reward& other);
    // Opens the rewards screen for this bundle and returns once the player has accepted it.
    eng::Task<void> activate_and_await_accepted();

    // The bundle as the chief file holds it; unknown kinds and skills read back are left out with a line.
    eng::Dictionary to_save() const;
    static std::unique_ptr<Reward> from_save(const eng::Dictionary& data);

private:
    void queue_once(Type type);
};

}  // namespace quib
