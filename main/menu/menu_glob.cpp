#include "main/menu/menu_glob.h"

#include "engine/core/log.h"
#include "main/menu/menu_system.h"

namespace quib {

MenuGlob& MenuGlob::get() {
    static MenuGlob glob;
    return glob;
}

MenuSystem* MenuGlob::system() const { return Glob::get().system<MenuSystem>("MenuSystem"); }

void MenuGlob::open_wiki_to_page(const std::string& wiki_key) {
    if (!wiki_pages.count(wiki_key)) return;
    eng::log_warning(
        eng::strf("[Menu] open_wiki_to_page(%s): the wiki menu is not built yet", wiki_key.c_str()));
}

}  // namespace quib
