/*
 * Polls two input actions every frame and toggles the matching debug menu. An open menu is held by
 * a weak reference, whose validity serves as the open state, and the scene tree is paused while it
 * is shown. Each toggle refuses to open while the other menu is up, so closing one never resumes
 * the game beneath the other.
 */
#include "main/debug/debug_funcs.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/edit_field.h"
#include "engine/ui/gui.h"
#include "main/battle/battle_glob.h"
#include "main/glob.h"

namespace quib {

namespace {

// Gives null both when there is no root scene and when the root lacks the layer.
eng::Node* max_layer() {
    eng::Node* root = Glob::get().root_scene();
    return root ? root->get_node_or_null(Glob::MaxLayerName) : nullptr;
}

void set_paused(eng::Node& node, bool paused) {
    if (eng::SceneTree* tree = node.get_tree()) tree->set_pause(paused);
}

}  // namespace

DebugFuncs::DebugFuncs() {
    set_name(NodeName);
    // The menus pause the tree, and the keys must still close them.
    set_process_mode(ProcessMode::ALWAYS);
    set_process(true);
}

void DebugFuncs::toggle_debug_menu() {
    if (DebugMenu* menu = debug_menu.get()) {
        menu->queue_free();
        // The free is deferred, so the reference is cleared now to count the menu as closed at
        // once.
        debug_menu.reset();
        set_paused(*this, false);
        return;
    }
    if (is_battle_debug_menu_open()) return;
    eng::Node* layer = max_layer();
    if (!layer) {
        DebugFuncs::Log.error("toggle_debug_menu: the root scene has no MaxLayer");
        return;
    }
    // The layer owns the menu; only a weak reference is kept here.
    debug_menu = eng::WeakRef<DebugMenu>(layer->create_child<DebugMenu>());
    set_paused(*this, true);
}

void DebugFuncs::toggle_battle_debug_menu() {
    if (BattleDebugMenu* menu = battle_debug_menu.get()) {
        menu->queue_free();
        battle_debug_menu.reset();
        set_paused(*this, false);
        return;
    }
    // Checked only on the way to opening, so an open battle menu can always be closed by its
    // toggle.
    if (is_debug_menu_open()) return;
    eng::Node* layer = max_layer();
    if (!layer) {
        DebugFuncs::Log.error("toggle_battle_debug_menu: the root scene has no MaxLayer");
        return;
    }
    battle_debug_menu = eng::WeakRef<BattleDebugMenu>(layer->create_child<BattleDebugMenu>());
    set_paused(*this, true);
}

void DebugFuncs::_process(double) {
    eng::Input& input = eng::Input::get();
    // The developer key is a character too: typed into a field (a slot's name), it stays text.
    eng::SceneTree* tree = get_tree();
    const bool typing = tree && dynamic_cast<eng::EditField*>(eng::Gui::of(*tree).get_focus_owner());
    if (!typing && input.is_action_just_pressed("open_console")) toggle_debug_menu();
    if (input.is_action_just_pressed("debug_battle_menu") &&
        (BattleGlob::get().is_active() || is_battle_debug_menu_open()))
        toggle_battle_debug_menu();
}

}  // namespace quib
