/*
 * Gives the quest save file the same saved fields that QuestSystem declares.
 */
#include "main/quest/quest_file.h"

#include "main/quest/quest_system.h"

namespace quib {

ENG_DEFINE_CLASS(QuestSerializer, "QuestSerializer") {
    declare_saved_fields(c, QuestSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
