#include "engine/scene/node_registry.h"
#include "engine/ui/control.h"
#include "main/menu/chief/chief_menu.h"
#include "main/menu/deck/deck_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/skill/skill_description_popup.h"
#include "main/menu/skill/skill_menu.h"

namespace quib {

void MenuGlob::register_select_menu_node_types(eng::NodeRegistry& r) {
    r.add<DeckMenu, eng::Control>("DeckMenu");
    r.add<ChiefMenu, eng::Control>("ChiefMenu");
    r.add<SkillMenu, eng::Control>("SkillMenu");
    r.add<SkillDescriptionPopup, eng::Control>("SkillDescriptionPopup");
}

}  // namespace quib
