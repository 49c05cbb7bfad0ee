#include "main/battle/interface/battle_screens.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

UnitInspectPopup::UnitInspectPopup() { set_name("UnitInspectPopup"); }

void UnitInspectPopup::_ready() {
    eng::Node* root = Glob::get().root_scene();
    eng::Node* layer = nullptr;
    for (eng::Node* child : root ? root->get_children() : std::vector<eng::Node*>{}) {
        auto* canvas = dynamic_cast<eng::CanvasLayer*>(child);
        if (canvas && canvas->get_layer() == Main::POPUP) layer = canvas;
    }
    if (!layer || get_parent() == layer) return;
    // Deferred: the parent is still adding children while this one becomes ready.
    eng::WeakRef<UnitInspectPopup> self(this);
    eng::WeakRef<eng::Node> target(layer);
    call_deferred([self, target] {
        UnitInspectPopup* popup = self.get();
        eng::Node* to = target.get();
        if (!popup || !to || !popup->get_parent()) return;
        to->add_child(popup->get_parent()->remove_child(popup));
    });
}

void UnitInspectPopup::open(UnitRoot* unit) {
    unit_root = eng::WeakRef<UnitRoot>(unit);
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info) return;
    info->died.connect(this, &UnitInspectPopup::close);
    BattleGlob::Log.warning("the inspect popup's effect rows are not built yet");
}

void UnitInspectPopup::close() {
    if (closing_) return;
    closing_ = true;
    closed.emit();
    queue_free();
}

}  // namespace quib
