/*
 * Builds the game's root node and joins its systems together. start_game() prepares input and
 * fonts, gets the root from load_root_scene() and puts it in the tree. There _ready() collects the
 * system nodes, hooks the nodes present and those added later, installs the callbacks between
 * systems and moves on to the slot choice. A chosen slot leads to a saved session or to party
 * select. Waiting is done in coroutines, which hold popups and maps weakly because these can
 * disappear during a wait.
 */
#include "main/main.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/base_button.h"
#include "engine/ui/rich_text_label.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/act/act_tracker.h"
#include "main/audio/audio_glob.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_controls.h"
#include "main/debug/debug_funcs.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/dialogue_speech_bindings.h"
#include "main/foe/foe_system.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/hero/hero_system.h"
#include "main/input_map.h"
#include "main/menu/destination/destination_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/outpost/outpost_menu.h"
#include "main/menu/pause/settings_menu.h"
#include "main/menu/split_party/split_party_menu.h"
#include "main/merc/merc_system.h"
#include "main/net/net_glob.h"
#include "main/npc/npc_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/party/split_party_route.h"
#include "main/props/prop_system.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_system.h"
#include "main/rewards/rewards_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/session/session_glob.h"
#include "main/session/session_system.h"
#include "main/session/shell_port.h"
#include "main/ui/cursor/mouse_cursor.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/info_boxes.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/modal_info_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/transition.h"
#include "main/ui/tutorial_beat_popup.h"
#include "main/ui/ui_glob.h"
#include "main/ui/ui_system.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/display.h"
#endif

namespace quib {

// The slot checks here compare Main's constant with the index from the save side. If the two
// differed, the arena slot would pass for a player slot.
static_assert(Main::QuibrebroSlotIndex == SaveGlob::QuibrebroSlotIndex, "the arena slot has one number");

// Gives nullptr when there is no root scene or when the root is some other kind of node.
Main* Glob::main() const { return dynamic_cast<Main*>(root_scene()); }

const eng::ClassInfo& Main::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<Main>::make(NodeName, [](eng::ClassBuilder<Main>& c) {
            c.field("skip_slot_select", &Main::skip_slot_select, false)
                .field("slot_to_skip_to", &Main::slot_to_skip_to, 0)
                .base<eng::Node2D>();
        });
    return info;
}

Main::Main() { set_name(NodeName); }

Main::Main(Bare) : Main() {}

Main::~Main() = default;

namespace {

// The top of the screen belongs to a talk's boxes and to a top info box: a map name banner on the
// same layer gives way to them.
void banners_give_way(eng::Node* layer) {
    if (!layer) return;
    // Only direct children are looked at; a banner nested deeper in the layer stays as it is.
    for (eng::Node* child : layer->get_children())
        if (auto* banner = dynamic_cast<MapNamePopup*>(child)) banner->give_way();
}

// The story is taken by value, so the coroutine has its own copy however long the talk lasts.
eng::Task<void> run_story_dialogue(ZoneOrderHooks::StoryDialogue story) {
    DialogueOptions options;
    options.title = story.title;
    options.speakers = story.speakers;
    options.substitutions = story.substitutions;
    std::string dialogue_id = story.dialogue_id;
    // With speech bindings, the speakers come from resolve(). A story title wins over the bound
    // title, but a bound dialogue identifier wins over the story's.
    if (!story.speech.empty()) {
        DialogueSpeechBindings speech;
        speech.set_properties(story.speech);
        speech.bind_all(story.speakers);
        if (!story.title.empty()) speech.title = story.title;
        if (!speech.dialogue_id.empty()) dialogue_id = speech.dialogue_id.str();
        options.title = speech.title;
        options.speakers = speech.resolve(story.speech_owner.get());
    }
    std::shared_ptr<DialogueHandle> handle = DiaGlob::get().start_id(dialogue_id, options);
    if (!handle) co_return;
    // The running talk keeps its own handle. Holding it here as well would keep a talk cut short by
    // the end of a session alive for ever, waiting on its own signal.
    std::weak_ptr<DialogueHandle> running = handle;
    eng::Signal<DialogueHandle*>& finished = handle->finished;
    handle.reset();
    // If the reset dropped the last owner, the handle and its signal are gone, and awaiting the
    // reference would touch freed memory.
    if (running.expired()) co_return;
    co_await finished;
}

// The strings are copied into the coroutine because it outlives the call. The parent is used only
// before the wait.
eng::Task<void> run_info_popup(eng::Node& parent, std::string title, std::string description,
                               std::string display_scene) {
    auto* popup = static_cast<ModalInfoPopup*>(parent.add_child(std::make_unique<ModalInfoPopup>()));
    eng::WeakRef<ModalInfoPopup> alive(popup);
    ModalInfoPopup::DisplayScene display;
    if (!display_scene.empty())
        display = [display_scene]() -> std::unique_ptr<eng::Node> {
            // The scene is loaded when the popup asks for its display, not here. An empty path
            // leaves the factory unset, and a failed load gives nullptr.
            std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(display_scene);
            return scene ? scene->instantiate() : nullptr;
        };
    popup->configure(title, description, std::move(display));
    popup->open();
    co_await popup->closed;
    // The popup may have been freed along with its parent by now, so it is reached through the
    // weak reference.
    if (ModalInfoPopup* done = alive.get()) done->queue_free();
}

eng::Task<void> run_outpost_menu(eng::Node& parent, OutpostMapNode& outpost) {
    auto* menu = static_cast<OutpostMenu*>(parent.add_child(std::make_unique<OutpostMenu>(outpost)));
    eng::WeakRef<OutpostMenu> alive(menu);
    menu->open();
    co_await menu->closed;
    // As with the info popup, the menu is freed only if it still exists after the wait.
    if (OutpostMenu* done = alive.get()) done->queue_free();
}

}  // namespace

namespace {

// Only nodes owned by `from` change owner; those of a nested scene keep theirs. The walk still
// goes below them, as a deeper node may belong to `from`.
void take_ownership(eng::Node& node, const eng::Node* from, eng::Node* to) {
    if (node.get_owner() == from) node.set_owner(to);
    for (eng::Node* child : node.get_children()) take_ownership(*child, from, to);
}

}  // namespace

void Main::adopt_nodes(eng::Node& built) {
    for (eng::Node* child : built.get_children()) {
        // remove_child() hands over ownership and add_child() takes it, so each child has exactly
        // one holder throughout. The owner links are changed afterwards, so no moved node still
        // names the old root when that is destroyed.
        eng::Node* moved = add_child(built.remove_child(child));
        take_ownership(*moved, &built, this);
    }
}

// One list pairs each field with its node name, for both filling and checking. Self becomes Main
// or const Main, which lets the const check share it. A new system needs a line here, or it is
// neither found nor reported missing.
template <class Self, class Visit>
void Main::for_each_node_field(Self& self, Visit&& visit) {
    visit(self.save_system, SaveSystem::NodeName);
    visit(self.party_system, PartySystem::NodeName);
    visit(self.hero_system, HeroSystem::NodeName);
    visit(self.merc_system, MercSystem::NodeName);
    visit(self.foe_system, FoeSystem::NodeName);
    visit(self.npc_system, NpcSystem::NodeName);
    visit(self.rng_system, RNGSystem::NodeName);
    visit(self.act_system, ActSystem::NodeName);
    visit(self.quest_system, QuestSystem::NodeName);
    visit(self.prop_system, PropSystem::NodeName);
    visit(self.zone_system, ZoneSystem::NodeName);
    visit(self.chief_system, ChiefSystem::NodeName);
    visit(self.battle_system, BattleSystem::NodeName);
    visit(self.menu_system, MenuSystem::NodeName);
    visit(self.audio_system, AudioSystem::NodeName);
    visit(self.ui_system, UiSystem::NodeName);
    visit(self.session_system, SessionSystem::NodeName);
    visit(self.max_layer, Glob::MaxLayerName);
    visit(self.x_max_layer, Glob::XMaxLayerName);
    visit(self.debug_funcs, DebugFuncs::NodeName);
}

void Main::take_system_nodes() {
    for_each_node_field(*this, [this](auto*& field, std::string_view name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        // A field that is already set stays, such as the layers from add_top_layers(). A node with
        // the right name but the wrong type leaves the field null.
        if (!field) field = dynamic_cast<T*>(get_node_or_null("%" + std::string(name)));
    });
}

std::vector<std::string> Main::missing_nodes() const {
    std::vector<std::string> missing;
    for_each_node_field(*this, [&](auto* const& field, std::string_view name) {
        using T = std::remove_pointer_t<std::remove_cvref_t<decltype(field)>>;
        // Looks at the nodes rather than the fields, because load_root_scene() asks before
        // _ready() has filled any field.
        if (!dynamic_cast<T*>(get_node_or_null("%" + std::string(name)))) missing.emplace_back(name);
    });
    return missing;
}

void Main::add_top_layers() {
    max_layer = add_owned_child<eng::CanvasLayer>(Glob::MaxLayerName);
    x_max_layer = add_owned_child<eng::CanvasLayer>(Glob::XMaxLayerName);
}

// start_game() has set the root already; this covers a Main that is put into a tree in another
// way.
void Main::_enter_tree() { Glob::get().set_root_scene(this); }

void Main::_ready() {
    // Comes first because the layer, cursor and hook steps below test these fields and skip their
    // work when one is null.
    take_system_nodes();
#ifdef __EMSCRIPTEN__
    eng::Display::get().set_max_fps(WebFrameRateCap);
#endif
    eng::Input::get().set_mouse_mode(eng::MouseMode::HIDDEN);
    eng::SceneTree* tree = get_tree();
    // The signal catches nodes added from now on and the walk covers those already there. The
    // cursor and the co-op indicator, added further down, are therefore hooked through the signal.
    tree->node_added.connect(this, &Main::hook_node);
    hook_tree(*tree->get_root());
    // No slot is active yet, so the menu music is recorded in none.
    AudioGlob::get().play_music(MenuMusicPath, 0.0);
    // Must precede the slot check at the end, which reads slot state through the same port.
    shell_port().initialize_save_system();
    // Pop-up panels are canvas items of the game's own window; there are no system sub-windows to embed.
    if (max_layer) max_layer->set_layer(MAX);
    if (x_max_layer) x_max_layer->set_layer(XMAX);
    add_coop_indicator();
    add_cursor();
    // Deferred, so the next map loads after the requesting call has returned and not in the middle
    // of the current map's own code.
    ZoneGlob::get().load_map_requested.connect(
        this, [] { SessionGlob::get().load_next_map(); }, eng::ConnectFlags::DEFERRED);
    install_zone_order_hooks();
    install_rewards_screen_hooks();
    MenuGlob::get().return_to_menu_requested.connect(this, &Main::on_return_to_menu_requested);
    ChiefGlob::get().wiki_page_requested.connect(
        this, [](const std::string& page) { MenuGlob::get().open_wiki_to_page(page); });
    BattleGlob::get().battle_defeated.connect(this, &Main::_on_battle_defeated);
    // Stays last: a skipped slot choice can start a session right here, and that session needs the
    // hooks above.
    check_for_slot_select();
}

void Main::install_rewards_screen_hooks() {
    if (!party_system) return;
    // The party system calls these hooks for its reward screens, so the rewards and menu code is
    // joined to it here.
    party_system->rewards_hooks.make_screen = [](Reward& reward) {
        return RewardsGlob::get().make_party_rewards(reward);
    };
    party_system->rewards_hooks.add_custom_menu = [](std::unique_ptr<eng::Node> menu,
                                                     eng::Signal<>& close_signal) {
        MenuGlob::get().add_custom_menu(std::move(menu), close_signal);
    };
}

// Fills the callbacks through which the zone system reaches the other subsystems. Most look their
// target up when called instead of keeping a pointer. Where a target may be absent, the hook
// answers with null, zero or false, or does nothing.
void Main::install_zone_order_hooks() {
    if (!zone_system) return;
    ZoneOrderHooks& hooks = zone_system->order_hooks;
    hooks.activate_rewards = [] { return ChiefGlob::get().activate_reward(); };
    hooks.show_transition = []() -> eng::Signal<>* {
        Transition* transition = UiGlob::get().show_transition();
        return transition ? &transition->transition_darkening_complete : nullptr;
    };
    hooks.set_chief_type = [](int type) {
        if (ChiefSystem* chief = ChiefGlob::get().system())
            chief->set_chief_type(static_cast<ChiefGlob::ChiefType>(type));
    };
    hooks.save_chief = [] {
        if (ChiefSystem* chief = ChiefGlob::get().system()) chief->save_from_system();
    };
    hooks.make_chief_select = [](int zone, std::function<void(int)> on_chosen) -> std::unique_ptr<eng::Node> {
        return ChiefGlob::get().make_chief_select_menu(zone, std::move(on_chosen));
    };
    hooks.make_destination_menu = [](const std::string& option, const std::string& location,
                                     std::function<void(const std::string&, bool)> on_chosen) {
        auto menu = std::make_unique<DestinationMenu>();
        // An empty option leaves the menu's own default in place.
        if (!option.empty()) menu->destination_option = option;
        menu->current_location = location;
        // The callback is captured by copy because the menu uses it long after this hook has
        // returned.
        menu->destination_chosen.connect(menu.get(), [on_chosen](const DestinationOptionPtr& dest) {
            on_chosen(dest->to_map_name, dest->is_default());
        });
        return std::unique_ptr<eng::Node>(std::move(menu));
    };
    hooks.open_split_party_menu = [](ZoneSystem& zone, const eng::Array& list) {
        std::vector<SplitPartyRoute> routes;
        // The routes keep the order of the list.
        for (size_t i = 0; i < list.size(); ++i) routes.push_back(SplitPartyRoute::from_variant(list.get(i)));
        auto menu = std::make_unique<SplitPartyMenu>();
        menu->setup(std::move(routes));
        menu->split_confirmed.connect(
            &zone, [&zone](const std::vector<std::vector<int>>& groups, const SplitPartyRoute& first) {
                zone.on_split_confirmed(groups, first.to_map_name, first.to_zone);
            });
        // Without an overlay canvas the menu is destroyed when this hook returns, so no split can
        // be confirmed.
        if (zone.map_overlay_canvas) zone.map_overlay_canvas->add_child(std::move(menu));
    };
    hooks.quest_completed = []() -> eng::Signal<const eng::StringName&>* {
        return &QuestGlob::get().quest_completed;
    };
    hooks.run_dialogue = &run_story_dialogue;
    ZoneSystem* zones = zone_system;
    // Passes the end of a foreground talk on to the zone orders with its start title and
    // variables; a null handle is not passed on.
    DiaGlob::get().foreground_finished.connect(zones, [zones](DialogueHandle* handle) {
        if (handle) zones->order_hooks.dialogue_finished.emit(handle->start_title, handle->vars);
    });
    // Covers banners that are already up when a talk starts. Those added during a talk are dealt
    // with in hook_node().
    DiaGlob::get().foreground_started.connect(
        zones, [zones](DialogueHandle*) { banners_give_way(zones->map_overlay_canvas); });
    hooks.objective_completed = []() -> eng::Signal<const eng::StringName&, const eng::StringName&>* {
        return &QuestGlob::get().objective_completed;
    };
    hooks.acquire_quest = [](const eng::StringName& quest) { QuestGlob::get().acquire_quest(quest); };
    hooks.complete_objective = [](const eng::StringName& quest, const eng::StringName& objective) {
        QuestGlob::get().complete_objective(quest, objective);
    };
    hooks.register_chief_reward = [](int econ_tokens, int xp) {
        ChiefGlob::get().register_token_reward(ChiefTokens::Type::ECON, econ_tokens, xp);
    };
    hooks.get_renown = [] { return ChiefGlob::get().get_renown(); };
    hooks.spend_renown = [](int amount) { return ChiefGlob::get().spend_renown(amount); };
    hooks.get_token_count = [](int type) {
        ChiefTokens* tokens = ChiefGlob::get().token_tracker();
        return tokens ? tokens->get_count(static_cast<ChiefTokens::Type>(type)) : 0;
    };
    hooks.spend_tokens = [](int type, int amount) {
        // The balance is tested before anything is taken, so a failed purchase costs nothing: with
        // 3 tokens and an amount of 5 the answer is false and 3 remain. With 5, the count is
        // altered by -5 and that call's result is returned.
        ChiefTokens* tokens = ChiefGlob::get().token_tracker();
        return tokens && tokens->get_count(static_cast<ChiefTokens::Type>(type)) >= amount &&
               tokens->alter_token_count(static_cast<ChiefTokens::Type>(type), -amount);
    };
    hooks.show_info_popup = &run_info_popup;
    hooks.run_outpost_menu = &run_outpost_menu;
    hooks.popup_layer = POPUP;
    hooks.make_tutorial_card = [](ZoneOrderHooks::TutorialCard card) -> std::unique_ptr<eng::Node> {
        auto popup = std::make_unique<TutorialBeatPopup>();
        popup->show_speed = card.show_speed;
        popup->show_heat = card.show_heat;
        // The speed shown is that of the first hero in the active loadout. With no hero or no info
        // the source stays unset, and the reference is weak because the card does not own the
        // unit.
        std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
        if (UnitInfo* info = heroes.empty() ? nullptr : heroes.front()->get_unit_info())
            popup->speed_source = eng::WeakRef<UnitInfo>(info);
        popup->set_message(card.message);
        popup->set_button_labels(card.dismiss_label, card.show_again_label);
        TutorialBeatPopup* raw = popup.get();
        // Callbacks are connected only when given, as calling an empty function would throw. The
        // raw pointer stays good when the card is returned, because only ownership moves.
        if (card.on_dismissed) raw->dismissed.connect(raw, std::move(card.on_dismissed));
        if (card.on_show_again) raw->show_again_requested.connect(raw, std::move(card.on_show_again));
        return popup;
    };
    hooks.set_chief_energy_paused = [](bool paused) {
        if (ChiefSystem* chief = ChiefGlob::get().system()) chief->pause_energy_gain = paused;
    };
    hooks.hide_chief_energy_bar = [] {
        ChiefSystem* chief = ChiefGlob::get().system();
        // The bar is hidden only if the chief, its controls and the bar all exist; otherwise the
        // call does nothing.
        if (ChiefControls* controls = chief ? chief->get_chief_controls() : nullptr)
            if (controls->energy_bar()) controls->hide_energy_bar();
    };
    hooks.show_top_info = [](eng::Node& parent, int preset, int align) {
        UiGlob::get().show_top_info(parent, static_cast<TopInfoBox::Preset>(preset),
                                    static_cast<TopInfoBox::Align>(align));
    };
}

void Main::add_cursor() {
    // The system pointer is hidden, so the drawn one sits on the top layer, above every screen.
    if (!x_max_layer) return;
    x_max_layer->create_child<MouseCursor>()->set_name("MouseCursor");
}

void Main::add_coop_indicator() {
    // The indicator is optional: without it (or without the layer it goes on) start-up goes on.
    if (!max_layer) return;
    // Asking first separates a build without the scene, which is only noted, from a scene that is
    // present but fails to load, which earns a warning.
    if (!eng::ResourceLoader::exists(CoopIndicatorPath)) {
        Main::Log.info(
            eng::strf("co-op indicator %s is not packaged; starting without it", CoopIndicatorPath));
        return;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(CoopIndicatorPath);
    std::unique_ptr<eng::Node> indicator = scene ? scene->instantiate() : nullptr;
    if (!indicator) {
        Main::Log.warning(
            eng::strf("co-op indicator %s did not load; starting without it", CoopIndicatorPath));
        return;
    }
    max_layer->add_child(std::move(indicator));
}

void Main::hook_tree(eng::Node& node) {
    // A parent is hooked before its children, and the walk starts at the tree's root, so Main
    // itself is included.
    hook_node(&node);
    for (eng::Node* child : node.get_children()) hook_tree(*child);
}

void Main::hook_node(eng::Node* node) {
    // A button moved to another parent joins again; it keeps the one click sound it has.
    auto* npb = dynamic_cast<NinePatchButton*>(node);
    if (npb && !npb->has_meta("click_sound")) {
        npb->set_meta("click_sound", true);
        npb->pressed.connect(npb, [] { AudioGlob::get().play_sfx_key(AudioGlob::SFX_CLICK, 0.0, 0.0); });
    }
    // The checks are separate ifs, not a chain, because one node can match several: a button may
    // need both the click sound and the hover cursor.
    if (dynamic_cast<eng::BaseButton*>(node)) CursorGlob::get().attach_hover_to(*node);
    if (dynamic_cast<eng::RichTextLabel*>(node)) CursorGlob::get().attach_meta_hover_to(*node);
    if (auto* banner = dynamic_cast<MapNamePopup*>(node); banner && DiaGlob::get().foreground_handle())
        banner->give_way();
    // The node already has its parent when it arrives here, so the banners beside the new box can
    // be found.
    if (dynamic_cast<TopInfoBox*>(node)) banners_give_way(node->get_parent());
}

void Main::_input(eng::InputEvent& event) {
    // Any mouse button flashes the cursor; the event goes on to the interface.
    if (dynamic_cast<const eng::InputEventMouseButton*>(&event) && event.is_pressed())
        CursorGlob::get().flash_click();
}

// Reached only by input that nothing earlier has handled. Marking it handled keeps the same key
// press from going on to other nodes.
void Main::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("toggle_fullscreen")) return;
    toggle_fullscreen();
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

void Main::toggle_fullscreen() {
    // Decided from the stored mode, not the window: borderless goes back to windowed.
    ShellPort::DisplaySettings stored = shell_port().load_display_settings();
    const int next =
        stored.screen_mode == SettingsMenu::WINDOWED ? SettingsMenu::FULLSCREEN : SettingsMenu::WINDOWED;
    shell_port().apply_screen_mode(next);
    // Mode and anti-aliasing are saved together, so the stored anti-aliasing value is passed back
    // unchanged.
    shell_port().save_display_settings(next, stored.anti_aliasing);
}

void Main::check_for_slot_select() {
    // Only a player slot can be skipped to: the arena slot would stop the hand-off with no screen open.
    const bool player_slot = slot_to_skip_to >= 0 && slot_to_skip_to < QuibrebroSlotIndex;
    // The screen opens unless skipping is on, the number is a player slot and that slot is no
    // longer at its default.
    if (!skip_slot_select || !player_slot || shell_port().is_slot_default(slot_to_skip_to)) {
        load_slot_select_and_await_completion();
        return;
    }
    UiGlob::get().show_short_transition();
    // The selection must be stored before the next step, which reads the active slot. No wait was
    // started on this path, so that step is called directly.
    shell_port().save_slot_selection(slot_to_skip_to);
    complete_slot_select();
}

eng::Task<void> Main::load_slot_select_and_await_completion() {
    // The screen opens on each call, even when an earlier wait is still pending; only the second
    // wait is left out.
    shell_port().load_slot_select();
    // One wait serves every opening of the screen: a second would hand the same choice over twice.
    if (awaiting_slot_select_) co_return;
    eng::Signal<>* completed = shell_port().slot_select_completed();
    if (!completed) {
        Main::Log.error("no save system to announce the slot choice; the game waits at the menu");
        co_return;
    }
    Main::Log.info("waiting for the slot choice");
    awaiting_slot_select_ = true;
    co_await *completed;
    // Cleared before the choice is acted on, so a later return to the menu can start a new wait.
    awaiting_slot_select_ = false;
    complete_slot_select();
}

void Main::complete_slot_select() {
    // A guest's spectator session has taken over; the arena is started by switch_to_quibrebro.
    if (NetGlob::get().is_guest()) return;
    if (shell_port().active_slot_index() == QuibrebroSlotIndex) return;
    // A slot with a finished party resumes its session. One left before that point goes through
    // party select.
    if (shell_port().is_active_slot_party_select_finished()) {
        SessionGlob::get().start_session_from_save();
        return;
    }
    if (!party_system) {
        Main::Log.error("complete_slot_select: no PartySystem to open party select");
        return;
    }
    // When no screen comes back, nothing is connected and the function simply ends.
    if (PartySelect* screen = party_system->load_party_select()) {
        screen->party_selected.connect(this, &Main::on_party_selected);
        screen->skill_menu_requested.connect(this, [](int library, const std::string& name, int level) {
            MenuGlob::get().open_skill_menu_to(library, name, level);
        });
    }
}

void Main::on_party_selected(const PartySelectSelection& selection) {
    SessionGlob::get().start_new_session(selection);
}

void Main::free_slot_select_screens(eng::Node& root) {
    // queue_free() puts the deletion off, so the child list does not change while it is being
    // walked.
    for (eng::Node* child : root.get_children()) {
        if (child->is_in_group(SlotSelectGroup)) child->queue_free();
    }
}

// The old session is reset before the screen opens. The task is not awaited, so this handler
// returns while the wait for a choice goes on.
void Main::on_return_to_menu_requested() {
    SessionGlob::get().reset_session();
    AudioGlob::get().crossfade_music(MenuMusicPath);
    load_slot_select_and_await_completion();
}

eng::Task<void> Main::switch_to_quibrebro() {
    SessionGlob::get().reset_session();
    AudioGlob::get().crossfade_music(MenuMusicPath);
    free_slot_select_screens(*this);
    // Gives the screens queued for deletion a frame to go before the slot changes.
    co_await eng::next_frame();
    // The slot is put back to its default before it is selected, so each arena session starts from
    // a fresh slot.
    shell_port().set_slot_to_default(QuibrebroSlotIndex);
    // Announces the slot choice: a slot-select wait still pending here resumes and stops at the arena check.
    shell_port().save_slot_selection(QuibrebroSlotIndex);
    SessionGlob::get().start_quibrebro_session();
}

eng::Task<void> Main::_on_battle_defeated() {
    std::string killer;
    std::string skill;
    // Read before the waits below, as the heroes may have changed by the time they end. The first
    // dead hero with a named killer counts; if there is none, both strings stay empty.
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        UnitInfo* info = hero->get_unit_info();
        if (info && info->is_dead && !info->killed_by_name.empty()) {
            killer = info->killed_by_name;
            skill = info->killed_by_skill_name;
            break;
        }
    }
    // The battle's map: a reset or map change during the wait takes it away, and the popup would then land
    // on whatever screen came next (the slot-select screen after a return to the menu).
    eng::WeakRef<eng::Node> battle_map(ZoneGlob::get().map());
    // Remembers whether there was a map at all. Without this, a battle fought with no map would
    // look like one whose map was taken away, and its popup would not appear.
    const bool fought_on_a_map = battle_map.is_valid();
    co_await BattleGlob::get().after_battle_defeated;
    co_await Glob::new_timer_timeout(*this, DefeatMenuDelay);
    if (fought_on_a_map && !battle_map.is_valid()) co_return;
    ActTracker* tracker = ActGlob::get().get_tracker();
    // A fatigued act shows its own popup in place of the defeat one, without the killer. A missing
    // tracker counts as not fatigued.
    if (tracker && tracker->is_fatigued()) {
        BattleFatiguePopup::show_popup();
        co_return;
    }
    BattleDefeatPopup::show_popup(killer, skill);
}

// Gives back a usable Main in every case. A root with children is returned untouched, a bare root
// receives the nodes of the loaded scene, and with no root the loaded one is returned itself.
std::unique_ptr<Main> load_root_scene(std::unique_ptr<Main> root) {
    register_game_types();
    // A root that already holds its nodes (a test's stand-in systems) is used as it is.
    if (root && root->get_child_count() > 0) return root;
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(Main::ScenePath);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    // One test covers a scene that did not load, one that built nothing and one whose root is of
    // another type.
    if (!dynamic_cast<Main*>(built.get())) {
        Main::Log.error(
            eng::strf("the root scene %s builds no Main; the game has no systems", Main::ScenePath));
        // Some Main is returned even now, because start_game() dereferences the result.
        return root ? std::move(root) : std::make_unique<Main>();
    }
    // The cast was proven just above, and release() gives up the old pointer so the node has a
    // single owner.
    std::unique_ptr<Main> loaded(static_cast<Main*>(built.release()));
    // A system left out of the file would show only as the first order that reaches for it.
    const std::vector<std::string> missing = loaded->missing_nodes();
    // Each missing node is logged before the check below, so one run names them all.
    for (const std::string& name : missing)
        Main::Log.error(eng::strf("the root scene %s has no %s node; the game cannot run without it",
                                  Main::ScenePath, name.c_str()));
    ENG_DEV_CHECK(missing.empty(), "load_root_scene: the root scene's file lacks a system node");
    if (!root) return loaded;
    // The loaded root is left without children and is destroyed on return; the caller's root
    // carries the systems from here on.
    root->adopt_nodes(*loaded);
    return root;
}

Main& start_game(eng::SceneTree& tree, std::unique_ptr<Main> main) {
    // load_root_scene() registers the types as well, since it can be called by itself, so
    // registering must stand being repeated.
    register_game_types();
    // The project's input map exists before the save system applies the stored key bindings; the font
    // sizes' variations are read before any screen.
    install_game_input_map();
    FontGlob::get().load_variations();
    main = load_root_scene(std::move(main));
    // Taken before ownership moves away, since `main` is empty once the tree has the node.
    Main* placed = main.get();
    // Must come before add_child(): nodes entering the tree and becoming ready look up the systems
    // through Glob.
    Glob::get().set_root_scene(placed);
    tree.get_root()->add_child(std::move(main));
    tree.set_current_scene(placed);
    // The tree owns the node now, so the reference is good only while the node stays there.
    return *placed;
}

}  // namespace quib
