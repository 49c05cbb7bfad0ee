#include "main/glob.h"
#include "main/menu/menu_glob.h"

namespace quib {

bool Glob::has_wiki_page(const std::string& wiki_key) {
    return MenuGlob::get().wiki_pages.count(wiki_key) > 0;
}

void Glob::open_wiki_page(const std::string& wiki_key) { MenuGlob::get().open_wiki_to_page(wiki_key); }

void Glob::open_quests_menu_to(const std::string& quest_id) { MenuGlob::get().open_quests_menu_to(quest_id); }

}  // namespace quib
