/*
 * Loads the wiki's pages from a JSON directory when the singleton is first asked for, and makes
 * menu nodes from scenes for callers to place. Each page is filed under its title and, where it
 * has one, its plural, with a second list keeping the order of the keys. A wiki directory or menu
 * scene that is missing or broken is logged, and leaves an empty wiki or a null menu. Full-screen
 * custom menus are passed on to the `MenuSystem`, which is looked up for each call.
 */
#include "main/menu/menu_glob.h"

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "main/menu/menu_system.h"

namespace quib {

namespace {

// Returns a menu the caller owns, or null. A path with no scene is logged as a warning, while a
// scene that is there but fails to load or instantiate is an error, so the log tells the two
// apart.
std::unique_ptr<eng::Node> instantiate_menu(const char* path) {
    if (!eng::ResourceLoader::exists(path)) {
        MenuGlob::Log.warning(eng::strf("the menu %s is not built yet; none is made", path));
        return nullptr;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!built) MenuGlob::Log.error(eng::strf("the menu %s does not load; none is made", path));
    return built;
}

}  // namespace

MenuGlob::MenuGlob() { load_wiki_res(); }

MenuGlob& MenuGlob::get() {
    // Built on the first call, which also reads the wiki. Nothing the constructor runs may call
    // `get()`, since entering a static's initialisation again is undefined.
    static MenuGlob glob;
    return glob;
}

MenuSystem* MenuGlob::system() const { return Glob::get().system<MenuSystem>(); }

void MenuGlob::load_wiki_res() {
    const auto path = eng::res_path(WikiDirectory);
    // A file that exists but cannot be read also ends as an empty optional, so it takes the same
    // warning as a missing one.
    std::optional<std::string> text = eng::file_exists(path) ? eng::read_file_text(path) : std::nullopt;
    if (!text) {
        MenuGlob::Log.warning(eng::strf("no wiki directory at %s; the wiki has no pages", WikiDirectory));
        return;
    }
    eng::JsonParseResult parsed = eng::parse_json(*text);
    if (!parsed.ok || parsed.value.get_type() != eng::Variant::DICTIONARY) {
        MenuGlob::Log.error(eng::strf("the wiki directory %s is not a JSON object", WikiDirectory));
        return;
    }
    load_wiki_pages(parsed.value.as_dictionary());
}

void MenuGlob::load_wiki_pages(const eng::Dictionary& directory) {
    for (const eng::KeyValue& kv : directory) {
        // An entry that is not an object is passed over alone; the entries after it still load.
        if (kv.value.get_type() != eng::Variant::DICTIONARY) continue;
        const eng::Dictionary entry = kv.value.as_dictionary();
        auto page = std::make_shared<WikiPageRes>();
        page->title = kv.key.as_string();
        page->body = entry.get("body").as_string();
        page->plural = entry.get("plural").as_string();
        eng::Variant tags = entry.get("tags");
        // Tags in any other form than an array leave the page with none.
        if (tags.get_type() == eng::Variant::ARRAY) {
            for (const eng::Variant& tag : tags.as_array()) page->tags.push_back(tag.as_string());
        }
        store_wiki_page(page->title, page);
        // A title "Toxin" with the plural "Toxins" gives two keys to one shared page. A plural
        // equal to its title adds no second key.
        if (!page->plural.empty()) store_wiki_page(page->plural, page);
    }
}

void MenuGlob::store_wiki_page(const std::string& key, const std::shared_ptr<WikiPageRes>& page) {
    // A key given again keeps its place in the directory's order.
    if (!wiki_pages.count(key)) wiki_keys.push_back(key);
    // The later page wins a repeated key, whether that key came from a title or a plural.
    wiki_pages[key] = page;
}

std::unique_ptr<eng::Node> MenuGlob::get_wiki_menu() const { return instantiate_menu(WikiMenuScene); }
std::unique_ptr<eng::Node> MenuGlob::get_deck_menu() const { return instantiate_menu(DeckMenuScene); }
std::unique_ptr<eng::Node> MenuGlob::get_chief_menu() const { return instantiate_menu(ChiefMenuScene); }
std::unique_ptr<eng::Node> MenuGlob::get_skill_menu() const { return instantiate_menu(SkillMenuScene); }
std::unique_ptr<eng::Node> MenuGlob::get_quests_menu() const { return instantiate_menu(QuestsMenuScene); }

// The select hub opens the submenus; until it is built each entry point opens nothing.
void MenuGlob::open_wiki_to_page(const std::string& wiki_key) {
    // Looked up with `count`, because `operator[]` would add an empty page under the unknown key.
    if (!wiki_pages.count(wiki_key)) return;
    MenuGlob::Log.warning(
        eng::strf("open_wiki_to_page(%.64s): the select hub's wiki is not built yet", wiki_key.c_str()));
}

void MenuGlob::open_skill_menu_to(int library_index, const std::string& skill_name, int level_override) {
    MenuGlob::Log.warning(
        eng::strf("open_skill_menu_to(%d, %.64s, %d): the select hub's skill menu is not built yet",
                  library_index, skill_name.c_str(), level_override));
}

void MenuGlob::open_quests_menu_to(const std::string& quest_id) {
    MenuGlob::Log.warning(eng::strf(
        "open_quests_menu_to(%.64s): the select hub's quests menu is not built yet", quest_id.c_str()));
}

void MenuGlob::add_custom_menu(std::unique_ptr<eng::Node> menu_inst, eng::Signal<>& close_signal) {
    // With no menu system the instance is destroyed on return and `close_signal` is left
    // unconnected.
    if (MenuSystem* s = system()) s->add_custom_menu(std::move(menu_inst), close_signal);
}

}  // namespace quib
