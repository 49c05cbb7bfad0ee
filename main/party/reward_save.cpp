/*
 * Turns a Reward into a dictionary and back. Saving writes the queued pages, the experience
 * counters and the lists, with skills stored as library keys and alternatives as nested
 * dictionaries. Loading goes through small helpers that tolerate mistyped entries, then rebuilds
 * skills and alternatives as children of the new reward. Both directions must use the same key
 * names, and the loader fills the lists directly because the add methods would queue pages of
 * their own.
 */
#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"

// The pending reward as the chief file holds it, so a victory not yet shown survives a quit.

namespace quib {

namespace {

// Alternatives nest; a file nesting deeper than any reward the game builds is cut there.
constexpr int MaxChoiceDepth = 4;

// Wraps a vector as a Variant so that it can sit in a dictionary literal beside plain values.
template <class T>
eng::Variant list(const std::vector<T>& items) {
    return eng::VariantTraits<std::vector<T>>::to(items);
}

// A nil value gives an empty list without a warning; a value of the wrong kind is logged under its
// key.
template <class T>
std::vector<T> read_list(const eng::Dictionary& data, const char* key) {
    std::vector<T> out;
    const eng::Variant value = data.get(key);
    if (value.get_type() != eng::Variant::NIL && !eng::VariantTraits<std::vector<T>>::from(value, out))
        PartyGlob::RewardLog.warning(
            eng::strf("saved reward: '%s' is not a list of the right kind; it is left out", key));
    return out;
}

// Anything but an integer reads as 0, a float or a number in a string included, and no line is
// logged.
int read_int(const eng::Dictionary& data, const char* key) {
    const eng::Variant value = data.get(key);
    return value.get_type() == eng::Variant::INT ? static_cast<int>(value.as_int()) : 0;
}

// Entries that are not dictionaries are skipped and the rest close up, so positions in the result
// can differ from those in the file.
std::vector<eng::Dictionary> read_dicts(const eng::Dictionary& data, const char* key) {
    std::vector<eng::Dictionary> out;
    const eng::Variant value = data.get(key);
    if (value.get_type() != eng::Variant::ARRAY) return out;
    for (const eng::Variant& item : value.as_array()) {
        if (item.get_type() == eng::Variant::DICTIONARY) out.push_back(item.as_dictionary());
    }
    return out;
}

eng::Array grants_of(const std::vector<Reward::TokenGrant>& grants) {
    eng::Array out;
    for (const Reward::TokenGrant& g : grants)
        out.push_back(eng::Dictionary{{"token_type", g.token_type}, {"amount", g.amount}});
    return out;
}

// An entry without a usable amount still yields a grant, with amount 0.
std::vector<Reward::TokenGrant> read_grants(const eng::Dictionary& data, const char* key) {
    std::vector<Reward::TokenGrant> out;
    for (const eng::Dictionary& d : read_dicts(data, key))
        out.push_back({read_int(d, "token_type"), read_int(d, "amount")});
    return out;
}

// Builds one reward and calls itself for its alternatives; depth is 0 for the outermost reward and
// grows by one with each level of nesting.
std::unique_ptr<Reward> reward_from_save(const eng::Dictionary& data, int depth) {
    auto reward = std::make_unique<Reward>();
    Reward& r = *reward;
    r.xp = std::max(0, read_int(data, "xp"));
    // The total has to be set and non-negative first, because it is the upper bound and std::clamp
    // needs low <= high. A file with xp 50 and xp_paid 80 loads as 50 and 50, which leaves nothing
    // to pay.
    r.xp_paid = std::clamp(read_int(data, "xp_paid"), 0, r.xp);
    for (const eng::Dictionary& d : read_dicts(data, "skill_batches")) {
        Reward::SkillBatch batch{read_int(d, "unit_id"), {}};
        for (const std::string& key : read_list<std::string>(d, "skills")) {
            // A skill no library holds any more is named in a warning and left out.
            if (std::unique_ptr<Skill> skill = SkillGlob::get().find_skill_from_key(key))
                batch.skills.emplace_back(r.add_child(std::move(skill)));
        }
        // Kept even when none of its skills were found, so that a saved skill page still meets its
        // own batch and not the next unit's.
        r.skill_batches.push_back(std::move(batch));
    }
    for (const eng::Dictionary& d : read_dicts(data, "passive_batches"))
        r.passive_batches.push_back({read_int(d, "unit_id"), read_list<std::string>(d, "passive_options")});
    r.chief_card_names = read_list<std::string>(data, "chief_card_names");
    r.gadgets = read_list<int>(data, "gadgets");
    r.token_grants = read_grants(data, "token_grants");
    r.token_options = read_grants(data, "token_options");
    r.mercenaries = read_list<int>(data, "mercenaries");
    r.companions = read_list<std::string>(data, "companions");
    const std::vector<eng::Dictionary> choices = read_dicts(data, "choices");
    // A reward at depth 3 still loads its alternatives, which then sit at depth 4; those keep
    // everything except choices of their own.
    if (!choices.empty() && depth >= MaxChoiceDepth) {
        PartyGlob::RewardLog.warning("saved reward: choices nest too deep; the deeper ones are left out");
    } else {
        for (const eng::Dictionary& d : choices) {
            auto* option = static_cast<Reward*>(r.add_child(reward_from_save(d, depth + 1)));
            r.choices.emplace_back(option);
        }
    }
    // Pages come back in their saved order, repeats included, since several skill or passive
    // batches need as many pages. The number comes from a file, so its range is checked before it
    // is cast to the enum.
    for (int type : read_list<int>(data, "pages")) {
        if (type >= static_cast<int>(Reward::Type::XP) && type <= static_cast<int>(Reward::Type::CHOICE))
            r.enabled_types.push_back(static_cast<Reward::Type>(type));
        else
            PartyGlob::RewardLog.warning(eng::strf("saved reward: page %d is no page; it is left out", type));
    }
    return reward;
}

}  // namespace

// Pages already popped are not written, while xp and xp_paid both are, so a page shown after
// loading pays only the rest.
eng::Dictionary Reward::to_save() const {
    eng::Array pages;
    for (Type type : enabled_types) pages.push_back(static_cast<int>(type));
    eng::Array skill_list;
    for (const SkillBatch& batch : skill_batches) {
        std::vector<std::string> keys;
        for (const auto& ref : batch.skills) {
            // The cast gives null for a freed skill as well as for a node that is no Skill; either
            // is left out, and the batch is still written with its unit.
            if (const auto* skill = dynamic_cast<const Skill*>(ref.get()))
                keys.push_back(SkillGlob::make_skill_key(skill->library_id, skill->skill_name));
        }
        skill_list.push_back(eng::Dictionary{{"unit_id", batch.unit_id}, {"skills", list(keys)}});
    }
    eng::Array passive_list;
    for (const PassiveBatch& batch : passive_batches)
        passive_list.push_back(
            eng::Dictionary{{"unit_id", batch.unit_id}, {"passive_options", list(batch.passive_options)}});
    eng::Array choice_list;
    for (const auto& ref : choices) {
        // Each alternative is saved by this same method, so its own pages and choices nest inside;
        // one that has been freed is skipped.
        if (const Reward* option = ref.get()) choice_list.push_back(option->to_save());
    }
    return eng::Dictionary{
        {"pages", pages},
        {"xp", xp},
        {"xp_paid", xp_paid},
        {"skill_batches", skill_list},
        {"passive_batches", passive_list},
        {"chief_card_names", list(chief_card_names)},
        {"gadgets", list(gadgets)},
        {"token_grants", grants_of(token_grants)},
        {"token_options", grants_of(token_options)},
        {"mercenaries", list(mercenaries)},
        {"companions", list(companions)},
        {"choices", choice_list},
    };
}

std::unique_ptr<Reward> Reward::from_save(const eng::Dictionary& data) { return reward_from_save(data, 0); }

}  // namespace quib
