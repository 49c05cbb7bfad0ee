/*
 * Takes the field list from ChiefSystem's class info, so new saved fields follow automatically.
 */
#include "main/chief/chief_file.h"

#include "main/chief/chief_system.h"

namespace quib {

ENG_DEFINE_CLASS(ChiefSerializer, "ChiefSerializer") {
    declare_saved_fields(c, ChiefSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
