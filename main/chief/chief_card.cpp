/*
 * Turns a card name into a playable skill from the chief library and reads the card's traits from
 * the definition's metadata. A name the library lacks still gives a card object, but one without
 * definition or skill: its traits fall back to defaults and using it does nothing.
 */
#include "main/chief/chief_card.h"

#include "engine/core/log.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"

namespace quib {

namespace {

// Gives the fallback for a null definition, a missing key or a value that is not an integer, so
// badly typed metadata counts as absent.
int metadata_enum(const SkillDefPtr& def, const char* key, int none) {
    if (!def || !def->has_metadata(key)) return none;
    eng::Variant value = def->get_metadata(key);
    return value.get_type() == eng::Variant::INT ? static_cast<int>(value.as_int()) : none;
}

}  // namespace

// The lookup reads the member, not the parameter, which has been moved from by then. This relies
// on card_name_ being declared before def_.
ChiefCard::ChiefCard(std::string card_name)
    : card_name_(std::move(card_name)),
      def_(SkillGlob::get().find_skill_def(SkillGlob::ChiefSkillIndex, card_name_)) {
    set_name(card_name_);
    if (!def_) {
        ChiefGlob::Log.error(eng::strf("the chief library has no card '%.100s'", card_name_.c_str()));
        return;
    }
    // The card owns the skill as its child; the weak reference only observes it.
    skill_ = eng::WeakRef<Skill>(static_cast<Skill*>(add_child(std::make_unique<Skill>(def_, this))));
}

std::string ChiefCard::get_card_name() const {
    return def_ && !def_->display_name.empty() ? def_->display_name : card_name_;
}

// Numbers outside the enum become COMMON too: 2 gives RARE, while 3 or -1 gives COMMON.
ChiefCard::Rarity ChiefCard::rarity_of(const SkillDefPtr& def) {
    const int rarity = metadata_enum(def, "rarity", static_cast<int>(Rarity::COMMON));
    return rarity >= 0 && rarity <= static_cast<int>(Rarity::RARE) ? static_cast<Rarity>(rarity)
                                                                   : Rarity::COMMON;
}

ChiefCard::Rarity ChiefCard::get_rarity() const { return rarity_of(def_); }

std::string ChiefCard::get_chief_description() const {
    if (!def_ || !def_->has_metadata("chief_description")) return {};
    return def_->get_metadata("chief_description").as_string();
}

// Only the key's presence counts; its value is not read.
bool ChiefCard::exhausts() const { return def_ && def_->has_metadata("exhausts"); }

int ChiefCard::equips_gadget() const { return metadata_enum(def_, "equips_gadget", -1); }

Skill* ChiefCard::skill() const { return skill_.get(); }

void ChiefCard::use() {
    if (Skill* card_skill = skill_.get()) card_skill->cast();
}

// The target is ignored, so a card that needs one has to override this.
void ChiefCard::use_with_target(const TargetResult&) { use(); }

int ChiefCard::card_owner_level() const {
    const ChiefSystem* chief = ChiefGlob::get().system();
    return chief ? chief->chief_level : 0;
}

std::unique_ptr<eng::Node> ChiefCard::card_hit_effect(const std::string& display_name, double height) const {
    return ChiefGlob::get().load_effect(display_name, height);
}

}  // namespace quib
