/*
 * Runs the on-screen side of the chief: the energy bar, the hand of cards, the gadget diamond and
 * the queue button. Signals from the chief system drive it: full energy slides the bar away and
 * deals a hand, and a used card brings the bar back while the old hand plays out. Input goes the
 * other way, as card_input_received and gadget_input_received, for listeners to act on. Animations
 * outlast the calls that start them, so they look up cards and flying icons through weak
 * references, and hand_gen_ tells a running reveal that its hand is out of date.
 */
#include "main/chief/controls/chief_controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/canvas_layer.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/chief/controls/gadget_diamond.h"
#include "main/chief/gadgets/ui/gadget_icons.h"
#include "main/glob.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

constexpr double HandBottomMargin = 40.0;

// Gives null when there is no map or when the active encounter is not an EncounterMapNode, and the
// caller then draws no arc.
BattlePosition* active_battle_position(bool foes) {
    Map* map = ZoneGlob::get().get_map();
    auto* encounter =
        map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(BattleGlob::get().active_encounter_id()))
            : nullptr;
    if (!encounter) return nullptr;
    return foes ? encounter->get_foe_pos() : encounter->get_party_pos();
}

eng::Vector2 arc_point(eng::Vector2 from, eng::Vector2 to, double t) {
    // The sine is 0 at both ends and 1 halfway, so the path leaves and lands on its two points.
    // From (0, 0) to (100, 0), t = 0.5 gives (50, -ArcHeight), which is upwards because y grows
    // down.
    return from + (to - from) * t -
           eng::Vector2(0, ChiefControls::ArcHeight * std::sin(std::numbers::pi * t));
}

}  // namespace

ChiefControls::ChiefControls() {
    set_name("ChiefControls");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    layout_ = create_child<eng::Control>();
    layout_->set_name("Layout");
    layout_->set_mouse_filter(eng::MouseFilter::IGNORE);
    energy_bar_ = add_unique<NinePatchProgressBar>(*this, *layout_, "EnergyBar");
    // Anchored to the bottom centre: 280 to either side makes the bar 560 wide, and -70 to -40
    // makes it 30 high.
    energy_bar_->set_anchor(eng::Side::LEFT, 0.5);
    energy_bar_->set_anchor(eng::Side::RIGHT, 0.5);
    energy_bar_->set_anchor(eng::Side::TOP, 1.0);
    energy_bar_->set_anchor(eng::Side::BOTTOM, 1.0);
    energy_bar_->set_offset(eng::Side::LEFT, -280.0);
    energy_bar_->set_offset(eng::Side::RIGHT, 280.0);
    energy_bar_->set_offset(eng::Side::TOP, -70.0);
    energy_bar_->set_offset(eng::Side::BOTTOM, -40.0);
    energy_bar_->set_custom_minimum_size({560.0, 30.0});
    ui_anchor_ = add_unique<eng::HBoxContainer>(*this, *layout_, "UiAnchor");
    // The hidden container is a marker: build_hand_row puts the hand right after it among the
    // layout's children.
    ui_anchor_->set_visible(false);
    diamond_ = add_unique<GadgetDiamond>(*this, *layout_, "GadgetDiamond");
    // Hangs on the bottom right corner as a square of 200, whose lowest 5 reach past the layout's
    // edge.
    diamond_->set_anchor(eng::Side::LEFT, 1.0);
    diamond_->set_anchor(eng::Side::RIGHT, 1.0);
    diamond_->set_anchor(eng::Side::TOP, 1.0);
    diamond_->set_anchor(eng::Side::BOTTOM, 1.0);
    diamond_->set_offset(eng::Side::LEFT, -200.0);
    diamond_->set_offset(eng::Side::RIGHT, 0.0);
    diamond_->set_offset(eng::Side::TOP, -195.0);
    diamond_->set_offset(eng::Side::BOTTOM, 5.0);
    queue_button_ = add_unique<NinePatchButton>(*this, *layout_, "QueueNinePatch");
    queue_button_->set_button_text("");
    // Top centre, between the two team titles and above the queue it toggles: the corners belong to
    // the hub's Menu button and the FOES title.
    queue_button_->set_anchor(eng::Side::LEFT, 0.5);
    queue_button_->set_anchor(eng::Side::RIGHT, 0.5);
    queue_button_->set_offset(eng::Side::LEFT, -QueueButtonWidth / 2);
    queue_button_->set_offset(eng::Side::RIGHT, QueueButtonWidth / 2);
    queue_button_->set_offset(eng::Side::TOP, 20.0);
    queue_button_->set_offset(eng::Side::BOTTOM, 20.0 + QueueButtonHeight);
    queue_label_ = add_unique<QuibTextLabel>(*this, *queue_button_, "QueueLabel", HideQueueText);
    queue_label_->set_font_size_id(FontGlob::X_MINI);
    queue_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    queue_label_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
}

ChiefControls::~ChiefControls() = default;

size_t ChiefControls::arcs_in_flight() const {
    size_t n = 0;
    // Freed icons leave dead references in the list, so its size is not the number in flight.
    for (const auto& arc : active_arcs_) n += arc ? 1 : 0;
    return n;
}

void ChiefControls::_ready() {
    layout_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    BattleGlob::get().initiative_queue_visibility_changed.connect(
        this, &ChiefControls::on_queue_visibility_changed);
    // Sets the first text from the saved setting, as the signal reports later changes. It must
    // come before the height is measured below, so that the text measured is the one shown.
    on_queue_visibility_changed(SettingsSerializer::load_ui_settings().show_initiative_queue);
    // The label reads across the button's middle rather than along its top edge.
    const double spare = QueueButtonHeight - queue_label_->get_content_height();
    // Half the spare height goes above the text: a spare of 16 gives a top offset of 8. Text
    // taller than the button makes the spare negative, and the offset stays 0.
    queue_label_->set_offset(eng::Side::TOP, std::max(0.0, spare / 2));
    queue_button_->pressed.connect(this, &ChiefControls::on_queue_pressed);
    ChiefSystem* chief = chief_system.get();
    if (chief) {
        chief->energy_updated.connect(this, &ChiefControls::on_energy_updated);
        chief->card_used.connect(this, &ChiefControls::on_card_used);
        chief->energy_maxed.connect(this, &ChiefControls::on_energy_maxed);
        chief->gadget_equipped_from_position.connect(this, &ChiefControls::on_gadget_equipped_from_position);
    }
    // Records the resting place before the first slide, so show_energy_bar can return to it from
    // wherever a slide left the bar. The constructor's values give -70, -40, -280 and 280, a width
    // of 560 and a hidden width of 280.
    bar_top_ = energy_bar_->get_offset(eng::Side::TOP);
    bar_bottom_ = energy_bar_->get_offset(eng::Side::BOTTOM);
    bar_left_ = energy_bar_->get_offset(eng::Side::LEFT);
    bar_right_ = energy_bar_->get_offset(eng::Side::RIGHT);
    bar_min_width_ = energy_bar_->get_custom_minimum_size().x;
    bar_hidden_width_ = bar_min_width_ / 2;
    energy_bar_->set_max(ChiefSystem::MaxEnergy);
    energy_bar_->set_value(chief ? chief->energy : 0.0);
    diamond_->initialize(chief);
    // The diamond's own request passes the same battle check as the key in _unhandled_input.
    diamond_->use_requested.connect(this, [this] {
        if (BattleGlob::get().is_active()) use_gadget();
    });
    set_process_unhandled_input(true);
}

void ChiefControls::_unhandled_input(eng::InputEvent& event) {
    if (!BattleGlob::get().is_active()) return;
    if (event.is_action_pressed("cycle_gadget_slot")) {
        diamond_->cycle_slot();
    } else if (event.is_action_pressed("use_gadget") && diamond_->get_active_gadget_type() != -1) {
        use_gadget();
    } else {
        // An event that did nothing here, such as use_gadget on an empty slot (-1), is not claimed
        // and can go on to other nodes.
        return;
    }
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

void ChiefControls::on_energy_updated(double val) {
    // Energy may change again within TweenTime, so the old tween is stopped and the bar heads for
    // the newest value from where it stands.
    if (value_tween_) value_tween_->kill();
    value_tween_ = create_tween();
    value_tween_->tween_property(energy_bar_, &eng::Range::get_value, &eng::Range::set_value, val, TweenTime)
        .set_ease(eng::EaseType::OUT)
        .set_trans(eng::TransitionType::CUBIC);
    flash_bar(EnergyTickFlashColor, 0.07, 0.22);
}

void ChiefControls::flash_bar(eng::Color colour, double in_time, double out_time) {
    // Value, flash and slide each have a tween of their own, so a new flash restarts the tint
    // without cutting short the fill or the slide.
    if (flash_tween_) flash_tween_->kill();
    flash_tween_ = create_tween();
    flash_tween_->set_ease(eng::EaseType::OUT).set_trans(eng::TransitionType::SINE);
    flash_tween_->tween_property(energy_bar_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                                 colour, in_time);
    flash_tween_->tween_property(energy_bar_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                                 eng::Color(1, 1, 1, 1), out_time);
}

void ChiefControls::on_energy_maxed() {
    // The new number makes a reveal still running for an earlier hand stop at its next check.
    const int generation = ++hand_gen_;
    flash_bar(EnergyMaxFlashColor, 0.05, 0.1);
    hide_energy_bar();
    build_hand_row();
    reveal_hand(generation);
}

eng::HBoxContainer* ChiefControls::build_hand_row() {
    auto* row = layout_->create_child<eng::HBoxContainer>();
    row->set_name("HandRow");
    row->add_theme_constant_override("separation", 18);
    row->set_alignment(eng::BoxAlignment::CENTER);
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    row->set_anchor(eng::Side::LEFT, 0.0);
    row->set_anchor(eng::Side::RIGHT, 1.0);
    row->set_anchor(eng::Side::TOP, 1.0);
    row->set_anchor(eng::Side::BOTTOM, 1.0);
    row->set_offset(eng::Side::LEFT, 0.0);
    row->set_offset(eng::Side::RIGHT, 0.0);
    // With cards 236 high, the row reaches from 276 to 40 above the lower edge.
    row->set_offset(eng::Side::TOP, -ChiefCardUI::CardSize.y - HandBottomMargin);
    row->set_offset(eng::Side::BOTTOM, -HandBottomMargin);
    layout_->move_child(row, ui_anchor_->get_index() + 1);
    hand_container = eng::WeakRef<eng::HBoxContainer>(row);
    cards.clear();
    ChiefSystem* chief = chief_system.get();
    if (!chief) return row;
    for (size_t i = 0; i < chief->hand.size(); ++i) {
        ChiefCard* card = chief->hand[i].get();
        // An empty entry is skipped but still counted: for A, empty, C the positions passed on are
        // 0 and 2, so they match the chief's hand and not the number of widgets.
        if (!card) continue;
        std::unique_ptr<ChiefCardUI> widget = ChiefGlob::get().get_card_ui_inst(card, static_cast<int>(i));
        // Both flags are set before add_child because _ready reads them; the deferred reveal
        // leaves the timing to reveal_hand.
        widget->defer_reveal = true;
        widget->enable_key_control_node = true;
        // Ownership moves to the row here, and cards keeps a weak reference to the widget.
        auto* shown = static_cast<ChiefCardUI*>(row->add_child(std::move(widget)));
        cards.emplace_back(shown);
        // The handler holds the card weakly, so a press after the card is gone emits nothing.
        eng::WeakRef<ChiefCard> pressed_card(card);
        shown->pressed.connect(this, [this, pressed_card] {
            if (ChiefCard* c = pressed_card.get()) card_input_received.emit(c);
        });
    }
    return row;
}

eng::Task<void> ChiefControls::reveal_hand(int generation) {
    // Works on a copy, since a card played during a wait empties the member list.
    const std::vector<eng::WeakRef<ChiefCardUI>> shown = cards;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Looks again after each wait: a hand dealt as generation 5 stops here once on_card_used
        // has made it 6.
        if (hand_gen_ != generation) co_return;
        if (ChiefCardUI* card = shown[i].get()) card->scale_up();
        // There is no pause after the last card, so three cards take two pauses.
        if (i + 1 < shown.size()) co_await Glob::new_timer_timeout(*this, CardDrawStagger);
    }
    // Checked once more so that an outdated hand does not take the focus.
    if (hand_gen_ != generation || shown.empty()) co_return;
    if (ChiefCardUI* first = shown.front().get()) first->grab_button_focus();
}

void ChiefControls::unregister_hand() {
    // Cuts this node off from the cards' presses while the widgets stay on screen.
    for (const auto& ref : cards) {
        if (ChiefCardUI* card = ref.get()) card->pressed.disconnect_all(this);
    }
}

void ChiefControls::on_card_used(ChiefCard* played_card) {
    ++hand_gen_;
    std::vector<eng::WeakRef<ChiefCardUI>> shown = std::move(cards);
    // A moved-from vector is valid but its contents are unspecified, so clear makes sure it is
    // empty. With the members emptied before the animation starts, a new hand can fill them while
    // the old one is still leaving.
    cards.clear();
    eng::WeakRef<eng::HBoxContainer> row = hand_container;
    hand_container.reset();
    show_energy_bar();
    play_out_hand(std::move(shown), row, eng::WeakRef<ChiefCard>(played_card));
}

// The parameters are taken by value because the coroutine suspends, and references to the caller's
// locals would dangle after that. The unplayed cards leave first, one after another, and the
// played card goes last.
eng::Task<void> ChiefControls::play_out_hand(std::vector<eng::WeakRef<ChiefCardUI>> shown,
                                             eng::WeakRef<eng::HBoxContainer> row,
                                             eng::WeakRef<ChiefCard> played) {
    eng::WeakRef<ChiefCardUI> played_widget;
    for (const auto& ref : shown) {
        ChiefCardUI* widget = ref.get();
        if (!widget) continue;
        if (widget->card.get() == played.get()) {
            played_widget = ref;
            continue;
        }
        // Started without awaiting, so the next card follows after the stagger and not after the
        // whole animation.
        widget->discard_anim();
        co_await Glob::new_timer_timeout(*this, CardDiscardStagger);
    }
    if (ChiefCardUI* widget = played_widget.get()) {
        ChiefCard* card = played.get();
        // If the card itself is gone by now, its widget gets the plain discard.
        if (card && card->exhausts()) {
            co_await widget->exhaust_anim();
        } else {
            co_await widget->discard_anim();
        }
    }
    // The row holds the widgets, so it is freed after the played card's animation. It is looked up
    // afresh because it may have gone during the waits.
    if (eng::HBoxContainer* old = row.get()) old->queue_free();
}

void ChiefControls::slide_bar(double top, double left, double right, double min_width, double time,
                              bool back) {
    // The new slide reads its start from the bar's current offsets, so it can take over from one
    // cut short.
    if (slide_tween_) slide_tween_->kill();
    slide_tween_ = create_tween();
    slide_tween_->set_parallel(true);
    if (back) {
        slide_tween_->set_ease(eng::EaseType::OUT).set_trans(eng::TransitionType::BACK);
    } else {
        slide_tween_->set_ease(eng::EaseType::IN).set_trans(eng::TransitionType::CIRC);
    }
    NinePatchProgressBar* bar = energy_bar_;
    // Wraps one side in a getter and a setter, since the offset calls take the side as an argument
    // while the tween wants accessors for a single value.
    auto offset = [bar](eng::Side side) {
        return std::pair{
            std::function<double()>([bar, side] { return bar->get_offset(side); }),
            std::function<void(const double&)>([bar, side](const double& v) { bar->set_offset(side, v); })};
    };
    for (auto [side, to] :
         {std::pair{eng::Side::TOP, top}, {eng::Side::LEFT, left}, {eng::Side::RIGHT, right}}) {
        auto [get, set] = offset(side);
        slide_tween_->tween_property<double>(bar, get, set, to, time);
    }
    // The minimum width moves along with the sides, or it would keep the bar wide however close
    // the offsets came; the height is passed through unchanged.
    slide_tween_->tween_property<double>(
        bar, [bar] { return bar->get_custom_minimum_size().x; },
        [bar](const double& w) {
            bar->set_custom_minimum_size({w, bar->get_custom_minimum_size().y});
        },
        min_width, time);
}

void ChiefControls::show_energy_bar() {
    energy_bar_->set_modulate(eng::Color(1, 1, 1, 1));
    slide_bar(bar_top_, bar_left_, bar_right_, bar_min_width_, EnergyBarTweenTime, true);
}

void ChiefControls::hide_energy_bar() {
    // The top edge aims halfway between -70 and -40, at -55. Left and right aim at the same point,
    // which leaves the minimum width of 280 to set the bar's size.
    slide_bar((bar_top_ + bar_bottom_) / 2, bar_left_ + EnergyBarSlideX, bar_left_ + EnergyBarSlideX,
              bar_hidden_width_, EnergyBarTweenTime * 0.8, false);
}

eng::Node2D* ChiefControls::make_flying_icon(int gadget_type, eng::Vector2 at) {
    ChiefSystem* chief = chief_system.get();
    std::unique_ptr<GadgetIcon> icon = GadgetIcon::make(gadget_type, true);
    // Without an icon, a chief or a canvas layer the result is null, and the callers then skip the
    // flight.
    if (!icon || !chief || !chief->canvas_layer) return nullptr;
    icon->set_position(at);
    icon->set_scale(ArcScale);
    // The layer owns the icon from here; the weak reference lets final_finish free one that is
    // still in flight.
    auto* flying = static_cast<eng::Node2D*>(chief->canvas_layer->add_child(std::move(icon)));
    active_arcs_.emplace_back(flying);
    return flying;
}

void ChiefControls::on_gadget_equipped_from_position(int gadget_type, eng::Vector2 from_position) {
    eng::Node2D* holder = diamond_->get_active_ui_holder();
    if (!holder) return;
    const eng::Vector2 end = holder->get_global_position();
    eng::Node2D* icon = make_flying_icon(gadget_type, from_position);
    if (!icon) return;
    eng::WeakRef<eng::Node2D> flying(icon);
    auto tween = icon->create_tween();
    tween->set_trans(eng::TransitionType::SINE);
    tween->tween_method<double>(
        [flying, from_position, end](const double& t) {
            if (eng::Node2D* node = flying.get()) node->set_position(arc_point(from_position, end, t));
        },
        0.0, 1.0, ArcTime);
    tween->tween_callback([flying] {
        if (eng::Node2D* node = flying.get()) node->queue_free();
    });
}

void ChiefControls::launch_gadget_arc(int gadget_type) {
    // Poison flies to the foes and meds to the party; other gadgets draw no arc.
    if (gadget_type != ChiefGadget::POISON && gadget_type != ChiefGadget::MEDS) return;
    eng::Node2D* holder = diamond_->get_active_ui_holder();
    BattlePosition* target = active_battle_position(gadget_type == ChiefGadget::POISON);
    if (!holder || !target) return;
    const eng::Vector2 start = holder->get_global_position();
    eng::Node2D* icon = make_flying_icon(gadget_type, start);
    if (!icon) return;
    eng::WeakRef<eng::Node2D> flying(icon);
    // The target may vanish in mid-flight; the icon then stops where it is until the callback
    // frees it.
    eng::WeakRef<BattlePosition> towards(target);
    auto tween = icon->create_tween();
    tween->set_trans(eng::TransitionType::SINE);
    tween->tween_method<double>(
        [flying, towards, start](const double& t) {
            eng::Node2D* node = flying.get();
            BattlePosition* position = towards.get();
            if (!node || !position) return;
            // The end follows the camera, so the arc lands on the side even while the view moves.
            const eng::Vector2 end =
                eng::Input::get().get_canvas_transform().xform(position->get_global_position());
            node->set_position(arc_point(start, end, t));
        },
        0.0, 1.0, ArcTime);
    tween->tween_callback([flying] {
        if (eng::Node2D* node = flying.get()) node->queue_free();
    });
}

void ChiefControls::use_gadget() {
    ChiefSystem* chief = chief_system.get();
    // Type and slot are read before the signal, because its listeners may use up the gadget, and
    // the arc and the pop have to show the one that was used.
    const int type = diamond_->get_active_gadget_type();
    const int slot = chief ? chief->active_battle_slot : 0;
    eng::Node2D* holder = diamond_->slot_ui_holders()[static_cast<size_t>(std::clamp(slot, 0, 3))];
    gadget_input_received.emit();
    launch_gadget_arc(type);
    if (type == -1 || !holder) return;
    pop_active_slot(type, slot);
}

void ChiefControls::pop_active_slot(int gadget_type, int slot) {
    eng::Node2D* holder = diamond_->slot_ui_holders()[static_cast<size_t>(slot)];
    NinePatchButton* button = diamond_->slot_buttons()[static_cast<size_t>(slot)];
    const double rest = ChiefGadget::get_rest_scale(gadget_type);
    const double pop = ChiefGadget::get_pop_scale(gadget_type);
    // Taken from the button's theme id and not from its present colour, which may still be green
    // from a pop in progress.
    const eng::Color theme = UiGlob::get().get_color_from_enum(button->set_by_id);
    auto tween = create_tween();
    tween->set_trans(eng::TransitionType::SINE);
    tween->tween_property(holder, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2(pop, pop),
                          GadgetScaleTime);
    // parallel() joins the tint to the scale step before it, and the next plain step waits for
    // both.
    tween->parallel().tween_property(button, &NinePatchButton::get_color_to_use,
                                     &NinePatchButton::set_color_to_use, eng::Color(0.2, 0.8, 0.3, 1.0),
                                     GadgetScaleTime);
    tween->tween_property(holder, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2(rest, rest),
                          GadgetScaleTime);
    tween->parallel().tween_property(button, &NinePatchButton::get_color_to_use,
                                     &NinePatchButton::set_color_to_use, theme, GadgetScaleTime);
    ChiefSystem* chief = chief_system.get();
    // Read after the gadget signal has gone out, so -1 here means this use emptied the slot. A
    // third step then shrinks the icon away, while a persistent gadget stays at its rest scale.
    const bool used_up = !ChiefGadget::is_persistent(gadget_type) && chief &&
                         chief->battle_gadgets[static_cast<size_t>(slot)] == -1;
    if (used_up)
        tween->tween_property(holder, &eng::Node2D::get_scale, &eng::Node2D::set_scale, eng::Vector2(0, 0),
                              GadgetScaleTime);
}

// Asks for the toggle and leaves the label alone; the label changes when the visibility signal
// arrives.
void ChiefControls::on_queue_pressed() { BattleGlob::get().initiative_queue_toggle_requested.emit(); }

void ChiefControls::on_queue_visibility_changed(bool shown) {
    // The label names what a press will do, so a visible queue reads HideQueueText.
    queue_label_->set_text(std::string("[center]") + (shown ? HideQueueText : ShowQueueText) + "[/center]");
}

eng::Task<void> ChiefControls::kill_cards() {
    std::vector<eng::WeakRef<ChiefCardUI>> shown = std::move(cards);
    cards.clear();
    eng::WeakRef<eng::HBoxContainer> row = hand_container;
    hand_container.reset();
    ChiefCardUI* last = nullptr;
    for (const auto& ref : shown) {
        if (ChiefCardUI* card = ref.get()) {
            // Each card is held back until a later one turns up, so the others start shrinking
            // without a wait. All the tweens last BaseTime, so awaiting the last card covers the
            // rest.
            if (last) last->scale_down();
            last = card;
        }
    }
    if (last) co_await last->scale_down();
    if (eng::HBoxContainer* old = row.get()) old->queue_free();
}

eng::Task<void> ChiefControls::final_finish() {
    diamond_->cleanup();
    for (const auto& arc : active_arcs_) {
        // Flying icons hang on the chief's canvas layer and not under this node, so they are freed
        // one by one here.
        if (eng::Node2D* node = arc.get()) node->queue_free();
    }
    active_arcs_.clear();
    // The top edge goes to the bottom's -40 and the minimum width to 0, so the bar closes further
    // than in hide_energy_bar.
    slide_bar(bar_bottom_, bar_left_ + EnergyBarSlideX, bar_left_ + EnergyBarSlideX, 0.0, EnergyBarTweenTime,
              false);
    co_await kill_cards();
}

}  // namespace quib
