/*
 * Gives access to a unit's parts through weak references and takes the unit apart when it leaves.
 * The getters return null for a part that is unset or gone, so callers check. Teardown also has to
 * cut links held from outside: the chat partner's, the unit record's and the tracker's place in
 * the tree.
 */
#include "main/unit/unit_root.h"

#include "main/passive/passive_manager.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_mount.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

UnitRoot::UnitRoot() = default;

UnitRoot::~UnitRoot() {
    // However the unit goes, its record no longer points at it.
    if (unit_data && unit_data->unit_root.get() == this) unit_data->unit_root.reset();
}

eng::Vector2 UnitRoot::get_global_position() const {
    UnitBody* body = unit_body.get();
    // Without a body the result is a default vector, which a caller cannot tell from a real
    // position there.
    return body ? body->get_global_position() : eng::Vector2();
}

UnitBody* UnitRoot::get_unit_body() const { return unit_body.get(); }
UnitInfo* UnitRoot::get_unit_info() const { return unit_info.get(); }

std::vector<std::string> UnitRoot::saved_passive_ids() const {
    return unit_data ? unit_data->passives : std::vector<std::string>{};
}

eng::Signal<>* UnitRoot::casting_exited_signal() {
    UnitInfo* info = get_unit_info();
    // The pointer leads into the info itself and is valid only as long as that node lives.
    return info ? &info->casting_exited : nullptr;
}
SkillDeck* UnitRoot::get_skill_deck() const { return skill_deck.get(); }
UnitMapSpaceTracker* UnitRoot::get_map_space_tracker() const { return map_space_tracker.get(); }
UnitSkeleton* UnitRoot::get_skeleton() const { return skeleton.get(); }
UnitArrow* UnitRoot::get_unit_arrow() const { return unit_arrow.get(); }

void UnitRoot::destroy_unit() {
    if (UnitRoot* partner = chat_partner.get()) {
        // The partner's link is cleared only if it still points here, so a chat it has since begun
        // with another unit is left alone.
        if (partner->chat_partner.get() == this) partner->chat_partner.reset();
    }
    chat_partner.reset();
    // Done now and not left to the destructor, because queue_free deletes later and the record
    // would point at a departing unit until then. The check spares a record that already belongs
    // to another unit.
    if (unit_data && unit_data->unit_root.get() == this) unit_data->unit_root.reset();
    // The tracker may sit under a map space, outside the hub.
    if (UnitMapSpaceTracker* tracker = map_space_tracker.get()) tracker->queue_free();
    queue_free();
}

}  // namespace quib
