#include "engine/scene/node_registry.h"
#include "main/menu/feedback/feedback_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/pause/pause_menu.h"
#include "main/menu/pause/settings_menu.h"
#include "main/menu/pause/theme_customize_popup.h"
#include "main/menu/wiki/map_wiki.h"
#include "main/menu/wiki/wiki_menu.h"

namespace quib {

void MenuGlob::register_menu_screen_types(eng::NodeRegistry& r) {
    r.add<PauseMenu, eng::Control>("PauseMenu");
    r.add<SettingsMenu, eng::Control>("SettingsMenu");
    r.add<ThemeCustomizePopup, eng::Control>("ThemeCustomizePopup");
    r.add<FeedbackMenu, eng::Control>("FeedbackMenu");
    r.add<WikiMenu, eng::Control>("WikiMenu").signal("closed", &ModalPopup::closed);
    r.add<MapWiki, eng::Control>("MapWiki");
}

}  // namespace quib
