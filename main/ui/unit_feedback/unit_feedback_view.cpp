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

double height_of(const UnitRoot* unit) {
    const UnitMapSpaceTracker* tracker = unit ? unit->get_map_space_tracker() : nullptr;
    return tracker ? tracker->model_height() : 0.0;
}

// The feedback as added, or nullptr (and it is gone) when there is nowhere to add it.
eng::Node* add_to_ui_layer(std::unique_ptr<eng::Node> feedback) {
    // Without a zone system (a bare field) the root scene holds it, still apart from the unit.
    eng::Node* layer = ZoneGlob::get().ui_canvas();
    if (!layer) layer = Glob::get().root_scene();
    return layer ? layer->add_child(std::move(feedback)) : nullptr;
}

}  // namespace

UnitFeedbackView::UnitFeedbackView() { set_name(std::string(NodeName)); }

UnitFeedbackView::~UnitFeedbackView() = default;

std::unique_ptr<EffectPopup> UnitFeedbackView::popup_for(const std::string& unique_key, UnitRoot* unit) {
    if (!icon_scenes_.contains(unique_key)) {
        const std::string path = EffectGlob::get_icon_scene_path(unique_key);
        icon_scenes_.emplace(unique_key,
                             eng::ResourceLoader::exists(path) ? eng::ResourceLoader::load(path) : nullptr);
    }
    // One that showed this effect keeps its icon.
    std::unique_ptr<EffectPopup> popup =
        spared_popups_.take([&](const EffectPopup& spare) { return spare.unique_key == unique_key; });
    if (popup) {
        popup->unique_key = unique_key;
        popup->unit_root = unit;
        return popup;
    }
    popup = UiGlob::get_effect_popup(unique_key, unit);
    decltype(spared_popups_)::hook(*popup, *this, &UnitFeedbackView::spared_popups_);
    return popup;
}

void UnitFeedbackView::_enter_tree() {
    Glob::watch_nodes_in_tree(*this, [this](eng::Node* node) { watch(node); });
}

void UnitFeedbackView::watch(eng::Node* node) {
    auto* info = dynamic_cast<UnitInfo*>(node);
    // A unit moved to another parent enters again; it keeps the one hearing it has.
    if (!info || units_.contains(info->get_instance_id())) return;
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
    return &units_[info->get_instance_id()];
}

const UnitFeedbackView::Slots* UnitFeedbackView::slots_of(const UnitRoot* unit) const {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    auto found = info ? units_.find(info->get_instance_id()) : units_.end();
    return found == units_.end() ? nullptr : &found->second;
}

void UnitFeedbackView::drop_damage_number(UnitRoot* unit, int damage_amount,
                                          DamagePacket::DamageType damage_type) {
    Slots* slots = slots_for(unit);
    if (!slots) return;
    const double lift = height_of(unit) / DamageNumberLiftDivisor;
    std::unique_ptr<DamageNumber> number = spared_numbers_.take();
    if (number) {
        number->damage_amount = damage_amount;
        number->text_y_offset = lift;
    } else {
        number = UiGlob::get_damage_number(damage_amount, lift);
        decltype(spared_numbers_)::hook(*number, *this, &UnitFeedbackView::spared_numbers_);
    }
    const bool spared = number->is_node_ready();
    number->team = unit->get_unit_info()->team;
    number->damage_type = damage_type;
    number->set_position(feet_of(unit));
    const int slot = claim_slot(slots->damage_slots);
    number->slot_index = slot;
    const eng::ObjectId id = unit->get_unit_info()->get_instance_id();
    number->done.connect(
        this,
        [this, id, slot] {
            if (auto found = units_.find(id); found != units_.end())
                release_slot(found->second.damage_slots, slot);
        },
        eng::ConnectFlags::ONE_SHOT);
    auto* shown = static_cast<DamageNumber*>(add_to_ui_layer(std::move(number)));
    if (shown && spared) shown->restart();
}

void UnitFeedbackView::drop_effect_popup(UnitRoot* unit, const std::string& unique_key) {
    Slots* slots = slots_for(unit);
    if (!slots) return;
    auto known = slots->active_effect_popups.find(unique_key);
    if (known != slots->active_effect_popups.end()) {
        if (EffectPopup* shown = known->second.get()) {
            shown->refresh();
            return;
        }
        slots->active_effect_popups.erase(known);
    }
    std::unique_ptr<EffectPopup> popup = popup_for(unique_key, unit);
    const bool spared = popup->is_node_ready();
    popup->set_position(feet_of(unit) + eng::Vector2(0.0, -EffectPopupHeight * height_of(unit)));
    const int slot = claim_slot(slots->effect_popup_slots);
    popup->slot_index = slot;
    slots->active_effect_popups[unique_key] = popup.get();
    const eng::ObjectId id = unit->get_unit_info()->get_instance_id();
    popup->done.connect(
        this,
        [this, id, slot, unique_key] {
            auto found = units_.find(id);
            if (found == units_.end()) return;
            release_slot(found->second.effect_popup_slots, slot);
            found->second.active_effect_popups.erase(unique_key);
        },
        eng::ConnectFlags::ONE_SHOT);
    auto* shown = static_cast<EffectPopup*>(add_to_ui_layer(std::move(popup)));
    if (shown && spared) shown->restart();
}

int UnitFeedbackView::claim_slot(std::vector<bool>& slots) {
    auto free_slot = std::find(slots.begin(), slots.end(), false);
    if (free_slot != slots.end()) {
        *free_slot = true;
        return static_cast<int>(free_slot - slots.begin());
    }
    slots.push_back(true);
    return static_cast<int>(slots.size()) - 1;
}

void UnitFeedbackView::release_slot(std::vector<bool>& slots, int index) {
    if (index >= 0 && index < static_cast<int>(slots.size())) slots[static_cast<size_t>(index)] = false;
}

}  // namespace quib
