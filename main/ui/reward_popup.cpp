/*
 * Builds a popup of up to three reward lines and plays it once. show_popup finds the hero, fills
 * in the amounts and adds the popup to the layer; _ready then turns the amounts into text and
 * starts run, which shows, grows, drifts, shrinks and frees the node. The amounts must be set
 * before _ready, which reads them once.
 */
#include "main/ui/reward_popup.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "main/glob.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

constexpr double LineHeight = 34.0;
constexpr double LineWidth = 260.0;

QuibTextLabel* line(eng::Node& owner, eng::Node& parent, const char* name, double y) {
    auto label = std::make_unique<QuibTextLabel>();
    label->set_name(name);
    label->set_owner(&owner);
    label->set_unique_name_in_owner(true);
    label->set_font_size_id(FontGlob::X_SMALL);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_fit_content(true);
    label->set_autowrap(false);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Half the width to the left centres the line on the parent's origin: a box 260 wide spans
    // -130 to 130.
    label->set_position({-LineWidth / 2, y});
    label->set_size({LineWidth, LineHeight});
    return static_cast<QuibTextLabel*>(parent.add_child(std::move(label)));
}

}  // namespace

RewardPopup::RewardPopup() {
    set_name("RewardPopup");
    auto carrier = std::make_unique<eng::Node2D>();
    carrier->set_name("ScaleNode");
    carrier->set_owner(this);
    carrier->set_unique_name_in_owner(true);
    scale_node_ = static_cast<eng::Node2D*>(add_child(std::move(carrier)));
    // The lines stack upwards from the carrier's origin, the experience on top.
    xp_label_ = line(*this, *scale_node_, "XpLabel", -3 * LineHeight);
    // Rows are fixed at -102, -68 and -34, so a hidden line leaves its gap.
    renown_label_ = line(*this, *scale_node_, "RenownLabel", -2 * LineHeight);
    fatigue_label_ = line(*this, *scale_node_, "FatigueLabel", -LineHeight);
}

std::function<UnitRoot*()>& RewardPopup::hero_to_show_over() {
    // One finder shared by all callers, empty until someone assigns it, which show_popup checks
    // before calling.
    static std::function<UnitRoot*()> finder;
    return finder;
}

RewardPopup* RewardPopup::show_popup(int xp, int renown, int fatigue) {
    if (xp <= 0 && renown <= 0 && fatigue <= 0) return nullptr;
    UnitRoot* hero = hero_to_show_over() ? hero_to_show_over()() : nullptr;
    if (!hero) return nullptr;
    UnitMapSpaceTracker* tracker = hero->get_map_space_tracker();
    if (!tracker) return nullptr;
    eng::CanvasLayer* layer = ZoneGlob::get().ui_canvas();
    if (!layer) return nullptr;
    auto popup = std::make_unique<RewardPopup>();
    popup->xp = xp;
    popup->renown = renown;
    popup->fatigue = fatigue;
    // Taken once, so the popup stays put if the hero walks on.
    popup->set_position(tracker->get_global_position());
    return static_cast<RewardPopup*>(layer->add_child(std::move(popup)));
}

void RewardPopup::_ready() {
    hide();
    const std::pair<QuibTextLabel*, std::pair<int, const char*>> lines[] = {
        {xp_label_, {xp, "+%d XP"}},
        {renown_label_, {renown, "+%d Renown"}},
        {fatigue_label_, {fatigue, "+%d Fatigue"}}};
    for (const auto& [label, amount] : lines) {
        label->set_visible(amount.first > 0);
        if (amount.first > 0) label->set_text(eng::strf(amount.second, amount.first));
    }
    set_position(get_position() - eng::Vector2{0, VerticalLift});
    // run grows the carrier from this zero scale, so it must be set before the tween starts.
    scale_node_->set_scale({0, 0});
    run();
}

eng::Task<void> RewardPopup::run() {
    co_await eng::next_frame();
    co_await eng::next_frame();
    show();
    auto grow = create_tween();
    // Parallel, so the drift starts with the growth instead of after it.
    grow->set_parallel(true);
    // BACK with OUT overshoots full size a little before settling at 1.
    grow->tween_property(scale_node_, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{1, 1},
                         ScaleInTime)
        .set_trans(eng::TransitionType::BACK)
        .set_ease(eng::EaseType::OUT);
    // Rises 22 over 0.58 + 2.3 = 2.88 seconds, the same span as the wait below, so the motion
    // lasts until the shrink.
    grow->tween_property(scale_node_, &eng::Node2D::get_position, &eng::Node2D::set_position,
                         scale_node_->get_position() - eng::Vector2{0, DriftHeight}, ScaleInTime + HoldTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::OUT);
    co_await Glob::new_timer_timeout(*this, ScaleInTime + HoldTime);
    auto shrink = create_tween();
    shrink
        ->tween_property(scale_node_, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2{0, 0},
                         ScaleOutTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
    // The node must outlive its shrink, so it is freed only once the tween has ended.
    co_await shrink;
    queue_free();
}

}  // namespace quib
