#include "main/game_types.h"

#include "engine/scene/node_registry.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/portrait/portrait_cache.h"
#include "main/battle/interface/portrait/portrait_snapshot.h"
#include "main/chief/chief_system.h"
#include "main/debug/debug_funcs.h"
#include "main/dialogue/dia_glob.h"
#include "main/effect/effect_icon.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/helper/marrow_sub_play.h"
#include "main/helper/marrow_sub_play_sequential.h"
#include "main/hero/hero_system.h"
#include "main/main.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/merc/merc_system.h"
#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"
#include "main/npc/npc_system.h"
#include "main/party/party_system.h"
#include "main/props/prop_glob.h"
#include "main/props/prop_system.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_system.h"
#include "main/render/shader_warmup.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/credit_splash.h"
#include "main/save/slot_select/slot_select.h"
#include "main/session/session_system.h"
#include "main/skill/skill_system.h"
#include "main/skill/ui/skill_cast_view.h"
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
#include "main/ui/ui_system.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/unit/gear_def.h"
#include "main/unit/mount/mount_config.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_system.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// A system whose field table holds only its saved fields names its engine base, whose fields follow.
template <class T, class EngineBase = void>
void add_system(eng::NodeRegistry& r) {
    r.add<T, EngineBase>(T::NodeName);
}

// The kit's widgets and the screens built from scene files.
void add_interface_types(eng::NodeRegistry& r) {
    r.add<NinePatchButton>("NinePatchButton");
    r.add<NinePatchOptionButton>("NinePatchOptionButton")
        .signal("item_selected", &NinePatchOptionButton::item_selected);
    // The two take the plain button's fields; the close button's menu waits for its shrink to end.
    r.add<InteractButton>("InteractButton");
    r.add<CloseMenuButton>("CloseMenuButton").signal("pressed_complete", &CloseMenuButton::pressed_complete);
    r.add<NinePatchPanel>("NinePatchPanel");
    r.add<NinePatchSlider>("NinePatchSlider");
    r.add<NinePatchTabs>("NinePatchTabs")
        .signal("tab_changed", &NinePatchTabs::tab_changed)
        .signal("tab_clicked", &NinePatchTabs::tab_clicked);
    r.add<NinePatchProgressBar>("NinePatchProgressBar");
    r.add<NinePatchLineEdit>("NinePatchLineEdit");
    r.add<InputKey, eng::Node2D>("InputKey").signal("deinit_complete", &InputKey::deinit_complete);
    r.add<InputMouse, eng::Node2D>("InputMouse");
    r.add<KeyControlNode>("KeyControlNode");
    r.add<ShaderWarmup>("ShaderWarmup");
    r.add<QuibTextLabel>("QuibTextLabel");
    r.add<PaletteRect>("PaletteRect");
    r.add<QuibLine2D, eng::Node2D>("QuibLine2D");
    r.add_resource<QuibLineVariant>("QuibLineVariant");
    r.add<ModalPopup>("ModalPopup")
        .signal("opened", &ModalPopup::opened)
        .signal("closed", &ModalPopup::closed);
    r.add<CreditSplash>("CreditSplash").signal("button_pressed", &CreditSplash::button_pressed);
    r.add<SlotSelect>("SlotSelect").signal("completed", &SlotSelect::completed);
    r.add<MapNamePopup, eng::Control>("MapNamePopup");
    r.add<FieldMinimap, eng::Control>("FieldMinimap");
}

}  // namespace

void register_game_types() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::NodeRegistry& r = eng::node_registry();
    r.add<Main>(Main::NodeName);
    add_system<SaveSystem>(r);
    add_system<PartySystem>(r);
    add_system<HeroSystem>(r);
    add_system<MercSystem>(r);
    add_system<FoeSystem>(r);
    add_system<NpcSystem>(r);
    add_system<RNGSystem>(r);
    add_system<ActSystem>(r);
    add_system<QuestSystem>(r);
    add_system<PropSystem>(r);
    add_system<ZoneSystem, eng::Node2D>(r);
    add_system<ChiefSystem, eng::Node2D>(r);
    add_system<BattleSystem>(r);
    add_system<SkillSystem>(r);
    add_system<CameraSystem>(r);
    add_system<PortraitCache>(r);
    add_system<UnitFeedbackView>(r);
    add_system<SkillCastView>(r);
    add_system<MenuSystem>(r);
    add_system<AudioSystem>(r);
    add_system<UiSystem>(r);
    add_system<SessionSystem>(r);
    add_system<DebugFuncs>(r);
    ZoneGlob::register_map_node_types(r);
    MenuGlob::register_menu_node_types(r);
    MenuGlob::register_menu_screen_types(r);
    ActGlob::register_map_node_types(r);
    DiaGlob::register_node_types(r);
    QuestGlob::register_node_types(r);
    NewQuestButton::open_quests_menu_to() = [](const std::string& id) {
        MenuGlob::get().open_quests_menu_to(id);
    };
    PropGlob::register_prop_node_types(r);
    r.add<MarrowSubPlay>("MarrowSubPlay");
    r.add<MarrowSubPlaySequential>("MarrowSubPlaySequential");
    r.add<EffectIcon>("EffectIcon");
    r.add<UnitSkeleton, eng::Node2D>("UnitSkeleton");
    r.add<ImperiumPrisoner, UnitSkeleton>("ImperiumPrisoner");
    r.add<PortraitSnapshot>("PortraitSnapshot");
    r.add_resource<FoeJobSkillLoadout>("FoeJobSkillLoadout");
    r.add_resource<GearDef>("GearDef");
    r.add_resource<MountConfig>("MountConfig");
    add_interface_types(r);
}

}  // namespace quib
