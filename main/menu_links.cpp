/*
 * Tells whether the menu's wiki page table holds an entry under the given key.
 */
#include "main/glob.h"
#include "main/menu/menu_glob.h"

namespace quib {

bool Glob::has_wiki_page(const std::string& wiki_key) {
    return MenuGlob::get().wiki_pages.count(wiki_key) > 0;
}

}  // namespace quib
