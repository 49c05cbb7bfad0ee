/*
 * Creates four identical label nodes and fills them from the unit behind data whenever
 * update_from_data runs. Nothing here listens for stat changes, so the owner has to call it again
 * after the unit changes. The level comes from data itself, the other three values from the unit's
 * battle state.
 */
#include "main/ui/widget/hero_stats/hero_stats_widget.h"

#include "engine/core/log.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr eng::Vector2 LabelSize{64.0, 56.0};

// Puts the value in place of the first %s, which the format must contain: without it find returns
// npos and replace throws. LvlFormat with 7 gives LVL, a line break and 7 inside the colour tags.
std::string filled(const char* format, int value) {
    std::string text = format;
    text.replace(text.find("%s"), 2, std::to_string(value));
    return text;
}

}  // namespace

HeroStatsWidget::HeroStatsWidget() {
    set_name("HeroStatsWidget");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    add_theme_constant_override("separation", 8);
    auto label = [this](const char* name) {
        auto node = std::make_unique<QuibTextLabel>();
        node->set_font_size_id(FontGlob::XX_SMALL);
        node->set_horizontal_alignment(eng::HAlign::CENTER);
        node->set_autowrap(false);
        node->set_custom_minimum_size(LabelSize);
        node->set_mouse_filter(eng::MouseFilter::IGNORE);
        return add_unique_part(*this, *this, name, std::move(node));
    };
    lvl_ = label("LvlLabel");
    str_ = label("StrLabel");
    agi_ = label("AgiLabel");
    cun_ = label("CunLabel");
}

void HeroStatsWidget::_ready() {
    // A row without data stays blank here instead of tripping the check in update_from_data.
    if (data) update_from_data();
}

void HeroStatsWidget::update_from_data() {
    UnitRoot* unit = data ? data->get_unit_root() : nullptr;
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    ENG_DEV_CHECK(info != nullptr, "update_from_data: the unit behind data needs its battle state");
    // With no battle state to read, the labels keep whatever text they had.
    if (!info) return;
    lvl_->set_text(filled(LvlFormat, data->level));
    str_->set_text(filled(StrFormat, info->get_stat_value(UnitStat::STRENGTH)));
    agi_->set_text(filled(AgiFormat, info->get_stat_value(UnitStat::AGILITY)));
    cun_->set_text(filled(CunFormat, info->get_stat_value(UnitStat::CUNNING)));
}

}  // namespace quib
