/*
 * Forwards quest operations and queries to the QuestSystem and keeps the catalogue of quest
 * definitions itself. Player state lives in the system's acquired records, so without a system a
 * query answers false, null or empty, while definitions can still be looked up. The catalogue is
 * filled from the manifest on first use, and the daily pools are built from it and cached per
 * zone. The menu and minimap queries walk the records in order and work out their answer on each
 * call, so they hold nothing that needs refreshing.
 */
#include "main/quest/quest_glob.h"

#include "engine/core/log.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/new_quest_popup/new_quest_popup_holder.h"
#include "main/quest/quest_anchor_resolver.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_place.h"
#include "main/quest/quest_system.h"
#include "main/quest/quest_tracker_arrow/quest_tracker_arrow.h"

namespace quib {

namespace {
constexpr int Active = int(QuestGlob::QuestState::ACTIVE);
}

QuestGlob& QuestGlob::get() {
    static QuestGlob glob;
    return glob;
}

// Looked up on each call and not cached here, so callers must test the result for null each time.
QuestSystem* QuestGlob::system() const { return Glob::get().system<QuestSystem>(); }

// The strings are the type names that resource files carry: quest_manifest_text writes
// QuestDefManifest and QuestDef, so a rename here must be matched there and in the files.
void QuestGlob::register_node_types(eng::NodeRegistry& r) {
    r.add_resource<ObjectiveTarget>("ObjectiveTarget");
    r.add_resource<QuestObjective>("QuestObjective");
    r.add_resource<ExpiryCondition>("ExpiryCondition");
    r.add_resource<ExpireOnDayAdvance>("ExpireOnDayAdvance");
    r.add_resource<QuestDef>("QuestDef");
    r.add_resource<QuestDefManifest>("QuestDefManifest");
    r.add<QuestTrackerArrow, eng::SkeletalSprite>("QuestTrackerArrow");
    r.add<NewQuestPopupHolder, eng::Node>("NewQuestPopupHolder");
    r.add<NewQuestButton>("NewQuestButton");
}

void QuestGlob::load_catalogue() const {
    if (catalogue_loaded_) return;
    // Tried once per run, whatever happens.
    catalogue_loaded_ = true;
    auto manifest = eng::ResourceLoader::load_as<QuestDefManifest>(ManifestPath);
    if (!manifest) {
        Log.error(eng::strf("QuestGlob: failed to load %s", ManifestPath));
        // The flag is already set, so after a failed read the catalogue holds only what
        // register_quest_def adds.
        return;
    }
    for (const std::shared_ptr<QuestDef>& def : manifest->defs) {
        if (!def || def->quest_id.empty()) continue;
        // Ids a, b, a give the order a, b with the third definition under a: a repeat replaces the
        // definition but keeps the first one's position.
        if (!catalogue_.count(def->quest_id.str())) catalogue_order_.push_back(def->quest_id);
        catalogue_[def->quest_id.str()] = def;
    }
}

std::shared_ptr<QuestDef> QuestGlob::get_quest_def(const eng::StringName& quest_id) const {
    load_catalogue();
    auto it = catalogue_.find(quest_id.str());
    return it == catalogue_.end() ? nullptr : it->second;
}

void QuestGlob::register_quest_def(std::shared_ptr<QuestDef> def) {
    // The manifest has to be read first: loaded later, it would overwrite a registered definition
    // of the same id.
    load_catalogue();
    if (!def || def->quest_id.empty()) return;
    if (!catalogue_.count(def->quest_id.str())) catalogue_order_.push_back(def->quest_id);
    // std::move is only a cast, so the key is still read from def before the assignment empties
    // it.
    catalogue_[def->quest_id.str()] = std::move(def);
    // The pools are drawn from the catalogue, which has just changed.
    daily_pools_.clear();
}

std::vector<eng::StringName> QuestGlob::get_daily_pool_for_zone(Zone zone) {
    // An empty pool counts as cached too, so a zone is worked out once and then again only after
    // register_quest_def clears the pools.
    auto cached = daily_pools_.find(zone);
    if (cached != daily_pools_.end()) return cached->second;
    load_catalogue();
    std::vector<eng::StringName> pool;
    for (const eng::StringName& id : catalogue_order_) {
        // at() finds each id because the order list and the map are filled together and neither
        // loses entries.
        if (catalogue_.at(id.str())->is_daily_eligible) pool.push_back(id);
    }
    return daily_pools_[zone] = pool;
}

bool QuestGlob::acquire_quest(const eng::StringName& quest_id) {
    QuestSystem* s = system();
    return s && s->acquire_quest(quest_id);
}

void QuestGlob::activate_quest(const eng::StringName& quest_id) {
    if (QuestSystem* s = system()) s->activate_quest(quest_id);
}

void QuestGlob::deactivate_quest(const eng::StringName& quest_id) {
    if (QuestSystem* s = system()) s->deactivate_quest(quest_id);
}

void QuestGlob::complete_objective(const eng::StringName& quest_id, const eng::StringName& objective_id) {
    if (QuestSystem* s = system()) s->complete_objective(quest_id, objective_id);
}

void QuestGlob::increment_counter(const eng::StringName& quest_id, const eng::StringName& objective_id,
                                  int n) {
    if (QuestSystem* s = system()) s->increment_counter(quest_id, objective_id, n);
}

void QuestGlob::fail_quest(const eng::StringName& quest_id) {
    if (QuestSystem* s = system()) s->fail_quest(quest_id);
}

void QuestGlob::set_tracked_quest(const eng::StringName& quest_id) {
    if (QuestSystem* s = system()) s->set_tracked_quest(quest_id);
}

void QuestGlob::clear_tracked_quest() {
    if (QuestSystem* s = system()) s->clear_tracked_quest();
}

Quest* QuestGlob::get_tracked_quest() const {
    QuestSystem* s = system();
    return s ? s->get_tracked_quest() : nullptr;
}

eng::StringName QuestGlob::get_tracked_quest_id() const {
    QuestSystem* s = system();
    return s ? s->tracked_quest_id : eng::StringName();
}

Quest* QuestGlob::roll_daily_quest() {
    QuestSystem* s = system();
    return s ? s->roll_daily_quest() : nullptr;
}

void QuestGlob::clear_daily_quest() {
    if (QuestSystem* s = system()) s->clear_daily_quest();
}

Quest* QuestGlob::get_pinned_daily() const {
    QuestSystem* s = system();
    return s ? s->get_pinned_daily() : nullptr;
}

void QuestGlob::on_day_advanced() {
    if (QuestSystem* s = system()) s->on_day_advanced();
}

// The pointer belongs to the system's record. Loading or resetting drops the records, so look the
// quest up again afterwards instead of keeping the pointer.
Quest* QuestGlob::get_quest(const eng::StringName& quest_id) const {
    QuestSystem* s = system();
    return s ? s->get_quest(quest_id) : nullptr;
}

// True in any state, since a completed or failed quest keeps its record.
bool QuestGlob::is_quest_acquired(const eng::StringName& quest_id) const {
    return get_quest(quest_id) != nullptr;
}

bool QuestGlob::is_quest_active(const eng::StringName& quest_id) const {
    const Quest* quest = get_quest(quest_id);
    return quest && quest->state == Active;
}

bool QuestGlob::is_quest_completed(const eng::StringName& quest_id) const {
    const Quest* quest = get_quest(quest_id);
    return quest && quest->state == int(QuestState::COMPLETED);
}

std::vector<Quest*> QuestGlob::get_quests_by_state(QuestState state) const {
    std::vector<Quest*> out;
    if (QuestSystem* s = system()) {
        for (const auto& [id, quest] : s->acquired) {
            if (quest->state == int(state)) out.push_back(quest.get());
        }
    }
    return out;
}

// The tests run in order of precedence: a pinned small quest goes to pinned, an inactive small one
// to inactive. Size matters only for an active quest that is not pinned, and one without a
// definition falls to big.
eng::StringName QuestGlob::section_of(const Quest& quest) {
    if (quest.is_pinned) return SectionPinned;
    if (quest.state == int(QuestState::COMPLETED) || quest.state == int(QuestState::FAILED))
        return SectionCompleted;
    if (quest.state == int(QuestState::INACTIVE)) return SectionInactive;
    std::shared_ptr<QuestDef> def = quest.get_def();
    return def && def->size == int(QuestSize::SMALL) ? SectionSmall : SectionBig;
}

// section_of gives each record exactly one section, so a quest cannot show up in two of them.
std::vector<Quest*> QuestGlob::get_quests_in_section(const eng::StringName& section) const {
    std::vector<Quest*> out;
    if (QuestSystem* s = system()) {
        for (const auto& [id, quest] : s->acquired) {
            if (section_of(*quest) == section) out.push_back(quest.get());
        }
    }
    return out;
}

std::shared_ptr<QuestObjective> QuestGlob::get_current_objective(const eng::StringName& quest_id) const {
    const Quest* quest = get_quest(quest_id);
    return quest ? quest->current_objective() : nullptr;
}

std::optional<eng::Vector2> QuestGlob::resolve_anchor_on_current_map(const ObjectiveTarget* target) const {
    if (!target) return std::nullopt;
    return QuestAnchorResolver::resolve(target);
}

std::optional<eng::Vector2> QuestGlob::get_arrow_world_target() const {
    QuestSystem* s = system();
    return s ? s->get_arrow_world_target() : std::nullopt;
}

std::vector<eng::Vector2> QuestGlob::get_minimap_objective_positions() const {
    std::vector<eng::Vector2> out;
    QuestSystem* quests = system();
    const QuestPlace place = current_place();
    // Without a zone system the place is the debug zone with an empty map name, which a target
    // left at its defaults would match, so stop before comparing.
    if (!quests || !place.has_zone_system) return out;
    for (const auto& [id, quest] : quests->acquired) {
        if (!quest || quest->state != Active) continue;
        std::shared_ptr<QuestObjective> objective = quest->current_objective();
        if (!objective || !objective->is_spatial() || !objective->target) continue;
        const ObjectiveTarget& target = *objective->target;
        if (!target.show_on_minimap || !target.is_on_map(place.zone, place.map_name)) continue;
        // A target that resolves to nothing is left out, so there can be fewer positions than
        // matching quests.
        if (std::optional<eng::Vector2> at = QuestAnchorResolver::resolve(&target)) out.push_back(*at);
    }
    return out;
}

}  // namespace quib
