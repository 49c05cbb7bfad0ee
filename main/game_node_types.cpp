// The game's widgets and the other node and resource types its scene files name, beside its systems.

#include "engine/scene/node_registry.h"
#include "main/battle/interface/portrait/portrait_snapshot.h"
#include "main/effect/effect_icon.h"
#include "main/foe/foe_glob.h"
#include "main/helper/marrow_sub_play.h"
#include "main/helper/marrow_sub_play_sequential.h"
#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"
#include "main/render/shader_warmup.h"
#include "main/save/slot_select/credit_splash.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/minimap/field_minimap.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/interact_button.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_line_2d.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/unit/gear_def.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// The kit's widgets and the screens built from scene files.
void add_interface_types(eng::NodeRegistry& r) {
    // The string is the name scene files use for the type. The compiler can't check it against
    // them, so the class may be renamed freely, but changing the string breaks each scene file
    // that names it.
    r.add<NinePatchButton>("NinePatchButton");
    // signal() chains on what add() returns, so it belongs to the type just added. It pairs the
    // name as text with the member that carries the signal; the compiler checks the member but not
    // the text.
    r.add<NinePatchOptionButton>("NinePatchOptionButton")
        .signal("item_selected", &NinePatchOptionButton::item_selected);
    // The two take the plain button's fields; the close button's menu waits for its shrink to end.
    r.add<InteractButton>("InteractButton");
    r.add<CloseMenuButton>("CloseMenuButton").signal("pressed_complete", &CloseMenuButton::pressed_complete);
    r.add<NinePatchPanel>("NinePatchPanel");
    r.add<NinePatchSlider>("NinePatchSlider");
    // Calls to signal() can be chained, one for each signal to be reached by name. The semicolon
    // ends the chain, so a new signal goes before it.
    r.add<NinePatchTabs>("NinePatchTabs")
        .signal("tab_changed", &NinePatchTabs::tab_changed)
        .signal("tab_clicked", &NinePatchTabs::tab_clicked);
    r.add<NinePatchProgressBar>("NinePatchProgressBar");
    r.add<NinePatchLineEdit>("NinePatchLineEdit");
    // The second type argument names the engine base whose fields follow the class's own, as it
    // does for the systems in game_types.cpp.
    r.add<InputKey, eng::Node2D>("InputKey").signal("deinit_complete", &InputKey::deinit_complete);
    r.add<InputMouse, eng::Node2D>("InputMouse");
    r.add<KeyControlNode>("KeyControlNode");
    r.add<ShaderWarmup>("ShaderWarmup");
    r.add<QuibTextLabel>("QuibTextLabel");
    r.add<PaletteRect>("PaletteRect");
    r.add<QuibLine2D, eng::Node2D>("QuibLine2D");
    // A resource goes in through add_resource rather than add, since it is data and not a node of
    // the tree.
    r.add_resource<QuibLineVariant>("QuibLineVariant");
    r.add<ModalPopup>("ModalPopup")
        .signal("opened", &ModalPopup::opened)
        .signal("closed", &ModalPopup::closed);
    r.add<CreditSplash>("CreditSplash").signal("button_pressed", &CreditSplash::button_pressed);
    r.add<SlotSelect>("SlotSelect").signal("completed", &SlotSelect::completed);
    // This type and the next name eng::Control as their base, where the glyphs and the line above
    // name eng::Node2D.
    r.add<MapNamePopup, eng::Control>("MapNamePopup");
    r.add<FieldMinimap, eng::Control>("FieldMinimap");
}

}  // namespace

// register_game_types calls this last, with the same registry. It is declared by hand in
// game_types.cpp and not in a header, so a changed parameter list here must be changed there too,
// or the link fails.
void register_game_node_types(eng::NodeRegistry& r) {
    r.add<MarrowSubPlay>("MarrowSubPlay");
    r.add<MarrowSubPlaySequential>("MarrowSubPlaySequential");
    r.add<EffectIcon>("EffectIcon");
    r.add<UnitSkeleton, eng::Node2D>("UnitSkeleton");
    // Its base is a game class, the one added just above, which itself names eng::Node2D: the
    // bases run from ImperiumPrisoner through UnitSkeleton to Node2D.
    r.add<ImperiumPrisoner, UnitSkeleton>("ImperiumPrisoner");
    r.add<PortraitSnapshot>("PortraitSnapshot");
    r.add_resource<FoeJobSkillLoadout>("FoeJobSkillLoadout");
    r.add_resource<GearDef>("GearDef");
    r.add_resource<MountConfig>("MountConfig");
    // The function has internal linkage, so this call is how the widgets above reach the registry.
    add_interface_types(r);
}

}  // namespace quib
