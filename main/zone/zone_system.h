#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "main/act/act_field.h"
#include "main/foe/foe_field.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"

namespace eng {
class CanvasLayer;
}

namespace quib {

class OutpostMapNode;
struct PartySelectSelection;

// The zone file's fields, with the values a new game starts from; the field table takes its defaults
// from here.
struct ZoneSavedFields {
    std::string last_map;
    std::string current_map;
    Zone last_zone = Zone::DEBUG_ZONE;
    Zone current_zone = Zone::DEBUG_ZONE;
    std::vector<Zone> visited_zones;
    eng::Dictionary menu_info;
    // The bonfire the party rests at; zone -1 for none.
    int bonfire_save_zone = -1;
    std::string bonfire_save_map;
    std::string bonfire_save_id;
};

// What the map orders and map scripts ask of the folders above the zone (the chief's rewards and
// type, the screen transition, the quests). The root scene fills them in at start-up; without them
// the orders go on at once.
struct ZoneOrderHooks {
    // Waits until pending rewards have been shown and accepted.
    std::function<eng::Task<void>()> activate_rewards;
    // A new screen transition's darkening signal; nullptr when there is no screen.
    std::function<eng::Signal<>*()> show_transition;
    std::function<void(int)> set_chief_type;
    std::function<void()> save_chief;
    // The chief select screen for a zone, reporting the chosen chief type; not yet in the tree.
    std::function<std::unique_ptr<eng::Node>(int zone, std::function<void(int)> on_chosen)> make_chief_select;
    // The travel map for an exit's option and the party's place, reporting the map chosen (true for
    // leaving without travelling); not yet in the tree.
    std::function<std::unique_ptr<eng::Node>(const std::string& option, const std::string& location,
                                             std::function<void(const std::string&, bool)> on_chosen)>
        make_destination_menu;
    // Puts the split-party screen for the routes on the overlay layer; its choice goes to
    // `on_split_confirmed`.
    std::function<void(ZoneSystem&, const eng::Array& routes)> open_split_party_menu;
    // The quest facade's completion signal; nullptr without one.
    std::function<eng::Signal<const eng::StringName&>*()> quest_completed;

    // What the maps' story scripts reach beyond the zone: conversations, quests, the chief's
    // rewards and the field's hints.
    struct StoryDialogue {
        std::string dialogue_id;
        eng::StringName title;
        std::map<eng::StringName, eng::WeakRef<eng::Node>> speakers;
        std::vector<std::pair<std::string, std::string>> substitutions;
        // The scene's speech bindings ("dialogue_id", "title", "speakers/<speaker>" = path from
        // `speech_owner`); when set, they name the dialogue and its speakers, `speakers` are bound at
        // run time over them and a non-empty `title` replaces theirs.
        eng::Dictionary speech;
        eng::WeakRef<eng::Node> speech_owner;
    };
    // Runs a blocking conversation; done when it has finished.
    std::function<eng::Task<void>(StoryDialogue)> run_dialogue;
    // Every foreground conversation that finishes: its start title and its variables.
    eng::Signal<const eng::StringName&, const eng::Dictionary&> dialogue_finished;
    // The quest facade's objective signal; nullptr without one.
    std::function<eng::Signal<const eng::StringName&, const eng::StringName&>*()> objective_completed;
    std::function<void(const eng::StringName&)> acquire_quest;
    std::function<void(const eng::StringName&, const eng::StringName&)> complete_objective;
    std::function<void(int econ_tokens, int xp)> register_chief_reward;
    // A top information box under `parent`: preset 1 the movement hint; align 0 centre, 2 right.
    std::function<void(eng::Node& parent, int preset, int align)> show_top_info;
    // The chief's purse: renown and the four token kinds (`ChiefTokens::Type` numbers). A spend that
    // does not suffice changes nothing and answers false.
    std::function<int()> get_renown;
    std::function<bool(int amount)> spend_renown;
    std::function<int(int token_type)> get_token_count;
    std::function<bool(int token_type, int amount)> spend_tokens;
    // A modal information popup under `parent`, with the scene at `display_scene` inside when one is
    // given; done once it has closed.
    std::function<eng::Task<void>(eng::Node& parent, std::string title, std::string description,
                                  std::string display_scene)>
        show_info_popup;
    // The outpost's menu of services under `parent`; done once it has closed.
    std::function<eng::Task<void>(eng::Node& parent, OutpostMapNode& outpost)> run_outpost_menu;
    // The root scene's canvas layer for popups over every screen.
    int popup_layer = 0;
    // A tutorial lesson card, not yet in the tree: its message, extras and buttons (empty labels keep
    // the defaults), and what its two buttons do.
    struct TutorialCard {
        std::string message;
        bool show_speed = false;
        bool show_heat = false;
        std::string dismiss_label;
        std::string show_again_label;
        std::function<void()> on_dismissed;
        std::function<void()> on_show_again;
    };
    std::function<std::unique_ptr<eng::Node>(TutorialCard)> make_tutorial_card;
    // The chief's energy stops filling while paused; the bar hides for a lesson's battle.
    std::function<void(bool paused)> set_chief_energy_paused;
    std::function<void()> hide_chief_energy_bar;
};

// Holds where the party is (zone, map, bonfire), each visited zone's notebook and the three map layers.
class ZoneSystem : public eng::Node2D,
                   public eng::Reflected,
                   public ZoneSavedFields,
                   public FoeField,
                   public ActField {
    ENG_CLASS(ZoneSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "ZoneSystem";
    ZoneSystem();
    ~ZoneSystem() override;

    // The overlay's tint once the units stand on the map, as RGBA.
    static constexpr uint32_t UnitsPlacedTint = 0x34405550;
    static constexpr const char* FieldMinimapScene = "main/ui/minimap/field_minimap";

    // Zones whose first visit opens the chief-select menu.
    static const std::vector<Zone>& ZonesWithChiefSelect();

    bool is_map_shutting_down = false;
    bool pending_bonfire_spawn = false;
    ZoneOrderHooks order_hooks;

    eng::CanvasLayer* map_canvas = nullptr;
    eng::CanvasLayer* map_ui_canvas = nullptr;
    eng::CanvasLayer* map_overlay_canvas = nullptr;
    // The current map (a `Map`); nothing between maps.
    eng::Node* map = nullptr;

    ZoneData* get_zone_data(Zone zone);
    // Appends the zone to the visited ones and gives it a fresh record, once.
    void set_zone_as_visited(Zone zone);
    void clear_bonfire_save() override;
    Zone act_current_zone() const override { return current_zone; }
    // Sets the party's rest point and saves every system; false when the save failed.
    bool save_bonfire_point(Zone zone, const std::string& map_name, const std::string& id);
    void save_menu_choices(const eng::Dictionary& info);
    // Whether the zone has a scene for the map (a name the zone may hold, and its file packaged).
    static bool map_exists(Zone zone, const std::string& map_name);
    // A change, reload or close under way, or a battle.
    bool is_map_change_blocked() const;
    // Whether a change to that map would run now: not blocked and the map has a scene. Exits arm their
    // one use only when it would.
    bool will_accept_map_change(Zone to_zone, const std::string& to_map) const;

    // Builds the current map and announces its readiness steps; a pending menu ends the wait at once.
    // A session reset during the load ends it without announcing the steps still to come.
    virtual eng::Task<void> load_map();
    // Puts the loadout's spawned units on a circle round the arrival's anchor, facing its way.
    void place_loadout_on_map();

    // The map orders. Each does nothing while blocked; a change to a map without a scene is refused
    // with a line before anything shuts down.
    eng::Task<void> request_map_change(Zone to_zone, std::string to_map);
    eng::Task<void> request_map_reload(bool use_bonfire_spawn);
    // True once the map is closed; false when blocked or when the session moved on meanwhile.
    eng::Task<bool> request_map_close();

    // What the menus that stand in for a map report.
    void on_destination_chosen(const std::string& to_map, bool is_default);
    eng::Task<void> on_chief_chosen(int chief_type);
    // The split screen's groups (route A's, then B's): the split begins with route A's group on its
    // map. A group left empty (a party of one passing) means no split: the party goes on whole.
    eng::Task<void> on_split_confirmed(std::vector<std::vector<int>> assignments, std::string to_map,
                                       Zone to_zone);

    virtual void reset_active_system_vars();
    // A foe the roster removes is taken off the current map.
    void remove_foe_from_map(UnitRoot* foe) override;
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);

    // One zone record's file in the active slot.
    void save_zone_record(ZoneData& record);
    void load_zone_record(ZoneData& record);

protected:
    void _ready() override;
    virtual void on_map_units_placed();

private:
    // Opens the menu that `menu_info` names on the overlay layer, with "return_map" added.
    void open_pending_menu();
    // A split-party exit used: the split screen, or, while split, the end of the route on the map.
    void open_split_party();
    eng::Task<void> go_to_split_route(std::string to_map, Zone to_zone);
    // The order's first steps: rewards, then the shut-down with its darkening. False when the
    // session moved on meanwhile.
    eng::Task<bool> shut_down(bool open_rewards);
    void change_names(Zone to_zone, const std::string& to_map);
    // Stores the chief select as the pending menu when the zone offers chiefs.
    void offer_chief_select(Zone zone);
    void save_and_exit();
    // The current map's scene, freed; the layers above it emptied.
    void free_map();
    // The map and load a session reset has not replaced since `generation` was taken.
    bool is_load_current(uint64_t generation) const { return generation == load_generation_; }

    // Zones and map names read from the zone file, checked before any file read or path uses them.
    void check_loaded_places();
    // The record's own serializer, bound to it; nullptr when it cannot be bound.
    ZoneDataSerializer* record_file(ZoneData& record);
    std::map<Zone, std::unique_ptr<ZoneData>> zone_data_array_;
    // Grows at every reset and every load, so a load outlived by its session stops.
    uint64_t load_generation_ = 0;
};

}  // namespace quib
