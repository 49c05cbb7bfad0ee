/*
 * Runs a popup from opening to closing around one shared list in UiSystem, whose last entry is the
 * top popup. Opening puts the popup on that list, remembers the focused control, shows the popup
 * and takes focus at the end of the frame. While it is open, focus changes, backdrop presses and
 * the cancel action can refocus or close it only when it is on top. Closing takes it off the list,
 * hides it and hands focus back in a deferred call. With modal switched off, opening skips the
 * list and the focus handling.
 */
#include "main/ui/modal_popup.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "main/glob.h"
#include "main/ui/ui_glob.h"
#include "main/ui/ui_system.h"

namespace quib {

namespace {

// The run's list of open popups; nullptr (logged once when `call` names a change) without the run's
// interface node.
UiSystem* popups_owner(const char* call = nullptr) {
    // Queries and clean-up pass no name and so stay silent without the node; open() names itself,
    // because there the popup fails to join the list.
    if (!call) return Glob::get().system<UiSystem>();
    return Glob::get().owner<UiSystem>(UiGlob::Log, call);
}

bool focusable(const eng::Control& c) { return c.get_focus_mode() != eng::FocusMode::NONE; }

// Searches depth first, testing a child before its own children, and leaves out the whole subtree
// of `skip`. Nodes that are not controls are still searched through.
eng::Control* first_focusable(const eng::Node& node, const eng::Node* skip) {
    for (eng::Node* child : node.get_children()) {
        if (child == skip) continue;
        auto* control = dynamic_cast<eng::Control*>(child);
        if (control && control->is_visible_in_tree() && focusable(*control)) return control;
        if (eng::Control* found = first_focusable(*child, skip)) return found;
    }
    return nullptr;
}

}  // namespace

ModalPopup::ModalPopup() {
    set_name("ModalPopup");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // The popup's own rectangle never takes the pointer: the backdrop does, or lets it through.
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto backdrop = std::make_unique<eng::ColorRect>(backdrop_color);
    backdrop->set_name("Backdrop");
    backdrop->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    backdrop_ = static_cast<eng::ColorRect*>(add_child(std::move(backdrop)));
}

ModalPopup::~ModalPopup() { leave_stack(); }

void ModalPopup::_ready() {
    // Must precede apply_modal(), which does nothing until this is set; a modal setting made
    // earlier takes effect here.
    ready_ = true;
    backdrop_->set_color(backdrop_color);
    backdrop_->gui_input.connect(this, &ModalPopup::on_backdrop_input);
    apply_modal();
    hide();
    set_process_unhandled_input(true);
}

void ModalPopup::_exit_tree() {
    leave_stack();
    eng::Control::_exit_tree();
}

void ModalPopup::set_modal_enabled(bool on) {
    modal_enabled_ = on;
    apply_modal();
}

void ModalPopup::apply_modal() {
    if (!ready_) return;
    if (modal_enabled_) {
        backdrop_->set_color(backdrop_color);
        backdrop_->set_mouse_filter(eng::MouseFilter::STOP);
        return;
    }
    backdrop_->set_color({0, 0, 0, 0});
    backdrop_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // A popup made non-modal while open must stop counting as a modal screen and stop trapping
    // focus.
    leave_stack();
}

void ModalPopup::leave_stack() {
    // A popup freed with the root scene finds no list to leave: it went first or goes with it.
    if (UiSystem* ui = popups_owner()) {
        std::erase_if(ui->open_popups(),
                      [this](const eng::WeakRef<ModalPopup>& p) { return p.get() == this; });
    }
    watch_focus(false);
}

void ModalPopup::watch_focus(bool on) {
    eng::SceneTree* tree = get_tree();
    eng::Gui* gui = tree ? eng::Gui::find(tree) : nullptr;
    if (!on) {
        // Disconnecting needs both a live Gui and an earlier connection; the handle is cleared in
        // either case, so repeated calls do no harm.
        if (gui && focus_watch_) gui->focus_changed.disconnect(focus_watch_);
        focus_watch_ = {};
        return;
    }
    if (!tree) return;
    focus_watch_ = eng::Gui::of(*tree).focus_changed.connect(this, &ModalPopup::on_focus_changed);
}

// False without the interface node, so such a popup closes neither on a backdrop press nor on the
// cancel action.
bool ModalPopup::is_top() const {
    UiSystem* ui = popups_owner();
    if (!ui) return false;
    const std::vector<eng::WeakRef<ModalPopup>>& popups = ui->open_popups();
    return !popups.empty() && popups.back().get() == this;
}

void ModalPopup::open() {
    if (open_) return;
    open_ = true;
    eng::SceneTree* tree = get_tree();
    if (modal_enabled_) {
        if (UiSystem* ui = popups_owner("open")) ui->open_popups().push_back(eng::WeakRef<ModalPopup>(this));
        // Read before show() and the deferred grab, or the popup could remember one of its own
        // controls as the place to return to.
        previous_focus_ = tree ? eng::Gui::of(*tree).get_focus_owner() : nullptr;
    }
    show();
    if (modal_enabled_) {
        watch_focus(true);
        focus_default_at_end_of_frame();
    }
    opened.emit();
}

void ModalPopup::close() {
    if (!open_) return;
    open_ = false;
    // Leaving first drops the focus watch, so a focus change caused by hiding cannot pull focus
    // back in.
    leave_stack();
    hide();
    // The deferred call captures this weak copy instead of the popup, which may be gone by then;
    // the control is checked again for the same reason.
    eng::WeakRef<eng::Control> previous = previous_focus_;
    previous_focus_ = nullptr;
    if (eng::SceneTree* tree = get_tree()) {
        tree->call_deferred([previous] {
            eng::Control* c = previous.get();
            if (c && c->is_inside_tree() && c->is_visible_in_tree()) c->grab_focus();
        });
    }
    closed.emit();
}

eng::Control* ModalPopup::choose_default_focus() const {
    eng::Control* wanted = default_focus_.get();
    if (wanted && wanted->is_inside_tree() && focusable(*wanted)) return wanted;
    return first_focusable(*this, backdrop_);
}

void ModalPopup::focus_default_at_end_of_frame() {
    eng::SceneTree* tree = get_tree();
    if (!tree) return;
    tree->call_deferred(this, [this] {
        // The popup may have been closed between the request and the end of the frame.
        if (!open_) return;
        if (eng::Control* c = choose_default_focus()) c->grab_focus();
    });
}

void ModalPopup::on_focus_changed(eng::Control* focused) {
    // Only the top popup reacts; otherwise two stacked popups would keep taking focus from each
    // other. Losing focus to nothing is left alone.
    if (!focused || !open_ || !is_top()) return;
    if (focused == this || is_ancestor_of(focused)) return;
    focus_default_at_end_of_frame();
}

void ModalPopup::on_backdrop_input(eng::InputEvent& event) {
    auto* press = dynamic_cast<eng::InputEventMouseButton*>(&event);
    if (!press || !press->is_pressed()) return;
    // Whatever happens, a press on a modal backdrop reaches nothing beneath it.
    backdrop_->accept_event();
    // A lower popup swallows the press but stays open.
    if (is_top() && close_on_backdrop_click) close();
}

void ModalPopup::_unhandled_input(eng::InputEvent& event) {
    if (!open_ || !modal_enabled_ || !close_on_ui_cancel || !is_top()) return;
    if (!event.is_action_pressed("ui_cancel")) return;
    eng::SceneTree* tree = get_tree();
    // Recorded before close(), so that listeners to `closed` already see the cancel press as
    // consumed.
    if (UiSystem* ui = popups_owner())
        ui->cancel_frame = {tree->get_instance_id(), static_cast<int64_t>(tree->get_process_frames())};
    tree->set_input_as_handled();
    close();
}

bool ModalPopup::any_open() {
    UiSystem* ui = popups_owner();
    return ui && !ui->open_popups().empty();
}

bool ModalPopup::cancel_consumed_this_frame() {
    UiSystem* ui = popups_owner();
    if (!ui) return false;
    const UiSystem::CancelFrame& c = ui->cancel_frame;
    // The frame number means something only for the tree that counted it, so the tree is looked up
    // by id; if it no longer exists the answer is false.
    auto* tree = dynamic_cast<eng::SceneTree*>(eng::object_from_id(c.tree));
    return tree && c.frame == static_cast<int64_t>(tree->get_process_frames());
}

bool ModalPopup::cancel_consumed_by_this_press() {
    UiSystem* ui = popups_owner();
    if (!ui) return false;
    const UiSystem::CancelFrame& c = ui->cancel_frame;
    auto* tree = dynamic_cast<eng::SceneTree*>(eng::object_from_id(c.tree));
    if (!tree) return false;
    const auto frame = static_cast<int64_t>(tree->get_process_frames());
    // A popup closed in frame 120 gives true in frames 120 and 121 and false in 122.
    return c.frame == frame || c.frame + 1 == frame;
}

std::vector<ModalPopup*> ModalPopup::stack() {
    std::vector<ModalPopup*> out;
    if (UiSystem* ui = popups_owner()) {
        for (const eng::WeakRef<ModalPopup>& p : ui->open_popups()) out.push_back(p.get());
    }
    return out;
}

}  // namespace quib
