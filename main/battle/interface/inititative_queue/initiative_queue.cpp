/*
 * Shows the units' turn order as a row of slots, soonest turn first and the dead at the end. Each
 * slot follows its unit's signals to update its speed bar, its death flag and its stagger scale.
 * The queue listens to the same units and re-sorts on speed changes, deaths and revivals, at most
 * once per SortCooldown. A new order moves slots_ and slides_ together, then each displaced slot
 * hops and slides to its place. The hop writes only y and the slide only x, so the two can run at
 * once.
 */
#include "main/battle/interface/inititative_queue/initiative_queue.h"

#include <algorithm>
#include <cmath>

#include "main/battle/interface/portrait/unit_portrait.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr double StaggeredScale = 0.65;
constexpr double PortraitHeight = 96.0;
constexpr double SpeedBarHeight = 12.0;

}  // namespace

InitiativeQueueSlot::InitiativeQueueSlot() {
    set_name("InitiativeQueueSlot");
    set_custom_minimum_size({InitiativeQueue::SlotWidth, PortraitHeight + SpeedBarHeight});
    // The portrait keeps its own square size; the slot shows it scaled to its width.
    auto* frame = create_child<eng::Control>();
    frame->set_custom_minimum_size({InitiativeQueue::SlotWidth, PortraitHeight});
    frame->set_mouse_filter(eng::MouseFilter::IGNORE);
    portrait_ = frame->create_child<UnitPortrait>();
    portrait_->set_name("Portrait");
    portrait_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // One factor for both axes keeps the portrait undistorted; a portrait 192 high would be drawn
    // at 0.5.
    const double fit = PortraitHeight / UnitPortrait::SizeLarge.y;
    portrait_->set_scale({fit, fit});
    speed_bar_ = create_child<NinePatchProgressBar>();
    speed_bar_->set_name("SpeedBar");
    speed_bar_->set_custom_minimum_size({InitiativeQueue::SlotWidth, SpeedBarHeight});
    speed_bar_->set_mouse_filter(eng::MouseFilter::IGNORE);
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

// A null unit, or one without info, leaves the slot unbound and with nothing connected.
void InitiativeQueueSlot::setup(UnitRoot* unit) {
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info) return;
    unit_ = eng::WeakRef<UnitRoot>(unit);
    info_ = eng::WeakRef<UnitInfo>(info);
    // The portrait's label counts the seconds to the unit's next turn.
    portrait_->set_unit(unit);
    portrait_->set_info_type(UnitPortrait::InfoType::COOLDOWN);
    speed_bar_->set_max(info->get_max_speed());
    speed_bar_->set_value(info->get_current_speed());
    speed_bar_->tint_progress = info->team == UnitTeam::FOE ? FoeColor : PartyColor;
    speed_bar_->queue_redraw();
    // The signals report only later changes, so a unit that is already dead has to be read here.
    is_dead = info->is_dead;
    info->current_speed_updated.connect(this, [this](double speed) { speed_bar_->set_value(speed); });
    info->staggered.connect(this, &InitiativeQueueSlot::on_staggered);
    info->unstaggered.connect(this, &InitiativeQueueSlot::on_unstaggered);
    info->died.connect(this, [this] { is_dead = true; });
    info->revived.connect(this, [this] { is_dead = false; });
}

double InitiativeQueueSlot::get_ticks_until_turn() const {
    const UnitInfo* info = info_.get();
    const double ratio = info ? info->get_speed_ratio() : 0.0;
    return std::max(speed_bar_->get_max() - speed_bar_->get_value(), 0.0) / std::max(ratio, 0.001);
}

void InitiativeQueueSlot::scale_to(double scale, double time, eng::TransitionType trans) {
    // Stagger and recovery share this tween, so the later one takes over from the current scale
    // instead of fighting the earlier one.
    if (scale_tween_) scale_tween_->kill();
    set_pivot_offset(get_size() * 0.5);
    scale_tween_ = create_tween();
    scale_tween_
        ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(scale, scale),
                         time)
        .set_trans(trans)
        .set_ease(eng::EaseType::OUT);
}

void InitiativeQueueSlot::on_staggered() { scale_to(StaggeredScale, 0.3, eng::TransitionType::CUBIC); }

// ELASTIC swings past full size before it settles, so recovery looks livelier than the plain
// shrink.
void InitiativeQueueSlot::on_unstaggered() { scale_to(1.0, 0.5, eng::TransitionType::ELASTIC); }

void InitiativeQueueSlot::jiggle(double intensity) {
    if (jiggle_tween_) jiggle_tween_->kill();
    if (glow_tween_) glow_tween_->kill();
    // A hop cut short can leave the slot above the row, so y goes back to 0 first. x is kept,
    // since a slide may be under way.
    set_position({get_position().x, 0.0});
    jiggle_tween_ = create_tween();
    auto get_y = [this] { return get_position().y; };
    // Reads x afresh at every step, so the hop does not undo a slide running beside it.
    auto set_y = [this](const double& y) { set_position({get_position().x, y}); };
    jiggle_tween_->tween_property<double>(this, get_y, set_y, -5.0 * intensity, 0.15)
        .set_trans(eng::TransitionType::ELASTIC)
        .set_ease(eng::EaseType::OUT);
    jiggle_tween_->tween_property<double>(this, get_y, set_y, 0.0, 0.25)
        .set_trans(eng::TransitionType::ELASTIC)
        .set_ease(eng::EaseType::OUT);
    // Channels above 1 brighten the slot beyond its normal colours. Intensity 1 gives 1.35, 1.35,
    // 1.2, a slightly yellow glow.
    const eng::Color bright(1 + 0.35 * intensity, 1 + 0.35 * intensity, 1 + 0.2 * intensity, 1);
    // The glow runs beside the hop on its own timeline.
    glow_tween_ = create_tween();
    glow_tween_
        ->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, bright, 0.1)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    glow_tween_
        ->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color(1, 1, 1, 1), 0.3)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
}

InitiativeQueue::InitiativeQueue() {
    set_name("InitiativeQueue");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    holder_ = create_child<eng::Control>();
    holder_->set_name("SlotsHolder");
    holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Both side anchors sit at the middle, so setup can centre the row with equal offsets to the
    // left and right.
    holder_->set_anchor(eng::Side::LEFT, 0.5);
    holder_->set_anchor(eng::Side::RIGHT, 0.5);
    set_process(true);
}

// Slots stand SlotWidth plus SlotSpacing apart until the row would pass MaxWidth, then close up
// and may overlap. If the width were 80, the spacing 10 and the maximum 800, 12 slots would get
// 720 / 11, about 65, instead of 90. The early return also keeps count - 1 from being 0 in the
// division.
double InitiativeQueue::slot_step(int count) {
    const double step = SlotWidth + SlotSpacing;
    if (count < 2) return step;
    return std::min(step, (MaxWidth - SlotWidth) / (count - 1));
}

void InitiativeQueue::setup(const std::vector<UnitRoot*>& units) {
    std::vector<UnitRoot*> shown;
    for (UnitRoot* unit : units) {
        if (unit && unit->get_unit_info()) shown.push_back(unit);
    }
    const double step = slot_step(static_cast<int>(shown.size()));
    const double total = static_cast<double>(shown.size() - 1) * step + (shown.empty() ? 0.0 : SlotWidth);
    // Half the row goes to each side of the centre: a total of 260 gives -130 and 130.
    holder_->set_offset(eng::Side::LEFT, -total / 2);
    holder_->set_offset(eng::Side::RIGHT, total / 2);
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        auto* slot = holder_->create_child<InitiativeQueueSlot>();
        slot->set_position({i * step, 0.0});
        slot->set_size(slot->get_combined_minimum_size());
        // Earlier slots lie over later ones where they overlap: four slots get 4, 3, 2, 1.
        slot->set_z_index(n - i);
        slot->setup(shown[i]);
        slots_.push_back(slot);
        // An empty entry keeps slides_ at the same length as slots_; index i in both belongs to
        // the same slot.
        slides_.emplace_back();
        // After the slot's own handlers, so a sort sees this event's bar value and death.
        UnitInfo* info = shown[i]->get_unit_info();
        info->current_speed_updated.connect(this, [this](double) { request_sort(); });
        info->died.connect(this, &InitiativeQueue::request_sort);
        info->revived.connect(this, &InitiativeQueue::request_sort);
    }
}

void InitiativeQueue::_process(double delta) {
    if (cooldown_ > 0.0) cooldown_ -= delta;
}

// A request during the cooldown is dropped, not stored; the order catches up at the first signal
// after it.
void InitiativeQueue::request_sort() {
    if (cooldown_ > 0.0) return;
    cooldown_ = SortCooldown;
    // Each slot's wait is worked out once, not at every comparison.
    struct Keyed {
        bool dead;
        double ticks;
        InitiativeQueueSlot* slot;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(slots_.size());
    for (InitiativeQueueSlot* slot : slots_)
        keyed.push_back({slot->is_dead, slot->get_ticks_until_turn(), slot});
    // The living come before the dead, and each group runs from the shortest wait to the longest.
    // The stable sort leaves equal waits in their present order, so tied slots do not keep
    // swapping places.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.dead != b.dead) return !a.dead;
        return a.ticks < b.ticks;
    });
    std::vector<InitiativeQueueSlot*> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.slot);
    // Most of the work ends here when the order holds, without restarting hops or slides.
    if (order == slots_) return;
    // Each running slide moves along with its slot. If the slot at index 3 comes first, slides_[3]
    // becomes slides[0], so the kill below stops that slot's own slide and not another's. The
    // lookup has to use the old slots_, so it comes before the two moves.
    std::vector<std::shared_ptr<eng::Tween>> slides(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        auto old = std::find(slots_.begin(), slots_.end(), order[k]);
        slides[k] = std::move(slides_[static_cast<size_t>(old - slots_.begin())]);
    }
    slots_ = std::move(order);
    slides_ = std::move(slides);
    const int n = static_cast<int>(slots_.size());
    for (int i = 0; i < n; ++i) {
        InitiativeQueueSlot* slot = slots_[static_cast<size_t>(i)];
        slot->set_z_index(n - i);
        const double target = i * slot_step(n);
        if (std::abs(slot->get_position().x - target) < 1.0) continue;
        slot->jiggle();
        std::shared_ptr<eng::Tween>& slide = slides_[static_cast<size_t>(i)];
        // An earlier slide would go on pulling the slot towards its former place.
        if (slide) slide->kill();
        slide = slot->create_tween();
        slide
            ->tween_property<double>(
                slot, [slot] { return slot->get_position().x; },
                [slot](const double& x) {
                    slot->set_position({x, slot->get_position().y});
                },
                target, SlideDuration)
            .set_trans(eng::TransitionType::CUBIC)
            .set_ease(eng::EaseType::OUT);
    }
}

}  // namespace quib
