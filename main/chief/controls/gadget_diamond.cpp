/*
 * Draws four gadget slots from the battle or field row of a ChiefSystem and turns presses into a
 * selection or a use request. The row and the active slot live in the system: a press or a cycle
 * asks it to change the slot, and its signals lead back to the redraw methods here. What is kept
 * locally serves the animations, namely the last active slot, the shown flag and the running
 * tweens. The node starts collapsed, and initialize connects everything and makes the first draw.
 */
#include "main/chief/controls/gadget_diamond.h"

#include "engine/core/node2d.h"
#include "engine/core/tween.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_system.h"
#include "main/chief/gadgets/ui/gadget_icons.h"
#include "main/glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

constexpr const char* SlotNames[] = {"SlotUp", "SlotRight", "SlotDown", "SlotLeft"};
constexpr const char* HolderNames[] = {"UiHolderUp", "UiHolderRight", "UiHolderDown", "UiHolderLeft"};

// Gives the middle of a slot in the diamond's own coordinates, where negative y is up. With a 200
// by 200 diamond the middle is (100, 100), so slot 0 lies at (100, 42) and slot 1 at (158, 100).
// The default case serves slot 3.
eng::Vector2 slot_centre(int slot) {
    const eng::Vector2 mid = GadgetDiamond::DiamondSize * 0.5;
    const double reach = 58.0;
    switch (slot) {
        case 0: return mid + eng::Vector2(0, -reach);
        case 1: return mid + eng::Vector2(reach, 0);
        case 2: return mid + eng::Vector2(0, reach);
        default: return mid + eng::Vector2(-reach, 0);
    }
}

}  // namespace

GadgetDiamond::GadgetDiamond() {
    set_name("GadgetDiamond");
    set_custom_minimum_size(DiamondSize);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    for (int type : {ChiefGadget::POISON, ChiefGadget::MEDS, ChiefGadget::MOUNT_SKATEBOARD,
                     ChiefGadget::FLASHLIGHT, ChiefGadget::FAIRY})
        label_dict[type] = ChiefGadget::get_shorthand(type);
    for (int i = 0; i < 4; ++i) {
        auto* button = add_unique<NinePatchButton>(*this, *this, SlotNames[i]);
        button->set_button_text("");
        button->set_size(SlotSize);
        // A position is the top left corner, so half the size is taken off: slot 0, centred on
        // (100, 42), starts at (68, 10).
        button->set_position(slot_centre(i) - SlotSize * 0.5);
        // The pivot in the middle lets redraw_highlight scale the button without shifting it off
        // its slot.
        button->set_pivot_offset(SlotSize * 0.5);
        slot_buttons_[static_cast<size_t>(i)] = button;
        auto* holder = add_unique<eng::Node2D>(*this, *this, HolderNames[i]);
        holder->set_position(slot_centre(i));
        slot_ui_holders_[static_cast<size_t>(i)] = holder;
    }
    active_label_ = add_unique<QuibTextLabel>(*this, *this, "ActiveLabel", EmptyLabel);
    active_label_->set_font_size_id(FontGlob::X_MINI);
    active_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // The box is 52 by 22 and starts at (74, 90), which puts it in the middle of the diamond,
    // between the four buttons.
    active_label_->set_position(DiamondSize * 0.5 - eng::Vector2(26, 10));
    active_label_->set_size({52, 22});
}

GadgetDiamond::~GadgetDiamond() = default;

// Puts the node in the same state that a finished fade-out leaves, matching vis_shown_ = false, so
// that the first filled row plays the opening animation. It has to run before initialize, or this
// reset would hide a diamond that had just been shown.
void GadgetDiamond::_ready() {
    set_pivot_offset(DiamondSize * 0.5);
    set_scale({0.0, 0.0});
    set_modulate(eng::Color(1, 1, 1, 0));
    set_visible(false);
    vis_shown_ = false;
}

// A null system is accepted: nothing is connected, row() returns null and the slots count as
// empty. Expects to run once, since it does not drop connections made earlier.
void GadgetDiamond::initialize(ChiefSystem* p_chief_system) {
    chief_system_ = eng::WeakRef<ChiefSystem>(p_chief_system);
    if (!p_chief_system) return;
    p_chief_system->gadget_slot_updated.connect(this, &GadgetDiamond::on_slot_updated);
    p_chief_system->active_slot_changed.connect(this, &GadgetDiamond::on_active_slot_changed);
    p_chief_system->gadget_equipped.connect(this, &GadgetDiamond::_refresh_all);
    connected_ = true;
    for (int i = 0; i < 4; ++i)
        slot_buttons_[static_cast<size_t>(i)]->pressed.connect(this, [this, i] { on_slot_pressed(i); });
    // Takes the slot that is active now, so that the first change flashes the slot really left and
    // not the initial -1.
    last_active_slot_ = active_slot();
    _refresh_all();
}

const std::vector<int>* GadgetDiamond::row() const {
    ChiefSystem* chief = chief_system_.get();
    if (!chief) return nullptr;
    return is_battle() ? &chief->battle_gadgets : &chief->field_gadgets;
}

int GadgetDiamond::active_slot() const {
    ChiefSystem* chief = chief_system_.get();
    if (!chief) return 0;
    return is_battle() ? chief->active_battle_slot : chief->active_field_slot;
}

// Returns -1 for no system, for an active slot outside the row and for an empty slot alike, as
// empty slots hold -1 themselves. Callers need just the one test.
int GadgetDiamond::get_active_gadget_type() const {
    const std::vector<int>* gadgets = row();
    const int slot = active_slot();
    if (!gadgets || slot < 0 || slot >= static_cast<int>(gadgets->size())) return -1;
    return (*gadgets)[static_cast<size_t>(slot)];
}

eng::Node2D* GadgetDiamond::get_active_ui_holder() const {
    const int slot = active_slot();
    return slot >= 0 && slot < 4 ? slot_ui_holders_[static_cast<size_t>(slot)] : nullptr;
}

void GadgetDiamond::_refresh_all() {
    for (int i = 0; i < 4; ++i) redraw_slot(i);
    redraw_highlight();
    update_visibility();
}

void GadgetDiamond::redraw_slot(int slot) {
    eng::Node2D* holder = slot_ui_holders_[static_cast<size_t>(slot)];
    NinePatchButton* button = slot_buttons_[static_cast<size_t>(slot)];
    // The old icon has to go first, or the new one would be stacked on top of it. For an empty
    // slot this is also what clears the picture.
    Glob::free_children(*holder);
    const std::vector<int>* gadgets = row();
    const int type =
        gadgets && slot < static_cast<int>(gadgets->size()) ? (*gadgets)[static_cast<size_t>(slot)] : -1;
    if (type == -1) {
        button->set_self_modulate(eng::Color(1, 1, 1, 0.3));
        button->set_disabled(true);
        // An empty slot ignores the mouse as well as being disabled, so it does not catch clicks.
        button->set_mouse_filter(eng::MouseFilter::IGNORE);
        return;
    }
    // A type without an icon leaves the holder empty, yet the slot can still be pressed.
    if (std::unique_ptr<GadgetIcon> icon = GadgetIcon::make(type, true)) holder->add_child(std::move(icon));
    const double rest = ChiefGadget::get_rest_scale(type);
    holder->set_scale({rest, rest});
    button->set_self_modulate(eng::Color(1, 1, 1, 1));
    button->set_disabled(false);
    button->set_mouse_filter(eng::MouseFilter::STOP);
}

// Sets scale and modulate, while redraw_slot sets self_modulate for empty slots. Keeping the two
// apart means that neither method overwrites the other's dimming.
void GadgetDiamond::redraw_highlight() {
    const int active = active_slot();
    for (int i = 0; i < 4; ++i) {
        NinePatchButton* button = slot_buttons_[static_cast<size_t>(i)];
        const bool on = i == active;
        button->set_scale(on ? eng::Vector2(1.15, 1.15) : eng::Vector2(0.9, 0.9));
        button->set_modulate(on ? eng::Color(1, 1, 1, 1) : eng::Color(0.7, 0.7, 0.7, 0.7));
    }
    const int type = get_active_gadget_type();
    std::string label = EmptyLabel;
    if (type != -1) {
        auto it = label_dict.find(type);
        label = it != label_dict.end() ? it->second : ChiefGadget::type_key(type);
        // Cuts real gadget names to five characters so they fit the narrow label. The placeholder
        // is set outside this branch and keeps its six.
        label = label.substr(0, 5);
    }
    active_label_->set_text("[center]" + label + "[/center]");
}

// Shows the diamond as soon as one slot is filled and hides it when all are empty or there is no
// system.
void GadgetDiamond::update_visibility() {
    const std::vector<int>* gadgets = row();
    bool any = false;
    if (gadgets) {
        for (int g : *gadgets) any = any || g != -1;
    }
    // Without this check every redraw would restart the animation, even when nothing about the
    // visibility has changed.
    if (any == vis_shown_) return;
    vis_shown_ = any;
    // A fade-out still running would otherwise go on shrinking the node and hide it at its end,
    // even though a gadget has been added meanwhile.
    if (vis_tween_) vis_tween_->kill();
    vis_tween_ = create_tween();
    vis_tween_->set_parallel(true);
    if (any) {
        // The node has to be visible before the tween starts, or the growth would not be seen.
        set_visible(true);
        vis_tween_
            ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(1, 1),
                             0.25)
            .set_ease(eng::EaseType::OUT)
            .set_trans(eng::TransitionType::BACK);
        vis_tween_->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                                   eng::Color(1, 1, 1, 1), 0.2);
        return;
    }
    vis_tween_->set_ease(eng::EaseType::IN).set_trans(eng::TransitionType::QUAD);
    vis_tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2(0, 0),
                               0.2);
    vis_tween_->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                               eng::Color(1, 1, 1, 0), 0.2);
    // The tween runs its steps in parallel, so chain() is needed to hold the callback back until
    // the 0.2 shrink and fade are over. Otherwise the node would vanish at once.
    vis_tween_->chain().tween_callback([this] { set_visible(false); }, this);
}

// Out-of-range slots are ignored, which covers the -1 that last_active_slot_ holds before
// initialize.
void GadgetDiamond::flash(int slot) {
    if (slot < 0 || slot >= 4) return;
    NinePatchButton* button = slot_buttons_[static_cast<size_t>(slot)];
    auto& tween = flashes_[static_cast<size_t>(slot)];
    if (tween) tween->kill();
    // The colour to return to comes from the button's theme id and not from its current colour,
    // because a flash that was just killed may have left it halfway to white.
    const eng::Color theme = UiGlob::get().get_color_from_enum(button->set_by_id);
    tween = create_tween();
    tween->set_trans(eng::TransitionType::SINE);
    // This tween is not parallel, so the steps follow each other: 0.12 to the flash colour and
    // 0.12 back, 0.24 in all.
    tween->tween_property(button, &NinePatchButton::get_color_to_use, &NinePatchButton::set_color_to_use,
                          SelectionFlashColor, SelectionFlashTime);
    tween->tween_property(button, &NinePatchButton::get_color_to_use, &NinePatchButton::set_color_to_use,
                          theme, SelectionFlashTime);
}

void GadgetDiamond::on_slot_updated(bool battle, int slot) {
    // The system's signal names the row it concerns, so a diamond drops updates for the other one.
    if (battle != is_battle() || slot < 0 || slot >= 4) return;
    redraw_slot(slot);
    redraw_highlight();
    update_visibility();
}

void GadgetDiamond::on_active_slot_changed(bool battle, int slot) {
    if (battle != is_battle()) return;
    // Redraws even when the slot is the same, since the early return below is only meant to skip
    // the flashes.
    redraw_highlight();
    if (slot == last_active_slot_) return;
    flash(last_active_slot_);
    flash(slot);
    last_active_slot_ = slot;
}

// Pressing the active slot asks for its use, while pressing another filled slot just selects it.
// Using a gadget that is not active thus takes two presses.
void GadgetDiamond::on_slot_pressed(int slot) {
    const std::vector<int>* gadgets = row();
    if (!gadgets || (*gadgets)[static_cast<size_t>(slot)] == -1) return;
    if (slot == active_slot()) {
        use_requested.emit();
        return;
    }
    select_slot(slot);
}

// Only asks the system. The highlight is redrawn in on_active_slot_changed, not here, so display
// and system cannot disagree.
void GadgetDiamond::select_slot(int slot_index) {
    if (ChiefSystem* chief = chief_system_.get()) chief->set_active_slot(slot_index);
}

void GadgetDiamond::cycle_slot() {
    const std::vector<int>* gadgets = row();
    if (!gadgets) return;
    const int active = active_slot();
    for (int step = 1; step <= 4; ++step) {
        // Wraps around and skips empty slots. With slot 2 active and only 0 and 2 filled, step 1
        // tries slot 3 and step 2 selects slot 0. Step 4 comes back to the active slot, so a lone
        // gadget stays selected and nothing is sent.
        const int slot = (active + step) % 4;
        if ((*gadgets)[static_cast<size_t>(slot)] != -1) {
            if (slot != active) select_slot(slot);
            return;
        }
    }
}

// Drops the three system connections and keeps those of the buttons. The flag makes a second call
// do nothing, and a system that is already gone needs no disconnecting.
void GadgetDiamond::cleanup() {
    ChiefSystem* chief = chief_system_.get();
    if (!chief || !connected_) return;
    chief->gadget_slot_updated.disconnect_all(this);
    chief->active_slot_changed.disconnect_all(this);
    chief->gadget_equipped.disconnect_all(this);
    connected_ = false;
}

}  // namespace quib
