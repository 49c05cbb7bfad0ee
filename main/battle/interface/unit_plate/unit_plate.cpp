/*
 * Builds a unit's card and keeps it in step with signals from the unit's info and skill deck. The
 * constructor makes the fixed child tree, and _ready, which needs both unit references set
 * beforehand, fills in the values and connects the signals. From then on changes arrive in three
 * streams: numbers glide the bars, effect keys move holders between a shown and a spare list, and
 * hand changes rebuild icons_. The frame pass then tints those icons and lets finished ones fall.
 * Tweens are kept in members so that a newer change can stop the one before it.
 */
#include "main/battle/interface/unit_plate/unit_plate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "main/battle/interface/portrait/unit_portrait.h"
#include "main/battle/interface/unit_plate/effect_holder.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// Minimum width shared by the bar rows and the effects frame, so that they line up in the column.
constexpr double BarsWidth = 180.0;
constexpr double PortraitSize = 64.0;
// How far a unit may stand outside the screen and still pull its plate towards it.
constexpr double PulseScreenSlack = 200.0;
constexpr eng::Color HealthTint{0.78, 0.2, 0.2, 1.0};
constexpr eng::Color StaggerTint{0.95, 0.78, 0.25, 1.0};
constexpr eng::Color OvercastTint{0.62, 0.35, 0.95, 1.0};
constexpr eng::Color PartySpeedTint{0.0, 0.438884, 0.201992, 1.0};
constexpr eng::Color FoeSpeedTint{0.8, 0.28, 0.18, 1.0};

// The tint is assigned straight to the field, without the redraw request that set_bar_tint adds
// for a bar already in use.
NinePatchProgressBar* make_bar(eng::Control* parent, const char* name, double height, eng::Color tint) {
    auto* bar = parent->create_child<NinePatchProgressBar>();
    bar->set_name(name);
    bar->set_custom_minimum_size({BarsWidth, height});
    bar->set_mouse_filter(eng::MouseFilter::IGNORE);
    bar->tint_progress = tint;
    return bar;
}

// tint_progress is a plain field, so writing it alone would not ask for a repaint; colour changes
// after construction go through here.
void set_bar_tint(NinePatchProgressBar* bar, eng::Color tint) {
    bar->tint_progress = tint;
    bar->queue_redraw();
}

// Moves and scales an icon together. Both tweeners need the same delay, or a staggered icon would
// start to grow before it starts to move. The tween is returned so the caller can chain a callback
// to it or store it for killing later.
std::shared_ptr<eng::Tween> move_icon(FramedSkill* icon, eng::Vector2 position, eng::Vector2 scale,
                                      double time, eng::TransitionType trans, eng::EaseType ease,
                                      double delay = 0.0) {
    std::shared_ptr<eng::Tween> tween = icon->create_tween();
    // Without this the scaling would wait until the move had ended.
    tween->set_parallel(true);
    tween->tween_property(icon, &eng::Control::get_position, &eng::Control::set_position, position, time)
        .set_trans(trans)
        .set_ease(ease)
        .set_delay(delay);
    tween->tween_property(icon, &eng::Control::get_scale, &eng::Control::set_scale, scale, time)
        .set_trans(trans)
        .set_ease(ease)
        .set_delay(delay);
    return tween;
}

}  // namespace

// The time grows with the share of the bar that is crossed: a change of 50 on a bar of 100 takes
// 0.12 + 0.5 * 0.23 = 0.235 seconds. A maximum below 1 counts as 1, which avoids dividing by zero,
// and the clamp holds a jump larger than the whole bar to 0.35.
double UnitPlate::bar_tween_time(double delta, double max_value) {
    const double t =
        BarTweenMinTime + std::abs(delta) / std::max(max_value, 1.0) * (BarTweenMaxTime - BarTweenMinTime);
    return std::clamp(t, BarTweenMinTime, BarTweenMaxTime);
}

// Child order is layout order in this row: skill corner, portrait, bars. Nothing here may depend
// on the unit, whose references are set only after construction.
UnitPlate::UnitPlate() {
    set_name("UnitPlate");
    add_theme_constant_override("separation", 6);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    // The skill icons are placed by hand; the holder stays an empty corner at the plate's origin.
    skill_holder_ = create_child<eng::Control>();
    skill_holder_->set_name("SkillHolder");
    skill_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);

    portrait_container_ = create_child<eng::Control>();
    portrait_container_->set_name("PortraitContainer");
    portrait_container_->set_custom_minimum_size({PortraitSize, PortraitSize});
    portrait_container_->set_mouse_filter(eng::MouseFilter::IGNORE);
    portrait_ = portrait_container_->create_child<UnitPortrait>();
    portrait_->set_name("Portrait");
    portrait_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // The portrait keeps its own square size, shown scaled to the container.
    const double fit = PortraitSize / UnitPortrait::SizeLarge.y;
    // One factor, taken from the height, serves both axes.
    portrait_->set_scale({fit, fit});

    bars_column_ = create_child<eng::VBoxContainer>();
    bars_column_->set_name("BarsColumn");
    bars_column_->add_theme_constant_override("separation", 2);
    bars_column_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // A plain control rather than a box, so the bar and its label can both fill it and overlap;
    // the label is added second and is drawn over the bar.
    auto* hp_row = bars_column_->create_child<eng::Control>();
    hp_row->set_custom_minimum_size({BarsWidth, 18});
    hp_row->set_mouse_filter(eng::MouseFilter::IGNORE);
    hp_bar_ = make_bar(hp_row, "HpBar", 18, HealthTint);
    hp_bar_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    hp_label_ = hp_row->create_child<QuibTextLabel>();
    hp_label_->set_name("HPLabel");
    hp_label_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    hp_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    stag_bar_ = make_bar(bars_column_, "StagBar", 8, StaggerTint);
    // The speed bar sits in a holder of its own, and set_component_visible hides that holder
    // rather than the bar.
    spd_holder_ = bars_column_->create_child<eng::Control>();
    spd_holder_->set_custom_minimum_size({BarsWidth, 8});
    spd_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    spd_bar_ = make_bar(spd_holder_, "SpdBar", 8, PartySpeedTint);
    spd_bar_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    overcast_bar_ = make_bar(bars_column_, "OvercastBar", 6, OvercastTint);
    effects_frame_ = bars_column_->create_child<NinePatchPanel>();
    // The fixed minimum height keeps the frame's room in the column even while the unit has no
    // effects.
    effects_frame_->set_custom_minimum_size({BarsWidth, 28});
    effects_frame_->set_mouse_filter(eng::MouseFilter::IGNORE);
    effects_holder_ = effects_frame_->create_child<eng::HBoxContainer>();
    effects_holder_->set_name("EffectsHolder");
    effects_holder_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT, eng::PresetResize::MINSIZE,
                                                    2);
    effects_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Added after the holder, so it lies over the icons and takes clicks across the whole frame.
    // Its zero alpha keeps it unseen; hiding it instead would stop the clicks.
    effects_click_button_ = effects_frame_->create_child<NinePatchButton>();
    effects_click_button_->set_name("EffectsClickButton");
    effects_click_button_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    effects_click_button_->set_modulate({1, 1, 1, 0});
    effects_click_button_->hide_look();
}

UnitPlate::~UnitPlate() = default;

// Without a live unit and info it returns before connecting anything, so such a plate keeps its
// empty bars. Maxima are set before values because a glide's length is worked out from the bar's
// maximum.
void UnitPlate::_ready() {
    // The resting colour must be read before a stagger pulse changes the bar's tint. The pulse
    // colour is the same with less green: 0.78 becomes 0.48, which shifts yellow towards orange.
    stag_rest_ = stag_bar_->tint_progress;
    stag_pulse_ = stag_rest_;
    stag_pulse_.g -= 0.3;
    UnitRoot* unit = unit_root.get();
    UnitInfo* info = unit_info.get();
    if (!unit || !info) return;
    portrait_->set_unit(unit);

    hp_bar_->set_max(info->get_max_health());
    // Called directly so that the label gets its text as well; the other bars have no label and
    // take their values at once, without a glide.
    on_health(info->get_current_health());
    stag_bar_->set_max(info->get_max_stagger());
    stag_bar_->set_value(info->get_current_stagger());
    spd_bar_->set_max(info->get_max_speed());
    spd_bar_->set_value(info->get_current_speed());
    set_bar_tint(spd_bar_, info->team == UnitTeam::FOE ? FoeSpeedTint : PartySpeedTint);
    overcast_bar_->set_max(info->get_max_overcast());
    overcast_bar_->set_value(info->get_current_overcast());
    overcast_bar_->set_visible(info->get_current_overcast() > 0.0);

    info->current_health_updated.connect(this, &UnitPlate::on_health);
    info->current_stagger_updated.connect(this, &UnitPlate::on_stagger);
    // Speed needs nothing beyond the glide, so it goes straight to update_bar. The other values
    // have handlers with further work to do.
    info->current_speed_updated.connect(this,
                                        [this](double speed) { update_bar(spd_bar_, spd_tween_, speed); });
    info->current_overcast_updated.connect(this, &UnitPlate::on_overcast);
    info->max_overcast_updated.connect(this, &UnitPlate::on_max_overcast);
    info->effect_added.connect(this, &UnitPlate::effect_added);
    info->effect_removed.connect(this, &UnitPlate::effect_removed);
    info->died.connect(this, &UnitPlate::on_died);
    info->revived.connect(this, &UnitPlate::on_revived);
    info->turn_entered.connect(this, [this] { pulse(PulseMagnitude); });
    // Clicking the effects opens the inspect popup, which pauses the battle.
    effects_click_button_->pressed.connect(this, [this] {
        // The weak reference is read again at each click, since the unit may be gone by then.
        if (UnitRoot* shown = unit_root.get()) UiGlob::get().show_unit_inspect(*shown);
    });
    if (SkillDeck* deck = unit->get_skill_deck()) {
        deck->skills_drawn.connect(this, &UnitPlate::on_skills_drawn);
        deck->before_hand_discarded.connect(this, &UnitPlate::on_before_hand_discarded);
    }

    // Foe plates show the portrait on the right, party plates on the left.
    if (info->team == UnitTeam::FOE) move_child(portrait_container_, get_child_count() - 1);
    // Effects the unit already had before the signal was connected get their holders here.
    for (const auto& entry : info->unit_effects_dict) effect_added(entry.first);
    // A unit already dead sends no new died signal to this plate, so the alpha that on_died fades
    // to is set directly.
    if (info->is_dead) set_modulate({1, 1, 1, 0.3});
    set_process(true);
}

// Sends a bar to a new value by one of three ways: set it at once, redirect the running glide, or
// start a new tween. The distance is measured from what the bar shows now, not from its last
// target.
void UnitPlate::update_bar(NinePatchProgressBar* bar, BarTween& tween, double value) {
    const double delta = value - bar->get_value();
    if (std::abs(delta) <= 0.01) {
        // A glide may be passing the new value on its way to an older target. Left alive, it would
        // carry the bar on past the value set here.
        if (tween.tween) tween.tween->kill();
        tween = {};
        bar->set_value(value);
        return;
    }
    // Uses the remaining distance, so a redirected glide gets a length that fits its new journey.
    const double time = bar_tween_time(delta, bar->get_max());
    // Speed ticks move the bars nearly every frame: the running glide starts over towards the new value.
    if (tween.tween && tween.glide && tween.tween->restart()) {
        tween.glide->retarget(value, time);
        return;
    }
    if (tween.tween) tween.tween->kill();
    // The tween and the tweener pointer are replaced together, because the pointer refers to an
    // object the tween owns.
    tween.tween = bar->create_tween();
    tween.glide =
        &tween.tween->tween_property(bar, &eng::Range::get_value, &eng::Range::set_value, value, time)
             .set_trans(eng::TransitionType::QUAD)
             .set_ease(eng::EaseType::OUT);
}

// The label shows the new number at once while the bar is still gliding. If the info is gone the
// maximum is printed as 0.
void UnitPlate::on_health(int health) {
    update_bar(hp_bar_, hp_tween_, health);
    const UnitInfo* info = unit_info.get();
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d", health, info ? info->get_max_health() : 0);
    hp_label_->set_text(text);
}

// Besides moving the bar, this runs the colour pulse. Each update during a stagger starts the
// pulse again from the resting colour; the first update after it ends the pulse.
void UnitPlate::on_stagger(double stagger) {
    update_bar(stag_bar_, stag_tween_, stagger);
    const UnitInfo* info = unit_info.get();
    auto get = [this] { return stag_bar_->tint_progress; };
    auto set = [this](const eng::Color& c) { set_bar_tint(stag_bar_, c); };
    if (info && info->is_staggered) {
        if (stag_color_tween_) stag_color_tween_->kill();
        set_bar_tint(stag_bar_, stag_rest_);
        stag_color_tween_ = stag_bar_->create_tween();
        stag_color_tween_->set_loops(0);
        // The two legs go from rest to pulse and back, so one round ends in the colour the next
        // begins with and the loop shows no jump.
        stag_color_tween_->tween_property<eng::Color>(stag_bar_, get, set, stag_pulse_, StagPulseTime)
            .set_trans(eng::TransitionType::QUAD)
            .set_ease(eng::EaseType::IN_OUT);
        stag_color_tween_->tween_property<eng::Color>(stag_bar_, get, set, stag_rest_, StagPulseTime)
            .set_trans(eng::TransitionType::QUAD)
            .set_ease(eng::EaseType::IN_OUT);
    } else if (stag_color_tween_) {
        stag_color_tween_->kill();
        // With the pointer cleared, later updates outside a stagger skip this branch, so the fade
        // back is started once for each pulse.
        stag_color_tween_.reset();
        std::shared_ptr<eng::Tween> back = stag_bar_->create_tween();
        // Starts from whatever tint the pulse had reached when it was killed.
        back->tween_property<eng::Color>(stag_bar_, get, set, stag_rest_, StagPulseTime);
    }
}

// At zero the bar is hidden straight away, without waiting for its glide to reach the end.
void UnitPlate::on_overcast(double overcast) {
    update_bar(overcast_bar_, overcast_tween_, overcast);
    overcast_bar_->set_visible(overcast > 0.0);
}

// Changes only the scale of the bar; a new value comes through on_overcast.
void UnitPlate::on_max_overcast(double max_overcast) { overcast_bar_->set_max(max_overcast); }

// Killing the earlier fade matters when a unit is revived while still fading out: two tweens would
// otherwise write the same alpha. The new fade carries on from the present alpha.
void UnitPlate::fade_to(double alpha) {
    if (fade_tween_) fade_tween_->kill();
    fade_tween_ = create_tween();
    fade_tween_
        ->tween_property<double>(
            this, [this] { return get_modulate().a; },
            [this](const double& a) {
                // The colour is read back on each step so that only alpha changes and any other
                // tint on the plate survives.
                eng::Color c = get_modulate();
                c.a = a;
                set_modulate(c);
            },
            alpha, 0.4)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
}

void UnitPlate::on_died() { fade_to(0.3); }

void UnitPlate::on_revived() { fade_to(1.0); }

// Lurches towards the unit and springs back. Only pulse_offset is written, never the plate's
// position, so whoever places the plate has to add it. Dead units and units too far off screen
// cause no pulse.
void UnitPlate::pulse(double magnitude) {
    const UnitInfo* info = unit_info.get();
    const UnitRoot* unit = unit_root.get();
    if (!info || !unit || info->is_dead) return;
    // The unit stands in world space, so the canvas transform is needed before it can be compared
    // with the view.
    const eng::Vector2 screen = eng::Input::get().get_canvas_transform().xform(unit->get_global_position());
    const eng::Gui* gui = eng::Gui::find(get_tree());
    const eng::Vector2 view = gui ? gui->get_viewport_size() : eng::Vector2(1408, 792);
    // With a view 1408 wide, a unit between x = -200 and x = 1608 still passes.
    if (screen.x < -PulseScreenSlack || screen.y < -PulseScreenSlack ||
        screen.x > view.x + PulseScreenSlack || screen.y > view.y + PulseScreenSlack) {
        return;
    }
    const eng::Vector2 to_unit = screen - (get_position() + get_size() * 0.5);
    const double distance = to_unit.length();
    // Guards the division by distance below, for a unit standing right at the plate's centre.
    if (distance < 0.01) return;
    // Near units get a shorter lurch, so the plate does not overshoot them: at distance 50 it is
    // 30, while from 70 onwards the usual magnitude of 42 applies in full.
    const double length = std::min(magnitude, distance * PulseMaxOffsetRatio);
    if (pulse_tween_) pulse_tween_->kill();
    pulse_tween_ = create_tween();
    auto get = [this] { return pulse_offset; };
    auto set = [this](const eng::Vector2& v) { pulse_offset = v; };
    pulse_tween_->tween_property<eng::Vector2>(this, get, set, to_unit / distance * length, PulseLurchTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::OUT);
    pulse_tween_->tween_property<eng::Vector2>(this, get, set, eng::Vector2(), PulseReturnTime)
        .set_trans(eng::TransitionType::ELASTIC)
        .set_ease(eng::EaseType::OUT);
}

// HP hides the whole row, so the label goes with the bar. Overcast has no entry here because
// on_overcast decides its visibility from the value.
void UnitPlate::set_component_visible(Component component, bool visible_) {
    switch (component) {
        case Component::HP: static_cast<eng::Control*>(hp_bar_->get_parent())->set_visible(visible_); break;
        case Component::STAGGER: stag_bar_->set_visible(visible_); break;
        case Component::SPEED: spd_holder_->set_visible(visible_); break;
        case Component::EFFECTS: effects_frame_->set_visible(visible_); break;
        case Component::SKILLS: skill_holder_->set_visible(visible_); break;
        case Component::PORTRAIT: portrait_container_->set_visible(visible_); break;
    }
}

// Gives the effect a holder at the end of the row, a spare one for the same key if there is one. A
// key is expected once at a time, as effect_removed takes only the first match. Effects that
// cannot stack leave `stacks` null, and so get no count label.
void UnitPlate::effect_added(const std::string& effect_unique_key) {
    std::shared_ptr<Effect> stacks;
    if (const UnitInfo* info = unit_info.get()) {
        const UnitEffect* unit_effect = info->get_unit_effect(effect_unique_key);
        if (unit_effect && unit_effect->current_effect && unit_effect->current_effect->can_stack) {
            stacks = unit_effect->current_effect;
        }
    }
    EffectHolder* holder = nullptr;
    // Effects come and go all battle: one shown before comes back in its old holder.
    auto spare = std::find_if(spare_holders_.begin(), spare_holders_.end(),
                              [&](const auto& entry) { return entry.first == effect_unique_key; });
    if (spare != spare_holders_.end()) {
        holder = spare->second;
        // A holder belongs to either the spare list or the shown list, never both; otherwise
        // trimming the spares could free one that is on display.
        spare_holders_.erase(spare);
        holder->follow_stacks(std::move(stacks));
        // Undoes the DISABLED mode set on removal; without it the returning icon would stay
        // frozen.
        holder->set_process_mode(eng::Node::ProcessMode::INHERIT);
        holder->replay_icon();
        // The old holder still sits at its former place among the children. Moving it last keeps
        // the row in the order of holders_.
        effects_holder_->move_child(holder, effects_holder_->get_child_count() - 1);
        holder->show();
    } else {
        auto owned = std::make_unique<EffectHolder>();
        // These fields have to be filled before add_child, since the holder expects them set when
        // it enters the tree.
        owned->icon = EffectGlob::get_icon_inst_from_key(effect_unique_key);
        owned->wiki_key = EffectGlob::get_wiki_key_from_unique_key(effect_unique_key);
        owned->stack_effect = std::move(stacks);
        holder = static_cast<EffectHolder*>(effects_holder_->add_child(std::move(owned)));
    }
    // The list keeps a bare pointer; the node itself is owned by the row.
    holders_.emplace_back(effect_unique_key, holder);
    if (chip_) effects_holder_->move_child(chip_, effects_holder_->get_child_count() - 1);
    refresh_effects();
}

// Puts the holder aside instead of freeing it. An unknown key is reported by the check and
// otherwise ignored.
void UnitPlate::effect_removed(const std::string& effect_unique_key) {
    auto it = std::find_if(holders_.begin(), holders_.end(),
                           [&](const auto& entry) { return entry.first == effect_unique_key; });
    ENG_DEV_CHECK(it != holders_.end(), "UnitPlate: no effect holder for " + effect_unique_key);
    if (it == holders_.end()) return;
    // Hidden it leaves the row at once, so the refresh below counts without it; its icon rests.
    EffectHolder* holder = it->second;
    holder->hide();
    holder->set_process_mode(eng::Node::ProcessMode::DISABLED);
    // Lets go of the old effect; a return of the same key supplies its new instance in
    // effect_added.
    holder->follow_stacks(nullptr);
    if (spare_holders_.size() >= SpareEffectsMax) {
        // The list is filled at the back, so the front is the holder that has been spare longest.
        // Its entry is erased along with it, so no pointer to a freed node remains.
        spare_holders_.front().second->queue_free();
        spare_holders_.erase(spare_holders_.begin());
    }
    // Must come before the erase below, which would invalidate the key read through `it`.
    spare_holders_.emplace_back(it->first, holder);
    holders_.erase(it);
    refresh_effects();
}

// Up to four effects are shown as they are. Beyond that the chip takes the fourth place: six
// effects give three icons and "+3", five give three and "+2". Holders hidden for lack of room
// stay in holders_ and reappear once there is space.
void UnitPlate::refresh_effects() {
    const int count = static_cast<int>(holders_.size());
    if (count <= MaxVisibleEffects) {
        for (auto& entry : holders_) entry.second->show();
        if (chip_) chip_->hide();
        return;
    }
    // Made at the first overflow and reused afterwards, so it stays null on a plate that never had
    // too many effects.
    if (!chip_) chip_ = effects_holder_->create_child<EffectOverflowChip>();
    for (int i = 0; i < count; ++i) {
        holders_[static_cast<size_t>(i)].second->set_visible(i < MaxVisibleEffects - 1);
    }
    chip_->count_label()->set_text("+" + std::to_string(count - (MaxVisibleEffects - 1)));
    chip_->show();
    effects_holder_->move_child(chip_, effects_holder_->get_child_count() - 1);
}

// Matches by address, not by name, so two copies of one skill have separate entries. The result
// points into icons_ and is valid only until that vector changes.
const UnitPlate::ShownIcon* UnitPlate::shown_entry(const Skill* skill) const {
    for (const ShownIcon& entry : icons_) {
        if (entry.skill == skill) return &entry;
    }
    return nullptr;
}

FramedSkill* UnitPlate::skill_icon(const Skill* skill) const {
    const ShownIcon* entry = shown_entry(skill);
    return entry ? entry->icon : nullptr;
}

bool UnitPlate::is_waiting(const Skill* skill) const {
    const ShownIcon* entry = shown_entry(skill);
    return entry && entry->waiting;
}

// Half the plate's height: the line from which new icons rise and to which they fall.
double UnitPlate::rest_row_y() const { return get_size().y * 0.5; }

// Centre line of the raised icons. With the column's top at 0 it is -8 - 56 * 0.52 = -37.12. The
// job scale is used for the whole row, so the smaller base icons share the same centre.
double UnitPlate::popped_row_y() const {
    return bars_column_->get_position().y - SkillMarginBottom - SkillPivot.y * JobSkillScale.y;
}

// Stops hand movements before new ones begin, so that two tweens never pull at one icon. Icons
// falling away for good are not in this list and finish undisturbed.
void UnitPlate::kill_hand_tweens() {
    for (auto& tween : hand_tweens_) {
        if (tween) tween->kill();
    }
    hand_tweens_.clear();
}

// Turns the deck's hand into a centred row of icons. Icons for skills no longer held are retired
// first, which frees them for use by the new skills; those still held slide to their new places,
// and the rest pop up from the resting line.
void UnitPlate::on_skills_drawn() {
    UnitRoot* unit = unit_root.get();
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    if (!deck) return;
    kill_hand_tweens();
    std::erase_if(icons_, [&](const ShownIcon& entry) {
        if (std::find(deck->hand.begin(), deck->hand.end(), entry.skill) != deck->hand.end()) return false;
        retire_icon(*entry.icon);
        return true;
    });

    // The base group lists its skills in reverse hand order; job and extra base skills follow in order.
    std::vector<Skill*> order;
    std::vector<Skill*> other;
    for (Skill* skill : deck->hand) {
        // Inserting at the front reverses the base group. With base_hand_size 2, a hand of base A,
        // base B, job J, base C becomes B, A, J, C: the third base skill no longer fits the group
        // and is placed and scaled like a job skill.
        if (skill->is_base_skill() && static_cast<int>(order.size()) < deck->base_hand_size) {
            order.insert(order.begin(), skill);
        } else {
            other.push_back(skill);
        }
    }
    const size_t b = order.size();
    const size_t j = other.size();
    // An empty hand has had its icons retired above, so icons_ is already empty here.
    if (b + j == 0) return;
    order.insert(order.end(), other.begin(), other.end());
    const bool both = b > 0 && j > 0;
    const double gap = both ? SkillGroupGap : 0.0;
    // Distance between the first and last icon centres. Three base and two job skills give 2 * 54
    // + (54 + 28) + 66 = 256. The counts are unsigned, so the zero checks stop b - 1 and j - 1
    // from wrapping round.
    const double span = static_cast<double>(b > 0 ? b - 1 : 0) * SkillSpacing +
                        (both ? SkillSpacing + gap : 0.0) +
                        static_cast<double>(j > 0 ? j - 1 : 0) * JobSkillSpacing;
    // Plate coordinates, turned into the holder's.
    const eng::Vector2 holder_at = skill_holder_->get_position();
    // Centres the row over the bars. A span of 256 over a column 180 wide starts 38 to the left of
    // it.
    const double first = bars_column_->get_position().x + (bars_column_->get_size().x - span) / 2.0;
    const double rest_y = rest_row_y() - holder_at.y;
    const double popped_y = popped_row_y() - holder_at.y;

    std::vector<ShownIcon> shown;
    for (size_t i = 0; i < order.size(); ++i) {
        Skill* skill = order[i];
        const double along = i < b ? static_cast<double>(i) * SkillSpacing
                                   : static_cast<double>(b) * SkillSpacing + gap +
                                         static_cast<double>(i - b) * JobSkillSpacing;
        const double centre_x = first + along - holder_at.x;
        // Base skills are never treated as cooling down, whatever their counter says.
        const bool on_cooldown = !skill->is_base_skill() && skill->cooldown_current > 0.0;
        const bool priority = skill == deck->priority_skill && !on_cooldown;
        const eng::Vector2 scale = priority ? PriorityScale : (i < b ? BaseSkillScale : JobSkillScale);
        // Positions refer to the icon's corner, so the pivot is subtracted to put the pivot point
        // on the centre line.
        const eng::Vector2 popped = eng::Vector2(centre_x, popped_y) - SkillPivot;
        // Looks in the old icons_, which is why the new list is built separately and swapped in
        // only at the end.
        if (const ShownIcon* kept = shown_entry(skill)) {
            // A discard may already have let this icon fall and hidden it.
            kept->icon->show();
            hand_tweens_.push_back(move_icon(kept->icon, popped, scale, SkillPopTime * 0.5,
                                             eng::TransitionType::CUBIC, eng::EaseType::OUT));
            // Copied whole, so the tint and cooldown state carry over and the frame pass does not
            // repeat work.
            shown.push_back(*kept);
            if (on_cooldown) shown.back().waiting = true;
            continue;
        }
        FramedSkill* icon = icon_for(*skill);
        // A skill without a definition is skipped but still uses up its slot, since positions are
        // counted by index in `order`.
        if (!icon) continue;
        icon->set_position(eng::Vector2(centre_x, rest_y) - SkillPivot);
        icon->set_scale({0, 0});
        // Tinted now so the icon does not start in the wrong colour; the frame pass applies its
        // own tint once more because the new entry starts as UNSET.
        if (on_cooldown) icon->alter_color(CooldownTint);
        if (priority) {
            icon->alter_color(PriorityTint);
            icon->set_z_index(1);
        }
        // Each icon starts 0.06 seconds after its neighbour, so the third begins at 0.12.
        hand_tweens_.push_back(move_icon(icon, popped, scale, SkillPopTime, eng::TransitionType::BACK,
                                         eng::EaseType::OUT, 0.06 * static_cast<double>(i)));
        shown.push_back({skill, icon, on_cooldown});
    }
    icons_ = std::move(shown);
}

// The icon holds a Skill object of its own, so sameness is judged by library and name rather than
// by address. A spare that showed another skill is given a fresh copy of the right one.
FramedSkill* UnitPlate::icon_for(const Skill& skill) {
    const auto same_skill = [&skill](const FramedSkill& spare) {
        const Skill* shown = spare.get_skill();
        return shown && shown->library_id == skill.library_id && shown->skill_name == skill.skill_name;
    };
    if (FramedSkill* spare = spare_icons_.take(skill_holder_, same_skill)) {
        if (!same_skill(*spare)) {
            std::unique_ptr<Skill> own = SkillGlob::get().get_skill(skill.library_id, skill.skill_name);
            if (!own) {
                // Goes back to the spares, or the icon would be lost to later draws.
                spare_icons_.keep(*spare);
                return nullptr;
            }
            spare->update_skill(std::move(own));
        }
        // As a new icon would be: untinted, below the next cast, last drawn, cooldown unshown.
        spare->alter_color({1, 1, 1, 1});
        spare->set_z_index(0);
        spare->update_cooldown(0.0, 0.0);
        skill_holder_->move_child(spare, skill_holder_->get_child_count() - 1);
        spare->show();
        return spare;
    }
    std::unique_ptr<FramedSkill> owned =
        SkillGlob::get().get_framed_skill(skill.library_id, skill.skill_name);
    if (!owned) return nullptr;
    owned->disable_pressable();
    owned->should_show_cooldown = true;
    auto* icon = static_cast<FramedSkill*>(skill_holder_->add_child(std::move(owned)));
    // Anchored to the corner so that set_position alone decides where it stands; the pivot makes
    // it grow and shrink about its centre.
    icon->set_anchors_and_offsets_preset(eng::LayoutPreset::TOP_LEFT);
    icon->set_size(FramedSkill::IconSize);
    icon->set_pivot_offset(SkillPivot);
    return icon;
}

// Callers must also drop the icon's entry from icons_, or a spare handed out for another skill
// would still be listed under the old one.
void UnitPlate::retire_icon(FramedSkill& icon) {
    icon.hide();
    spare_icons_.keep(icon);
}

// Sinks straight down to the resting line while shrinking to nothing. `retire_after` is for icons
// already out of icons_; the others keep their entry and are settled by the next draw.
void UnitPlate::fall_away(FramedSkill* icon, double delay, bool retire_after) {
    const double centre_x = icon->get_position().x + SkillPivot.x;
    const double rest_y = rest_row_y() - skill_holder_->get_position().y;
    std::shared_ptr<eng::Tween> tween =
        move_icon(icon, eng::Vector2(centre_x, rest_y) - SkillPivot, {0, 0}, SkillFallTime,
                  eng::TransitionType::CUBIC, eng::EaseType::IN, delay);
    if (retire_after) {
        // This tween is deliberately left out of hand_tweens_: killing it would also drop the
        // callback, and the icon would never reach the spares.
        tween->chain().tween_callback([this, icon] { retire_icon(*icon); }, icon);
    } else {
        // Shrunk to nothing it covers no pixel, yet would still be drawn until the next hand.
        tween->chain().tween_callback([icon] { icon->hide(); }, icon);
        hand_tweens_.push_back(tween);
    }
}

// Runs while the old hand is still shown. Job skills on cooldown stay up, and the frame pass lets
// them fall later. The rest drop 0.04 seconds apart; k counts only those that fall, so skipped
// icons leave no pause.
void UnitPlate::on_before_hand_discarded() {
    kill_hand_tweens();
    int k = 0;
    for (const ShownIcon& entry : icons_) {
        const Skill* skill = entry.skill;
        if (!skill->is_base_skill() && skill->cooldown_current != 0.0) continue;
        fall_away(entry.icon, 0.04 * k, false);
        ++k;
    }
}

// Reads cooldowns and the priority skill afresh each frame, so casts and priority changes show
// without a signal of their own.
void UnitPlate::_process(double) {
    UnitRoot* unit = unit_root.get();
    SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr;
    std::vector<FramedSkill*> finished;
    // Every frame for every icon: an icon is tinted and its cooldown hidden only when that changes.
    auto tint = [](ShownIcon& entry, IconTint to, eng::Color colour, int z) {
        if (entry.tint == to) return;
        entry.tint = to;
        entry.icon->alter_color(colour);
        entry.icon->set_z_index(z);
    };
    std::erase_if(icons_, [&](ShownIcon& entry) {
        const Skill* skill = entry.skill;
        FramedSkill* icon = entry.icon;
        // The flag gives one last update after the cooldown reaches zero, which clears the
        // display, and then the calls stop. It starts true, so a new icon gets that update too.
        if (skill->cooldown_current > 0.0 || entry.cooldown_shown) {
            icon->update_cooldown(skill->cooldown_current, skill->cooldown_max);
            entry.cooldown_shown = skill->cooldown_current > 0.0;
        }
        // An icon that has waited out its cooldown leaves icons_ here, so skill_icon stops finding
        // it although it is still falling.
        if (skill->cooldown_current <= 0.0 && entry.waiting) {
            finished.push_back(icon);
            return true;
        }
        const bool on_cooldown = !skill->is_base_skill() && skill->cooldown_current > 0.0;
        if (deck && skill == deck->priority_skill && !on_cooldown) {
            tint(entry, IconTint::PRIORITY, PriorityTint, 1);
        } else if (on_cooldown) {
            // Also catches a skill that goes on cooldown after it was drawn: from this frame on it
            // is due to fall when the cooldown ends.
            entry.waiting = true;
            tint(entry, IconTint::COOLDOWN, CooldownTint, 0);
        } else {
            tint(entry, IconTint::PLAIN, {1, 1, 1, 1}, 0);
        }
        return false;
    });
    // Started after the sweep, when the entries are gone from icons_, as retiring them requires.
    for (FramedSkill* icon : finished) fall_away(icon, 0.0, true);
}

}  // namespace quib
