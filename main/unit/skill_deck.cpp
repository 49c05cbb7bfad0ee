/*
 * Turns the skill keys in the unit's record into child Skill nodes, grants their passives, and
 * deals pointers to those nodes through the piles of a battle. The nodes belong to the deck as
 * children; the lists, the hand and the priority and active pointers only refer to them, so a node
 * may go only when none of these still holds it. A battle runs from on_battle_started through
 * rounds of drawing, casting and discarding to on_battle_ended, which empties everything dealt.
 * Instances made by a rebuild in mid-battle are listed at once but dealt only at the next battle
 * start.
 */
#include "main/unit/skill_deck.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "main/passive/passive_manager.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

SkillDeck::SkillDeck() = default;
SkillDeck::~SkillDeck() = default;

std::string SkillDeck::passive_source_name(const Skill& skill) {
    return PassiveManager::skill_source(skill.library_id, skill.skill_name);
}

// unit_root and its unit_data have to be attached before the deck enters the tree; without them
// the deck starts with no skills.
void SkillDeck::_ready() {
    UnitRoot* root = unit_root.get();
    ENG_DEV_CHECK(root && root->unit_data, "SkillDeck._ready: unit_data must be attached");
    if (!root || !root->unit_data) return;
    for (const std::string& key : root->unit_data->get_skill_list()) add_instance_from_key(key);
}

Skill* SkillDeck::add_instance_from_key(const std::string& key) {
    std::unique_ptr<Skill> made = SkillGlob::get().find_skill_from_key(key, unit_root.get());
    if (!made) return nullptr;
    // The tree takes ownership here, and the raw pointer kept from now on stays good only as long
    // as the child does.
    auto* skill = static_cast<Skill*>(add_child(std::move(made)));
    skill->skill_deck = eng::WeakRef<SkillDeck>(this);
    skill_list.push_back(skill);
    grant_passives(*skill);
    return skill;
}

void SkillDeck::add_skill(int library_index, const std::string& skill_name) {
    add_instance_from_key(SkillGlob::make_skill_key(library_index, skill_name));
}

void SkillDeck::grant_passives(const Skill& skill) {
    UnitRoot* root = unit_root.get();
    PassiveManager* passives = root ? root->passive_manager.get() : nullptr;
    if (!passives || !skill.skill_def) return;
    for (const std::string& id : skill.skill_def->granted_passives)
        passives->add_passive(id, passive_source_name(skill));
}

// All copies of a skill share one source name, so this is for a skill of which no copy is left, as
// on_skill_map_updated checks first.
void SkillDeck::revoke_passives(const Skill& skill) {
    UnitRoot* root = unit_root.get();
    PassiveManager* passives = root ? root->passive_manager.get() : nullptr;
    if (!passives || !skill.skill_def) return;
    for (const std::string& id : skill.skill_def->granted_passives)
        passives->remove_passive_source(id, passive_source_name(skill));
}

void SkillDeck::on_skill_map_updated() {
    // The old pointers are set aside because add_instance_from_key appends to skill_list; the old
    // nodes themselves stay children until the end of the rebuild.
    const std::vector<Skill*> previous = std::move(skill_list);
    skill_list.clear();
    UnitRoot* root = unit_root.get();
    if (root && root->unit_data) {
        for (const std::string& key : root->unit_data->get_skill_list()) add_instance_from_key(key);
    }
    // The new instances have granted their passives by now, so a source is revoked only if no new
    // instance has the same library and name. Going from two copies of A and one of B to a single
    // A revokes B alone.
    for (Skill* old : previous) {
        const bool kept = std::any_of(skill_list.begin(), skill_list.end(), [old](const Skill* skill) {
            return skill->library_id == old->library_id && skill->skill_name == old->skill_name;
        });
        if (!kept) revoke_passives(*old);
    }
    free_replaced_instances();
}

void SkillDeck::free_replaced_instances() {
    // Tells whether the battle still refers to the skill; a new pile or pointer to skills has to
    // be added here, or its instances could be freed while in use.
    auto dealt = [this](const Skill* skill) {
        auto in = [skill](const std::vector<Skill*>& pile) {
            return std::find(pile.begin(), pile.end(), skill) != pile.end();
        };
        return skill == priority_skill || skill == active_skill || in(hand) || in(base_deck) ||
               in(job_deck) || in(job_discard_pile);
    };
    // Walks the children rather than the last list, so it also finds instances that earlier
    // rebuilds replaced but a battle was still using.
    for (int i = 0; i < get_child_count(); ++i) {
        auto* skill = dynamic_cast<Skill*>(get_child(i));
        if (!skill || skill->is_queued_for_deletion()) continue;
        if (std::find(skill_list.begin(), skill_list.end(), skill) != skill_list.end()) continue;
        // A running battle goes on with what it dealt; those go when it ends.
        if (!dealt(skill)) skill->queue_free();
    }
}

void SkillDeck::shuffle(std::vector<Skill*>& pile) {
    RNGGlob::get().shuffle(pile, RNGGlob::Category::BATTLE);
}

void SkillDeck::on_battle_started() {
    // The decks are appended to, not replaced, and count on on_battle_ended having emptied them.
    for (Skill* skill : skill_list) (skill->is_base_skill() ? base_deck : job_deck).push_back(skill);
    // Both shuffles and the rolls for extra base skills draw on the BATTLE category, so changing
    // their order changes what is dealt.
    shuffle(base_deck);
    shuffle(job_deck);
    turns_since_extra_base = 0;
}

// With no discards the job deck stays empty and no signal goes out, so the caller has to test the
// deck again.
void SkillDeck::refill_job_deck_from_discards() {
    if (job_discard_pile.empty()) return;
    job_deck.insert(job_deck.end(), job_discard_pile.begin(), job_discard_pile.end());
    job_discard_pile.clear();
    shuffle(job_deck);
    discard_pile_cleared.emit();
}

void SkillDeck::draw_skills_and_set_priority() {
    // Counted before the rolls: the first draw of a battle has a chance of 0.1 + 0.1 * 1 = 0.2,
    // the next 0.3 if no extra base skill came, and so on up to the cap.
    turns_since_extra_base += 1;
    auto draw_front = [this](std::vector<Skill*>& pile) {
        hand.push_back(pile.front());
        pile.erase(pile.begin());
    };
    // Skills still in hand take up their places, so only the gap is filled: a job skill held back
    // on cooldown leaves one of the two job slots open.
    const auto base_in_hand =
        std::count_if(hand.begin(), hand.end(), [](Skill* s) { return s->is_base_skill(); });
    for (auto i = base_in_hand; i < base_hand_size && !base_deck.empty(); ++i) draw_front(base_deck);

    const auto job_in_hand =
        std::count_if(hand.begin(), hand.end(), [](Skill* s) { return !s->is_base_skill(); });
    for (auto slot = job_in_hand; slot < job_hand_size; ++slot) {
        const double chance =
            std::clamp(extra_base_chance_start + extra_base_chance_ramp * turns_since_extra_base, 0.0,
                       extra_base_chance_max);
        // One draw per open slot, whatever the decks hold, so the stream advances the same way.
        const double roll = RNGGlob::get().randf(RNGGlob::Category::BATTLE);
        // A hit fills the job slot with a base skill and resets the ramp, so another open slot in
        // the same draw rolls against 0.1.
        if (roll < chance && !base_deck.empty()) {
            draw_front(base_deck);
            turns_since_extra_base = 0;
            continue;
        }
        if (job_deck.empty()) refill_job_deck_from_discards();
        // No job skill is left in deck or discards, so base skills fill the hand up to its full
        // size, three by default, as far as they last.
        if (job_deck.empty()) {
            const size_t full = static_cast<size_t>(base_hand_size + job_hand_size);
            while (hand.size() < full && !base_deck.empty()) draw_front(base_deck);
            break;
        }
        draw_front(job_deck);
    }
    choose_priority_skill();
    skills_drawn.emit();
}

// Picks the ready skill of greatest weight; on a tie the one earlier in hand wins, since only a
// greater weight replaces it.
void SkillDeck::choose_priority_skill() {
    priority_skill = nullptr;
    double best = 0.0;
    int base_seen = 0;
    Skill* last_castable = nullptr;
    for (Skill* skill : hand) {
        double weight = skill->priority;
        // The regular base skills weigh one less: a base and a job skill of priority 1 compare as
        // 0 to 1 and the job skill wins. Base skills beyond base_hand_size, drawn into job slots,
        // keep their full weight.
        if (skill->is_base_skill() && base_seen++ < base_hand_size) weight -= 1.0;
        // A passive skill is never cast, even when a damaged library deals one into the deck.
        if (skill->cast_type == SkillCast::PASSIVE) continue;
        // Noted before the cooldown test, so that a skill still cooling can serve as the fallback.
        last_castable = skill;
        if (skill->cooldown_current > 0.0) continue;
        if (!priority_skill || weight > best) {
            priority_skill = skill;
            best = weight;
        }
    }
    // With everything on cooldown the last castable skill in hand is chosen; it stays null when
    // the hand has none.
    if (!priority_skill) priority_skill = last_castable;
}

void SkillDeck::cast_skill(Skill* skill) {
    priority_skill = nullptr;
    // Set before the cast, so code run by it can already read the active skill. It also keeps a
    // replaced instance from being freed. Null just clears both pointers, without a signal.
    active_skill = skill;
    if (!skill) return;
    skill->cast();
    skill_cast.emit(skill);
}

void SkillDeck::discard_hand() {
    // Listeners still see the whole hand here, and the size is taken afterwards, so what they
    // change is not counted as discarded.
    before_hand_discarded.emit();
    const size_t before = hand.size();
    std::vector<Skill*> kept;
    for (Skill* skill : hand) {
        if (skill->is_base_skill()) {
            // Base skills go to the back of their deck without a shuffle, so they come round in
            // turn.
            base_deck.push_back(skill);
        } else if (skill->cooldown_current == 0.0) {
            job_discard_pile.push_back(skill);
        } else {
            // A cooling job skill stays in hand because on_speed_ticked advances only the
            // cooldowns of skills held there.
            kept.push_back(skill);
        }
    }
    hand = std::move(kept);
    if (hand.size() != before) hand_discarded.emit();
}

void SkillDeck::on_speed_ticked(double seconds) {
    // Most ticks find every skill in hand ready, and a ready skill's tick does nothing: no copy then.
    if (std::none_of(hand.begin(), hand.end(), [](const Skill* s) { return s->cooldown_current != 0.0; }))
        return;
    // A tick may change the hand; the skills held when it began are ticked. A hand is a few cards:
    // they are copied onto the stack, not into a fresh list every frame.
    constexpr size_t Few = 8;
    if (hand.size() > Few) {
        const std::vector<Skill*> ticking = hand;
        for (Skill* skill : ticking) skill->tick_cooldown(seconds);
        return;
    }
    std::array<Skill*, Few> ticking;
    // Fixed before the first tick, as the hand may change size; entries of the array past this
    // count are never read.
    const size_t count = hand.size();
    std::copy(hand.begin(), hand.end(), ticking.begin());
    for (size_t i = 0; i < count; ++i) ticking[i]->tick_cooldown(seconds);
}

void SkillDeck::on_battle_ended() {
    for (Skill* skill : skill_list) skill->cooldown_current = 0.0;
    // Stacks bought in the battle that ended never land, also those of instances a rebuild replaced.
    for (int i = 0; i < get_child_count(); ++i) {
        if (auto* skill = dynamic_cast<Skill*>(get_child(i))) skill->drop_pending_stacks();
    }
    base_deck.clear();
    job_deck.clear();
    job_discard_pile.clear();
    hand.clear();
    priority_skill = nullptr;
    active_skill = nullptr;
    turns_since_extra_base = 0;
    // Comes after the piles and pointers are cleared, since any instance they still held would
    // count as in use and be kept.
    free_replaced_instances();
}

}  // namespace quib
