#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "main/glob.h"

namespace eng {
class Node;
class NodeRegistry;
}  // namespace eng

namespace quib {

class MenuSystem;
class SelectMenu;

// One wiki page: its title, its marked-up body, its plural and its tags.
struct WikiPageRes {
    std::string title;
    std::string body;
    std::string plural;
    std::vector<std::string> tags;
};

// Text functions the wiki's pages call for live numbers.
struct WikiCustomFuncs {
    // The text of the function named `name`; empty for a name that is none of them.
    static std::string get_string_for(const std::string& name);
    static std::string list_toxin_damage();
    static std::string list_bleed_damage();
    static std::string list_open_damage();
    static std::string list_tough_boost();
    static std::string list_quick_boost();
    static std::string list_heart_boost();
    static std::string list_fleet_boost();
    static std::string list_grin_boost();
    static std::string list_slow_penalty();
    static std::string list_sapped_penalty();
    static std::string list_dazed_penalty();
    static std::string list_warp_mind_base();
    static std::string list_ranged_bonus();
    static std::string list_precise_stagger();
    static std::string list_steady_resist();
    static std::string list_fatigue_max();
    static std::string list_fatigue_victory_gain();
    static std::string list_fatigue_defeat_gain();
    static std::string list_fatigue_snack_reduction();
};

class MenuGlob {
public:
    static constexpr LogTag Log{"[Menu]"};
    static MenuGlob& get();

    static constexpr const char* WikiDirectory = "assets/menu/wiki/pages/directory.json";
    static constexpr const char* WikiMenuScene = "main/menu/wiki/wiki_menu";
    static constexpr const char* DeckMenuScene = "main/menu/deck/deck_menu";
    static constexpr const char* ChiefMenuScene = "main/menu/chief/chief_menu";
    static constexpr const char* SkillMenuScene = "main/menu/skill/skill_menu";
    static constexpr const char* QuestsMenuScene = "main/menu/quests/quests_menu";

    // Gives scene files the menus that map nodes open by scene.
    static void register_menu_node_types(eng::NodeRegistry& registry);
    // Gives scene files the select hub's submenus.
    static void register_select_menu_node_types(eng::NodeRegistry& registry);
    // The pause, settings, feedback and wiki screens.
    static void register_menu_screen_types(eng::NodeRegistry& registry);

    DebugCommands DEBUG_COMMANDS;
    // Page key (a title, or a page's plural) to its page; both keys share the page.
    std::map<std::string, std::shared_ptr<WikiPageRes>> wiki_pages;
    // The keys of `wiki_pages` in directory order, each once.
    std::vector<std::string> wiki_keys;

    MenuSystem* system() const;
    // The select hub, which opens every submenu; none outside the running game.
    SelectMenu* select_menu() const;
    // Fills the pages from the wiki directory; a missing or broken directory leaves none.
    void load_wiki_res();
    // Fills the pages from the directory's parsed contents.
    void load_wiki_pages(const eng::Dictionary& directory);
    // New instances of the select hub's submenus, not yet in the tree; none while a scene is missing.
    std::unique_ptr<eng::Node> get_wiki_menu() const;
    std::unique_ptr<eng::Node> get_deck_menu() const;
    std::unique_ptr<eng::Node> get_chief_menu() const;
    std::unique_ptr<eng::Node> get_skill_menu() const;
    std::unique_ptr<eng::Node> get_quests_menu() const;

    // A key that names no page opens nothing.
    void open_wiki_to_page(const std::string& wiki_key);
    void open_skill_menu_to(int library_index, const std::string& skill_name = "", int level_override = -1);
    void open_quests_menu_to(const std::string& quest_id);
    void add_custom_menu(std::unique_ptr<eng::Node> menu_inst, eng::Signal<>& close_signal);

    // The pause menu's confirmed return to the slot-select screen.
    GlobSignal<> return_to_menu_requested;
    void emit_return_to_menu_requested() { return_to_menu_requested.emit(); }

private:
    MenuGlob();
    void store_wiki_page(const std::string& key, const std::shared_ptr<WikiPageRes>& page);
};

}  // namespace quib
