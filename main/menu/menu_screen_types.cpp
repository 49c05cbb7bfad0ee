/*
 * Ties the pause, settings, theme, feedback and wiki screens to the class names that scene files
 * use. The class definitions give each screen its identity and base, and the register method then
 * adds each one to the registry it is handed.
 */
#include "engine/scene/node_registry.h"
#include "main/menu/feedback/feedback_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/pause/pause_menu.h"
#include "main/menu/pause/settings_menu.h"
#include "main/menu/pause/theme_customize_popup.h"
#include "main/menu/wiki/map_wiki.h"
#include "main/menu/wiki/wiki_menu.h"

namespace quib {

// Each screen's own class, so the registry never takes it for the kit class it builds on.
ENG_DEFINE_CLASS(PauseMenu, "PauseMenu") { c.base<eng::Control>(); }
ENG_DEFINE_CLASS(SettingsMenu, "SettingsMenu") { c.base<eng::Control>(); }
ENG_DEFINE_CLASS(ThemeCustomizePopup, "ThemeCustomizePopup") { c.base<eng::Control>(); }
ENG_DEFINE_CLASS(FeedbackMenu, "FeedbackMenu") { c.base<eng::Control>(); }
ENG_DEFINE_CLASS(WikiMenu, "WikiMenu") { c.base<ModalPopup>(); }
ENG_DEFINE_CLASS(MapWiki, "MapWiki") { c.base<eng::Control>(); }

// The strings here match those in the class definitions above, so a rename has to change both.
void MenuGlob::register_menu_screen_types(eng::NodeRegistry& r) {
    r.add<PauseMenu, eng::Control>("PauseMenu");
    r.add<SettingsMenu, eng::Control>("SettingsMenu");
    r.add<ThemeCustomizePopup, eng::Control>("ThemeCustomizePopup");
    r.add<FeedbackMenu, eng::Control>("FeedbackMenu");
    // The signal is a member of `ModalPopup`, which `WikiMenu` inherits, hence the pointer to the
    // base's member.
    r.add<WikiMenu, eng::Control>("WikiMenu").signal("closed", &ModalPopup::closed);
    r.add<MapWiki, eng::Control>("MapWiki");
}

}  // namespace quib
