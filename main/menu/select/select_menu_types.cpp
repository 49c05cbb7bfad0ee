/*
 * Declares the class info of the hub's submenus and the skill description popup, giving each its
 * direct base, and then registers five of them as nodes under their class names. The four menus
 * share ScaledMenuPopup as their base, and that in turn builds on ModalPopup.
 */
#include "engine/scene/node_registry.h"
#include "engine/ui/control.h"
#include "main/menu/chief/chief_menu.h"
#include "main/menu/deck/deck_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/quests/quests_menu.h"
#include "main/menu/skill/skill_description_popup.h"
#include "main/menu/skill/skill_menu.h"

namespace quib {

// Each submenu's own class, so the registry never takes it for the popup it builds on.
ENG_DEFINE_CLASS(ScaledMenuPopup, "ScaledMenuPopup") { c.base<ModalPopup>(); }
ENG_DEFINE_CLASS(DeckMenu, "DeckMenu") { c.base<ScaledMenuPopup>(); }
ENG_DEFINE_CLASS(ChiefMenu, "ChiefMenu") { c.base<ScaledMenuPopup>(); }
ENG_DEFINE_CLASS(SkillMenu, "SkillMenu") { c.base<ScaledMenuPopup>(); }
ENG_DEFINE_CLASS(QuestsMenu, "QuestsMenu") { c.base<ScaledMenuPopup>(); }
ENG_DEFINE_CLASS(SkillDescriptionPopup, "SkillDescriptionPopup") { c.base<ModalPopup>(); }

// ScaledMenuPopup has class info above but gets no entry here, since it serves the menus as a
// base.
void MenuGlob::register_select_menu_node_types(eng::NodeRegistry& r) {
    r.add<DeckMenu, eng::Control>("DeckMenu");
    r.add<ChiefMenu, eng::Control>("ChiefMenu");
    r.add<SkillMenu, eng::Control>("SkillMenu");
    r.add<SkillDescriptionPopup, eng::Control>("SkillDescriptionPopup");
    r.add<QuestsMenu, eng::Control>("QuestsMenu");
}

}  // namespace quib
