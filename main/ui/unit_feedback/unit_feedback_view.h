#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/resource.h"
#include "main/ui/spare_nodes.h"
#include "main/unit/damage_packet.h"

namespace quib {

class DamageNumber;
class EffectPopup;
class UnitInfo;
class UnitRoot;

// Floats each unit's damage numbers and effect popups over it, in stacking slots: one view for the
// whole scene, hearing every unit that enters the tree. The numbers and popups live on the map's
// interface layer, apart from the unit.
class UnitFeedbackView : public eng::Node {
public:
    static constexpr std::string_view NodeName = "UnitFeedbackView";
    static constexpr double EffectPopupHeight = 0.6;
    static constexpr double DamageNumberLiftDivisor = 2.3;
    // Spent damage numbers kept hidden on the layer to show again; a hit makes several, every cast
    // makes more.
    static constexpr size_t SparedNumbersMax = 64;
    // Spent effect popups kept hidden on the layer to show again; an effect landing on each unit of a battle
    // makes one.
    static constexpr size_t SparedPopupsMax = 32;

    // What one unit has floating; the slot lists only grow.
    struct Slots {
        // Entry i is true while slot i is taken.
        std::vector<bool> damage_slots;
        std::vector<bool> effect_popup_slots;
        std::map<std::string, eng::WeakRef<EffectPopup>> active_effect_popups;
    };

    UnitFeedbackView();
    ~UnitFeedbackView() override;
    std::string get_class_name() const override { return std::string(NodeName); }

    void drop_damage_number(UnitRoot* unit, int damage_amount, DamagePacket::DamageType damage_type);
    void drop_effect_popup(UnitRoot* unit, const std::string& unique_key);
    // The unit's slots, or nullptr before it has shown anything.
    const Slots* slots_of(const UnitRoot* unit) const;
    // How many spent damage numbers wait to be shown again.
    size_t spared_numbers() const { return idle_numbers_.size(); }
    size_t spared_popups() const { return idle_popups_.size(); }

    // The lowest free slot, else a new one at the end; marked taken.
    static int claim_slot(std::vector<bool>& slots);
    // An index outside the list is ignored.
    static void release_slot(std::vector<bool>& slots, int index);

    void _enter_tree() override;

private:
    void watch(eng::Node* node);
    Slots* slots_for(const UnitRoot* unit);
    // An idle popup on `layer`, one of the key if there is one; else a new one to add there.
    EffectPopup* popup_for(const std::string& unique_key, UnitRoot* unit, eng::Node& layer);
    void number_done(DamageNumber& number);
    void popup_done(EffectPopup& popup);

    // By the id of each heard unit's battle state; entries of freed units are dropped as new units come.
    std::map<eng::ObjectId, Slots> units_;
    IdleNodes<DamageNumber, SparedNumbersMax> idle_numbers_;
    IdleNodes<EffectPopup, SparedPopupsMax> idle_popups_;
    // The icon scenes of the effects shown so far, held so that landing again reads no file; they go
    // with the view, before the textures they draw from.
    std::map<std::string, std::shared_ptr<eng::Resource>> icon_scenes_;
};

}  // namespace quib
