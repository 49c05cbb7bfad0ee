/*
 * Builds one side's panel and keeps its frame matched to its content. The frame, the title, the
 * heat clock and the scaled content column are siblings, so the frame does not follow the column
 * by itself: sync_panel copies size and scale across after the content changes. setup stores the
 * units and the facing, and get_ordered_units combines the two into screen order. Units are held
 * weakly, so the panel does not keep them alive.
 */
#include "main/battle/interface/battle_team_panel.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/unit/unit_root.h"

namespace quib {

BattleTeamPanel::BattleTeamPanel(const std::string& title) {
    set_custom_minimum_size({340.0, 64.0});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_ = add_unique<NinePatchPanel>(*this, *this, "Panel");
    panel_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* holder = add_unique<eng::MarginContainer>(*this, *this, "TitleHolder");
    holder->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    holder->set_margins(16, 10, 16, 10);
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    title_holder_ = holder;
    title_label_ = add_unique<QuibTextLabel>(*this, *holder, "TitleLabel", title);
    title_label_->set_font_size_id(FontGlob::MED);
    title_label_->set_fit_content(true);
    title_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    title_label_->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    title_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    heat_clock_ = add_unique<NinePatchProgressBar>(*this, *this, "HeatClock");
    // By default the clock stands just outside the right edge; the foe panel moves it to the left.
    heat_clock_->set_anchor(eng::Side::LEFT, 1.0);
    heat_clock_->set_anchor(eng::Side::RIGHT, 1.0);
    // Offsets 4 to 52 and 8 to 56 make a 48 by 48 clock with a 4 pixel gap to the panel.
    heat_clock_->set_offset(eng::Side::LEFT, 4.0);
    heat_clock_->set_offset(eng::Side::RIGHT, 52.0);
    heat_clock_->set_offset(eng::Side::TOP, 8.0);
    heat_clock_->set_offset(eng::Side::BOTTOM, 56.0);
    heat_clock_->set_mouse_filter(eng::MouseFilter::IGNORE);
    scale_wrapper_ = add_unique<eng::VBoxContainer>(*this, *this, "ScaleWrapper");
    scale_wrapper_->set_anchors_and_offsets_preset(eng::LayoutPreset::CENTER_TOP);
    scale_wrapper_->set_mouse_filter(eng::MouseFilter::IGNORE);
    content_holder_ = add_unique<eng::VBoxContainer>(*this, *scale_wrapper_, "ContentHolder");
    content_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
}

void BattleTeamPanel::setup(const std::vector<UnitRoot*>& p_units, UnitFacing p_facing) {
    refresh_units(p_units);
    facing = p_facing;
    title_holder_->show();
    scale_wrapper_->set_scale({1.0, 1.0});
}

// Replaces the whole list and leaves the facing alone, so it can be called again during a battle
// when foes join.
void BattleTeamPanel::refresh_units(const std::vector<UnitRoot*>& new_units) {
    units.clear();
    for (UnitRoot* unit : new_units) units.emplace_back(unit);
}

// Mirrors the default place: anchored to the left edge, -52 to -4 gives the same 48 pixel width
// and 4 pixel gap.
void BattleTeamPanel::flip_heat_clock_left() {
    heat_clock_->set_anchor(eng::Side::LEFT, 0.0);
    heat_clock_->set_anchor(eng::Side::RIGHT, 0.0);
    heat_clock_->set_offset(eng::Side::LEFT, -52.0);
    heat_clock_->set_offset(eng::Side::RIGHT, -4.0);
    heat_clock_->set_grow_direction_h(eng::GrowDirection::END);
}

// A side facing right has its first unit at the right-hand end, so its list is reversed: units A,
// B, C come out as C, B, A. Units that are gone stay in the result as null, so callers have to
// check each entry.
std::vector<UnitRoot*> BattleTeamPanel::get_ordered_units() const {
    std::vector<UnitRoot*> ordered;
    for (const auto& ref : units) ordered.push_back(ref.get());
    if (facing == UnitFacing::RIGHT) std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

// Grows the clock to 1.5 in 0.15 s, then brings it back in 0.25 s; BACK with ease-out dips
// slightly under 1.0 before it settles. A pop that interrupts another starts from the scale
// reached so far.
void BattleTeamPanel::tween_heat_clock_pop() {
    if (pop_tween_ && pop_tween_->is_valid()) pop_tween_->kill();
    // The pivot is worked out at each pop, so the clock grows around its centre even if its size
    // has changed.
    heat_clock_->set_pivot_offset(heat_clock_->get_size() / 2.0);
    pop_tween_ = create_tween();
    pop_tween_->tween_property(heat_clock_, &eng::Control::get_scale, &eng::Control::set_scale,
                               eng::Vector2{1.5, 1.5}, 0.15);
    pop_tween_->tween_property(heat_clock_, &eng::Control::get_scale, &eng::Control::set_scale,
                               eng::Vector2{1.0, 1.0}, 0.25)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
}

// Content of 340 by 200 gives a frame of at least 340 by 216, as PanelPadding adds height only.
// Both pivots sit at their own centre before the wrapper's scale is copied to the frame.
void BattleTeamPanel::sync_panel() {
    scale_wrapper_->set_pivot_offset(scale_wrapper_->get_size() / 2.0);
    panel_->set_custom_minimum_size(content_holder_->get_size() + PanelPadding);
    panel_->set_pivot_offset(panel_->get_size() / 2.0);
    panel_->set_scale(scale_wrapper_->get_scale());
}

void BattleTeamPanel::sync_panel_deferred() {
    // The panel can be freed or leave the tree before the deferred call runs, so the call holds a
    // weak reference and checks both.
    eng::WeakRef<BattleTeamPanel> self(this);
    call_deferred([self] {
        if (BattleTeamPanel* panel = self.get(); panel && panel->is_inside_tree()) panel->sync_panel();
    });
}

void BattleTeamPanel::clear_content() { Glob::free_children(*content_holder_); }

}  // namespace quib
