/*
 * Collects what the party earned into one bundle and hands it out page by page. The add methods
 * store a part in its own list and queue a page type in enabled_types; a reader pops the type
 * first, then fetches the data that belongs to it. Skill and passive pages are queued one per
 * batch, so pages and batches have to stay in step, while the other types share a single page for
 * their whole list. Merging drains another bundle into this one, and activation sorts the pages,
 * opens the screen and waits for it.
 */
#include "main/party/reward.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/party/party_glob.h"
#include "main/party/rewards_screen.h"

namespace quib {

Reward::Reward() { set_name("Reward"); }

// Keeps one page for a type however many entries it gathers. Only waiting pages count: once the
// type is popped, the next add queues it again at the back.
void Reward::queue_once(Type type) {
    if (std::find(enabled_types.begin(), enabled_types.end(), type) == enabled_types.end())
        enabled_types.push_back(type);
}

void Reward::add_xp(int xp_amount) {
    queue_once(Type::XP);
    xp += xp_amount;
}

// Queues a page on each call, because pop_next_skill_batch hands out one batch at a time: two
// batches need two pages. Null skills are dropped, but the batch is stored even when nothing is
// left in it, which keeps pages and batches paired.
void Reward::add_skill_batch(int unit_id, std::vector<std::unique_ptr<eng::Node>> skills) {
    enabled_types.push_back(Type::SKILL);
    SkillBatch batch{unit_id, {}};
    for (auto& skill : skills) {
        if (!skill) continue;
        // Ownership passes to the tree here; the batch holds only a weak reference, which reads as
        // null once the skill is freed.
        eng::Node* child = add_child(std::move(skill));
        batch.skills.emplace_back(child);
    }
    skill_batches.push_back(std::move(batch));
}

void Reward::add_passive_batch(int unit_id, std::vector<std::string> passive_options) {
    enabled_types.push_back(Type::PASSIVE);
    passive_batches.push_back({unit_id, std::move(passive_options)});
}

void Reward::add_passive(int unit_id, const std::string& passive_id) {
    add_passive_batch(unit_id, {passive_id});
}

void Reward::add_chief_card(const std::string& chief_card_name) {
    queue_once(Type::CHIEF_CARD);
    chief_card_names.push_back(chief_card_name);
}

void Reward::add_gadget(int gadget_id) {
    queue_once(Type::GADGET);
    gadgets.push_back(gadget_id);
}

void Reward::add_token(int token_type, int amount) {
    queue_once(Type::TOKEN);
    token_grants.push_back({token_type, amount});
}

void Reward::add_token_option(int token_type, int amount) {
    queue_once(Type::TOKEN);
    token_options.push_back({token_type, amount});
}

void Reward::add_mercenary(int merc_id) {
    queue_once(Type::MERCENARY);
    mercenaries.push_back(merc_id);
}

void Reward::add_companion(const std::string& companion_id) {
    queue_once(Type::COMPANION);
    companions.push_back(companion_id);
}

// The option becomes a child, so it is freed along with this reward unless merge_with moves it out
// first. A null option queues no page.
void Reward::add_choice(std::unique_ptr<Reward> option) {
    if (!option) return;
    queue_once(Type::CHOICE);
    auto* child = static_cast<Reward*>(add_child(std::move(option)));
    choices.emplace_back(child);
}

// Marks the whole total as paid, so a second call returns 0 until more is added. With xp 50 the
// first call gives 50; after add_xp(30) the next gives 80 - 50 = 30.
int Reward::take_unpaid_xp() {
    const int unpaid = std::max(0, xp - xp_paid);
    xp_paid = xp;
    return unpaid;
}

// Removes only the page. For a skill or passive page the batch stays in its list until the
// matching pop method is called too.
std::optional<Reward::Type> Reward::get_next_reward_type() {
    if (enabled_types.empty()) return std::nullopt;
    Type front = enabled_types.front();
    enabled_types.erase(enabled_types.begin());
    return front;
}

std::optional<Reward::SkillBatch> Reward::pop_next_skill_batch() {
    if (skill_batches.empty()) return std::nullopt;
    SkillBatch front = std::move(skill_batches.front());
    skill_batches.erase(skill_batches.begin());
    return front;
}

std::optional<Reward::PassiveBatch> Reward::pop_next_passive_batch() {
    if (passive_batches.empty()) return std::nullopt;
    PassiveBatch front = std::move(passive_batches.front());
    passive_batches.erase(passive_batches.begin());
    return front;
}

// Follows the other's remaining queue, front first. New pages go behind those waiting here, and a
// single-page type already queued here gains no second page.
void Reward::merge_with(Reward& other) {
    // Merging a reward with itself could grow the queue while the loop walks it, and would end by
    // freeing the reward.
    if (&other == this) return;
    for (Type type : other.enabled_types) {
        switch (type) {
            // Only what the other's own pages have not paid yet.
            case Type::XP: add_xp(std::max(0, other.xp - other.xp_paid)); break;
            case Type::SKILL: {
                std::optional<SkillBatch> batch = other.pop_next_skill_batch();
                if (!batch) break;
                // The instances move across, so freeing the other reward frees none of them.
                std::vector<std::unique_ptr<eng::Node>> moved;
                for (auto& ref : batch->skills) {
                    // A reference whose skill is already gone is skipped, so the new batch can be
                    // shorter than the old one.
                    if (eng::Node* skill = ref.get()) moved.push_back(other.remove_child(skill));
                }
                add_skill_batch(batch->unit_id, std::move(moved));
                break;
            }
            case Type::PASSIVE: {
                std::optional<PassiveBatch> batch = other.pop_next_passive_batch();
                if (batch) add_passive_batch(batch->unit_id, std::move(batch->passive_options));
                break;
            }
            case Type::CHIEF_CARD:
                for (const std::string& name : other.chief_card_names) add_chief_card(name);
                break;
            case Type::GADGET:
                for (int gadget : other.gadgets) add_gadget(gadget);
                break;
            case Type::TOKEN:
                for (const TokenGrant& grant : other.token_grants) add_token(grant.token_type, grant.amount);
                for (const TokenGrant& option : other.token_options)
                    add_token_option(option.token_type, option.amount);
                break;
            case Type::MERCENARY:
                for (int merc : other.mercenaries) add_mercenary(merc);
                break;
            case Type::COMPANION:
                for (const std::string& companion : other.companions) add_companion(companion);
                break;
            case Type::CHOICE:
                for (auto& ref : other.choices) {
                    if (Reward* option = ref.get()) {
                        std::unique_ptr<eng::Node> node = other.remove_child(option);
                        // The node was reached through choices, which refers only to Reward
                        // objects, so the downcast holds. Releasing and wrapping again changes the
                        // pointer type without freeing the option.
                        add_choice(std::unique_ptr<Reward>(static_cast<Reward*>(node.release())));
                    }
                }
                break;
        }
    }
    other.enabled_types.clear();
    other.choices.clear();
    other.queue_free();
}

eng::Task<void> Reward::activate_and_await_accepted() {
    // Pages show in the order of the Type enum, experience first and choices last. Equal entries
    // carry no data of their own, so an unstable sort is enough: batches still pop in the order
    // they were added.
    std::sort(enabled_types.begin(), enabled_types.end());
    std::unique_ptr<RewardsScreen> screen = PartyGlob::get().get_party_rewards_inst(*this);
    if (!screen) {
        PartyGlob::RewardLog.warning(
            eng::strf("no rewards screen can open; %d pages (%d experience) are not shown",
                      static_cast<int>(enabled_types.size()), xp));
        co_return;
    }
    // Taken before the move below, after which screen may no longer point to anything. The signal
    // is reached through this reference because the order in which the two arguments are evaluated
    // is not fixed.
    eng::WeakRef<RewardsScreen> shown(screen.get());
    PartyGlob::get().add_rewards_menu(std::move(screen), shown.get()->rewards_accepted);
    // A screen dropped for want of a menu layer never opened; one freed unaccepted ends the wait too.
    if (RewardsScreen* open = shown.get()) co_await open->rewards_accepted;
}

}  // namespace quib
