/*
 * Shows floating damage numbers and effect popups at the feet of units by listening to each
 * UnitInfo in the tree. watch connects a unit's two signals; the drop_ methods then take an idle
 * widget or make one, claim a slot of that unit and start the widget playing. Its done signal
 * leads to number_done or popup_done, which release the slot and keep the widget for reuse. Slots
 * are filed under the UnitInfo's instance id, so a widget can finish after its unit is gone.
 */
#include "main/ui/unit_feedback/unit_feedback_view.h"

#include <algorithm>
#include <memory>

#include "engine/core/canvas_layer.h"
#include "engine/scene/resource_loader.h"
#include "main/effect/effect_glob.h"
#include "main/glob.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/ui/ui_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// The unit's feet, where its tracker stands, and its figure's height.
eng::Vector2 feet_of(const UnitRoot* unit) {
    const UnitMapSpaceTracker* tracker = unit ? unit->get_map_space_tracker() : nullptr;
    return tracker ? tracker->get_global_position() : eng::Vector2();
}

// Zero without a tracker, so feedback then gets no lift above the feet.
double height_of(const UnitRoot* unit) {
    const UnitMapSpaceTracker* tracker = unit ? unit->get_map_space_tracker() : nullptr;
    return tracker ? tracker->model_height() : 0.0;
}

// The map's interface layer; without a zone system (a bare field) the root scene, still apart from
// the unit.
eng::Node* ui_layer() {
    eng::Node* layer = ZoneGlob::get().ui_canvas();
    return layer ? layer : Glob::get().root_scene();
}

}  // namespace

UnitFeedbackView::UnitFeedbackView() { set_name(std::string(NodeName)); }

UnitFeedbackView::~UnitFeedbackView() = default;

EffectPopup* UnitFeedbackView::popup_for(const std::string& unique_key, UnitRoot* unit, eng::Node& layer) {
    if (!icon_scenes_.contains(unique_key)) {
        const std::string path = EffectGlob::get_icon_scene_path(unique_key);
        // The result is stored even when it is null, so the path is tried only once for each
        // effect key.
        icon_scenes_.emplace(unique_key,
                             eng::ResourceLoader::exists(path) ? eng::ResourceLoader::load(path) : nullptr);
    }
    // One that showed this effect keeps its icon.
    if (EffectPopup* popup = idle_popups_.take(
            &layer, [&](const EffectPopup& idle) { return idle.unique_key == unique_key; })) {
        popup->unique_key = unique_key;
        popup->unit_root = unit;
        return popup;
    }
    std::unique_ptr<EffectPopup> made = UiGlob::get_effect_popup(unique_key, unit);
    // Connected only when a popup is made. A reused popup still has this connection, and a second
    // one would run popup_done twice for a single showing.
    made->done.connect(this, [this, shown = eng::WeakRef<EffectPopup>(made.get())] {
        if (EffectPopup* p = shown.get()) popup_done(*p);
    });
    return static_cast<EffectPopup*>(layer.add_child(std::move(made)));
}

void UnitFeedbackView::_enter_tree() {
    Glob::watch_nodes_in_tree(*this, [this](eng::Node* node) { watch(node); });
}

void UnitFeedbackView::watch(eng::Node* node) {
    auto* info = dynamic_cast<UnitInfo*>(node);
    // A unit moved to another parent enters again; it keeps the one hearing it has.
    if (!info || units_.contains(info->get_instance_id())) return;
    // Entries of freed units are swept out when a new unit arrives, which keeps the table from
    // growing with every unit that ever lived.
    std::erase_if(units_, [](const auto& entry) { return eng::object_from_id(entry.first) == nullptr; });
    units_.emplace(info->get_instance_id(), Slots{});
    eng::WeakRef<UnitInfo> heard(info);
    info->damage_applied.connect(this, [this, heard](int amount, DamagePacket::DamageType type) {
        if (const UnitInfo* i = heard.get()) drop_damage_number(i->get_unit_root(), amount, type);
    });
    info->buff_or_debuff_applied.connect(this, [this, heard](const std::string& key) {
        if (const UnitInfo* i = heard.get()) drop_effect_popup(i->get_unit_root(), key);
    });
}

UnitFeedbackView::Slots* UnitFeedbackView::slots_for(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info) return nullptr;
    // The index operator adds empty slots for a unit that has no entry yet, whereas slots_of only
    // looks and returns nullptr.
    return &units_[info->get_instance_id()];
}

const UnitFeedbackView::Slots* UnitFeedbackView::slots_of(const UnitRoot* unit) const {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    auto found = info ? units_.find(info->get_instance_id()) : units_.end();
    return found == units_.end() ? nullptr : &found->second;
}

void UnitFeedbackView::number_done(DamageNumber& number) {
    // The unit's entry may have been swept out while the number was playing; the number is still
    // kept for reuse.
    if (auto found = units_.find(number.unit_id); found != units_.end())
        release_slot(found->second.damage_slots, number.slot_index);
    number.kept = true;
    idle_numbers_.keep(number);
}

void UnitFeedbackView::popup_done(EffectPopup& popup) {
    if (auto found = units_.find(popup.unit_id); found != units_.end()) {
        release_slot(found->second.effect_popup_slots, popup.slot_index);
        // Without this, the next application of the effect would find the idle popup in the map
        // and refresh it instead of showing one.
        found->second.active_effect_popups.erase(popup.unique_key);
    }
    popup.kept = true;
    idle_popups_.keep(popup);
}

void UnitFeedbackView::drop_damage_number(UnitRoot* unit, int damage_amount,
                                          DamagePacket::DamageType damage_type) {
    Slots* slots = slots_for(unit);
    eng::Node* layer = ui_layer();
    // Non-null `slots` also proves that the unit and its UnitInfo exist, so both are used below
    // without a check.
    if (!slots || !layer) return;
    const double lift = height_of(unit) / DamageNumberLiftDivisor;
    DamageNumber* number = idle_numbers_.take(layer);
    // Owns the number only when it is newly made, and so decides below whether add_child is
    // needed; `number` points to the widget in both cases.
    std::unique_ptr<DamageNumber> made;
    if (number) {
        number->damage_amount = damage_amount;
        number->text_y_offset = lift;
    } else {
        made = UiGlob::get_damage_number(damage_amount, lift);
        number = made.get();
        number->done.connect(this, [this, shown = eng::WeakRef<DamageNumber>(number)] {
            if (DamageNumber* n = shown.get()) number_done(*n);
        });
    }
    number->team = unit->get_unit_info()->team;
    number->damage_type = damage_type;
    number->set_position(feet_of(unit));
    // number_done reads the id and the slot index to release the right slot, so both are set
    // before play.
    number->unit_id = unit->get_unit_info()->get_instance_id();
    number->slot_index = claim_slot(slots->damage_slots);
    if (made) layer->add_child(std::move(made));
    number->play();
}

void UnitFeedbackView::drop_effect_popup(UnitRoot* unit, const std::string& unique_key) {
    Slots* slots = slots_for(unit);
    eng::Node* layer = ui_layer();
    if (!slots || !layer) return;
    auto known = slots->active_effect_popups.find(unique_key);
    // A unit shows at most one popup for each effect key: a repeat refreshes the live one. An
    // entry whose popup was freed is erased, and a new popup follows.
    if (known != slots->active_effect_popups.end()) {
        if (EffectPopup* shown = known->second.get()) {
            shown->refresh();
            return;
        }
        slots->active_effect_popups.erase(known);
    }
    EffectPopup* popup = popup_for(unique_key, unit, *layer);
    popup->set_position(feet_of(unit) + eng::Vector2(0.0, -EffectPopupHeight * height_of(unit)));
    popup->unit_id = unit->get_unit_info()->get_instance_id();
    popup->slot_index = claim_slot(slots->effect_popup_slots);
    // Filed before play, so that popup_done finds the entry to erase however soon the popup
    // finishes.
    slots->active_effect_popups[unique_key] = popup;
    popup->play();
}

// Takes the lowest free index and grows the list only when all are in use: with slots 0 and 2
// taken it returns 1, and with 0 and 1 taken and no others it appends and returns 2.
int UnitFeedbackView::claim_slot(std::vector<bool>& slots) {
    auto free_slot = std::find(slots.begin(), slots.end(), false);
    if (free_slot != slots.end()) {
        *free_slot = true;
        return static_cast<int>(free_slot - slots.begin());
    }
    slots.push_back(true);
    return static_cast<int>(slots.size()) - 1;
}

// The list never shrinks, so the indices held by other widgets stay valid; an index outside it is
// ignored.
void UnitFeedbackView::release_slot(std::vector<bool>& slots, int index) {
    if (index >= 0 && index < static_cast<int>(slots.size())) slots[static_cast<size_t>(index)] = false;
}

}  // namespace quib
