#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "main/log_tag.h"
#include "main/save/save_glob.h"

namespace eng {
class CanvasLayer;
class SceneTree;
class InputEvent;
}  // namespace eng

namespace quib {

class SaveSystem;
class PartySystem;
class HeroSystem;
class MercSystem;
class FoeSystem;
class NpcSystem;
class RNGSystem;
class ActSystem;
class QuestSystem;
class PropSystem;
class ZoneSystem;
class ChiefSystem;
class BattleSystem;
class MenuSystem;
class AudioSystem;
class UiSystem;
class SessionSystem;
class DebugFuncs;
struct PartySelectSelection;

// The root scene: owns one long-lived node per game system and runs start-up and the slot-select hand-off.
class Main : public eng::Node2D {
public:
    static constexpr LogTag Log{"[Main]"};
    // Its node name and registered type, which its scene file's root is named after.
    static constexpr std::string_view NodeName = "Main";
    // Drawing-layer numbers of every canvas layer of the game, bottom to top.
    enum Canvas { BASE = 0, MAP, MAP_UI, MAP_OVERLAY, CHIEF, BATTLE, MENU, POPUP, PAUSE, MAX, XMAX };

    static constexpr double DefeatMenuDelay = 1.0;
    static constexpr int WebFrameRateCap = 30;
    // The root scene's own file: its system nodes and the two top layers.
    static constexpr const char* ScenePath = "main/main";
    static constexpr const char* CoopIndicatorPath = "main/net/coop_indicator";
    static constexpr const char* MenuMusicPath = "assets/audio/music/menu.mp3";
    static constexpr int QuibrebroSlotIndex = 3;
    static constexpr const char* SlotSelectGroup = SaveGlob::SlotSelectGroup;

    // The developer fields, which the root scene's file may set.
    static const eng::ClassInfo& static_class_info();

    // Adds a system node under the node name its class carries, owned by the root scene, and points the
    // root scene's field for that system at it (tests build stand-ins the same way).
    template <class T>
    T* add_system() {
        T* node = add_owned_child<T>(T::NodeName);
        hold(node);
        return node;
    }
    // Adds the two top canvas layers, MaxLayer and XMaxLayer.
    void add_top_layers();
    // The names of the nodes the root scene keeps a field for (its systems and top layers) that it does
    // not hold as uniquely named children of their type; empty for a whole root scene.
    std::vector<std::string> missing_nodes() const;

    // An empty root scene: its system nodes come from its file (load_root_scene) or, in tests, from
    // add_system. `Bare` says the latter where a test builds its own.
    Main();
    struct Bare {};
    explicit Main(Bare);
    ~Main() override;

    // Takes the nodes another build of the root scene made (its children, with their scene ownership),
    // keeping this root's own fields.
    void adopt_nodes(eng::Node& built);

    // Developer fields (group "Debug"). `slot_to_skip_to` names a player slot, 0 to 2.
    bool skip_slot_select = false;
    int slot_to_skip_to = 0;

    SaveSystem* save_system = nullptr;
    PartySystem* party_system = nullptr;
    HeroSystem* hero_system = nullptr;
    MercSystem* merc_system = nullptr;
    FoeSystem* foe_system = nullptr;
    NpcSystem* npc_system = nullptr;
    RNGSystem* rng_system = nullptr;
    ActSystem* act_system = nullptr;
    QuestSystem* quest_system = nullptr;
    PropSystem* prop_system = nullptr;
    ZoneSystem* zone_system = nullptr;
    ChiefSystem* chief_system = nullptr;
    BattleSystem* battle_system = nullptr;
    MenuSystem* menu_system = nullptr;
    AudioSystem* audio_system = nullptr;
    // The interface state of the whole run: palette, cursor and popups; no session order resets it.
    UiSystem* ui_system = nullptr;
    SessionSystem* session_system = nullptr;
    eng::CanvasLayer* max_layer = nullptr;
    eng::CanvasLayer* x_max_layer = nullptr;
    DebugFuncs* debug_funcs = nullptr;

    void check_for_slot_select();
    eng::Task<void> load_slot_select_and_await_completion();
    void complete_slot_select();
    eng::Task<void> switch_to_quibrebro();
    void on_return_to_menu_requested();
    eng::Task<void> _on_battle_defeated();

    // Applies the node hook's rules to one node (also run over the tree at start-up).
    virtual void hook_node(eng::Node* node);
    // A slot-select wait is pending: the next slot choice runs complete_slot_select.
    bool is_awaiting_slot_select() const { return awaiting_slot_select_; }
    // Frees every slot-select screen that is a direct child of `root` at the end of the frame.
    static void free_slot_select_screens(eng::Node& root);

protected:
    void _enter_tree() override;
    void _ready() override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    template <class T>
    T* add_owned_child(std::string_view name) {
        auto* node = create_child<T>();
        node->set_name(name);
        node->set_unique_name_in_owner(true);
        node->set_owner(this);
        return node;
    }
    void hold(SaveSystem* s) { save_system = s; }
    void hold(PartySystem* s) { party_system = s; }
    void hold(HeroSystem* s) { hero_system = s; }
    void hold(MercSystem* s) { merc_system = s; }
    void hold(FoeSystem* s) { foe_system = s; }
    void hold(NpcSystem* s) { npc_system = s; }
    void hold(RNGSystem* s) { rng_system = s; }
    void hold(ActSystem* s) { act_system = s; }
    void hold(QuestSystem* s) { quest_system = s; }
    void hold(PropSystem* s) { prop_system = s; }
    void hold(ZoneSystem* s) { zone_system = s; }
    void hold(ChiefSystem* s) { chief_system = s; }
    void hold(BattleSystem* s) { battle_system = s; }
    void hold(MenuSystem* s) { menu_system = s; }
    void hold(AudioSystem* s) { audio_system = s; }
    void hold(UiSystem* s) { ui_system = s; }
    void hold(SessionSystem* s) { session_system = s; }
    void hold(DebugFuncs* s) { debug_funcs = s; }
    // Systems the root scene keeps no field for; facades find them by name.
    void hold(eng::Node*) {}

    // Runs `visit(field, name)` for each node field with the name of the node it holds, in the order of
    // the root scene's file.
    template <class Self, class Visit>
    static void for_each_node_field(Self& self, Visit&& visit);
    // Points every field still empty at its uniquely named child.
    void take_system_nodes();
    void add_coop_indicator();
    void add_cursor();
    // Hands the zone's map orders the rewards, the screen transition, the chief and the quests.
    void install_zone_order_hooks();
    void install_rewards_screen_hooks();
    void hook_tree(eng::Node& node);
    void toggle_fullscreen();
    void on_party_selected(const PartySelectSelection& selection);

    bool awaiting_slot_select_ = false;
};

// The root scene built from its file, with the game's node types registered first. An empty root given
// here (made in code, so a developer or test can set its fields or hooks first) takes the file's nodes
// and keeps its fields; one that has children already is used as it is. When the file builds no Main,
// an error is logged and the root has no systems; a file lacking any of the nodes the root keeps a field
// for logs an error naming each and fails a developer check.
std::unique_ptr<Main> load_root_scene(std::unique_ptr<Main> root = nullptr);

// Installs the game's input actions, then places the root scene (built from its file; see
// load_root_scene) under the tree's root, which runs start-up. Every state of the game lives under that
// root: freeing it and starting another is a fresh start.
Main& start_game(eng::SceneTree& tree, std::unique_ptr<Main> main = nullptr);

}  // namespace quib
