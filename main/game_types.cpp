/*
 * Fills the engine's node registry so that scene files can name the game's types. One guarded
 * function adds the root scene and the systems itself, then passes the same registry to the map,
 * menu, dialogue, quest and prop code, and last to the widgets. On the way it also connects the
 * new-quest button to the quests menu.
 */
#include "main/game_types.h"

#include "engine/scene/node_registry.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_system.h"
#include "main/battle/interface/portrait/portrait_cache.h"
#include "main/chief/chief_system.h"
#include "main/debug/debug_funcs.h"
#include "main/dialogue/dia_glob.h"
#include "main/foe/foe_system.h"
#include "main/hero/hero_system.h"
#include "main/main.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/merc/merc_system.h"
#include "main/net/net_system.h"
#include "main/npc/npc_system.h"
#include "main/party/party_system.h"
#include "main/props/prop_glob.h"
#include "main/props/prop_system.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/session/session_system.h"
#include "main/skill/skill_system.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/ui/ui_system.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/zone/camera_system.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_system.h"

namespace quib {

// The widgets and other node types, in game_node_types.cpp.
void register_game_node_types(eng::NodeRegistry& r);

namespace {

// A system whose field table holds only its saved fields names its engine base, whose fields follow.
template <class T, class EngineBase = void>
void add_system(eng::NodeRegistry& r) {
    // Registers under the same constant that Glob::system looks the node up by, so the two can't
    // drift apart. For example, add_system<FoeSystem>(r) becomes r.add<FoeSystem,
    // void>("FoeSystem").
    r.add<T, EngineBase>(T::NodeName);
}

}  // namespace

// The guard is a plain flag without a lock, so calls are expected from one thread.
void register_game_types() {
    static bool registered = false;
    if (registered) return;
    // Set before any type is added, so a call made during registration would return at once
    // instead of adding the types twice.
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
    add_system<NetSystem>(r);
    add_system<DebugFuncs>(r);
    // From here on, the code that owns the types adds them; a new map or menu type belongs in
    // those functions, not in this list.
    ZoneGlob::register_map_node_types(r);
    MenuGlob::register_menu_node_types(r);
    MenuGlob::register_select_menu_node_types(r);
    MenuGlob::register_menu_screen_types(r);
    DiaGlob::register_node_types(r);
    QuestGlob::register_node_types(r);
    // The hook is assigned once, under the guard. The lambda captures nothing and asks for
    // MenuGlob on each call, so it holds no pointer that could go stale.
    NewQuestButton::open_quests_menu_to() = [](const std::string& id) {
        MenuGlob::get().open_quests_menu_to(id);
    };
    PropGlob::register_prop_node_types(r);
    register_game_node_types(r);
}

}  // namespace quib
