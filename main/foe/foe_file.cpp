/*
 * Gives the foe save file the same saved fields FoeSystem declares.
 */
#include "main/foe/foe_file.h"

#include "main/foe/foe_system.h"

namespace quib {

ENG_DEFINE_CLASS(FoeSerializer, "FoeSerializer") {
    declare_saved_fields(c, FoeSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
