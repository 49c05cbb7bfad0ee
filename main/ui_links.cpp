#include "main/battle/battle_glob.h"
#include "main/battle/interface/unit_sheet/unit_sheet_popup.h"
#include "main/ui/field_battle.h"
#include "main/ui/ui_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace field_battle {

bool is_active() { return BattleGlob::get().is_active(); }
GlobSignal<>& started() { return BattleGlob::get().battle_started; }
GlobSignal<>& ended() { return BattleGlob::get().battle_ended; }

}  // namespace field_battle

// The inspect pop-up is a battle screen and pauses the battle: it is made here, beside the root scene,
// so the interface folder need not know the battle.
UnitInspectPopup* UiGlob::show_unit_inspect(UnitRoot& unit_root) {
    eng::Node* root = Glob::get().root_scene();
    if (!root) {
        Log.error("show_unit_inspect: no root scene");
        return nullptr;
    }
    auto* popup = root->create_child<UnitInspectPopup>();
    popup->open(&unit_root);
    BattleGlob& battle = BattleGlob::get();
    if (battle.is_active() && !battle.is_battle_paused()) {
        battle.pause_battle();
        popup->closed.connect([] {
            BattleGlob& glob = BattleGlob::get();
            if (glob.is_active() && glob.is_battle_paused()) glob.resume_battle();
        });
    }
    return popup;
}

}  // namespace quib
