#include "main/battle/battle_log_info.h"

namespace quib {

std::shared_ptr<BattleLogInfo> BattleLogInfo::system(std::string text) {
    auto info = std::make_shared<BattleLogInfo>();
    info->category = Category::SYSTEM;
    info->display_string = std::move(text);
    return info;
}

}  // namespace quib
