/*
 * Shows a list of choices as a column of buttons inside a scrolling frame, over a dimmed backdrop
 * that fills the viewport. show_for discards the old rows, builds new ones, waits a frame, then
 * calls place, which sizes the frame and picks the side of the anchor. Opening also pushes a focus
 * trap, which close removes again, so hiding the list by other means would leave the trap behind.
 * A row press goes through choose, which reports the index and closes; the backdrop and the cancel
 * action close without reporting anything.
 */
#include "main/ui/nine_patch/nine_patch_option_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"

namespace quib {

namespace {
constexpr double BodyPadding = 9.0;
}

NinePatchOptionPopup::NinePatchOptionPopup() {
    // The popup is a child of the button that opens it, yet show_for places it at {0, 0} with the
    // viewport's size and uses the anchor's global rectangle for the body, so its coordinates must
    // not depend on the parent.
    set_as_top_level(true);
    set_z_as_relative(false);
    set_z_index(PopupZ);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    backdrop_ = create_child<eng::ColorRect>(eng::Color(0, 0, 0, 0.25));
    backdrop_->set_name("Backdrop");
    backdrop_->set_unique_name_in_owner(true);
    backdrop_->set_mouse_filter(eng::MouseFilter::STOP);
    backdrop_->gui_input.connect(this, [this](eng::InputEvent& event) {
        auto* button = dynamic_cast<const eng::InputEventMouseButton*>(&event);
        if (button && button->is_pressed() && button->button_index == eng::MouseButton::LEFT) {
            close();
            backdrop_->accept_event();
        }
    });
    body_ = create_child<NinePatchPanel>();
    body_->set_name("Body");
    body_->set_unique_name_in_owner(true);
    body_->set_by_id = UiColor::MENU_INNER;
    body_->set_mouse_filter(eng::MouseFilter::STOP);
    scroll_ = body_->create_child<eng::ScrollContainer>();
    scroll_->set_name("Scroll");
    scroll_->set_unique_name_in_owner(true);
    scroll_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    // With full-rect anchors, positive offsets on the left and top and negative ones on the right
    // and bottom inset the list by 9 on each side. Top and bottom together make 18, the
    // RowsPadding that place adds to the height.
    for (eng::Side side : {eng::Side::LEFT, eng::Side::TOP}) scroll_->set_offset(side, BodyPadding);
    for (eng::Side side : {eng::Side::RIGHT, eng::Side::BOTTOM}) scroll_->set_offset(side, -BodyPadding);
    scroll_->set_horizontal_scroll_mode(eng::ScrollMode::DISABLED);
    scroll_->set_follow_focus(true);
    rows_box_ = scroll_->create_child<eng::VBoxContainer>();
    rows_box_->set_name("Rows");
    rows_box_->set_unique_name_in_owner(true);
    rows_box_->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
}

void NinePatchOptionPopup::_ready() { set_visible(false); }

eng::Task<void> NinePatchOptionPopup::show_for(eng::Control* anchor, std::vector<std::string> items,
                                               int selected_idx, FontGlob::FontSize font_size_id,
                                               int max_height) {
    // The anchor may be destroyed during the one-frame wait below, so only a weak reference is
    // carried across it.
    eng::WeakRef<eng::Control> anchor_ref(anchor);
    for (const auto& row : rows_) {
        if (NinePatchButton* button = row.get()) button->queue_free();
    }
    rows_.clear();
    UiGlob& ui = UiGlob::get();
    for (size_t i = 0; i < items.size(); ++i) {
        auto row = UiGlob::NinePatchButtonScene();
        row->should_override_id = true;
        row->set_button_text(items[i]);
        row->font_size_id = font_size_id;
        row->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
        row->set_color_to_use(ui.get_color_from_enum(
            static_cast<int>(i) == selected_idx ? UiColor::ACCENT : UiColor::BUTTON_NEUTRAL));
        auto* added = static_cast<NinePatchButton*>(rows_box_->add_child(std::move(row)));
        // Each row captures its own index by value, so a press still reports the right item after
        // the loop has ended.
        const int idx = static_cast<int>(i);
        added->pressed.connect(this, [this, idx] { choose(idx); });
        rows_.emplace_back(added);
    }
    co_await eng::next_frame();
    eng::Control* a = anchor_ref.get();
    if (!a || !get_tree()) co_return;
    const double viewport_height = eng::Gui::of(*get_tree()).get_viewport_size().y;
    set_position({0, 0});
    set_size(eng::Gui::of(*get_tree()).get_viewport_size());
    backdrop_->set_position({0, 0});
    backdrop_->set_size(get_size());
    place(a->get_global_rect(), viewport_height, max_height);
    set_visible(true);
    eng::Gui::of(*get_tree()).push_focus_trap(this);
    // The target is worked out when the deferred call runs. No selection (-1) falls back to row 0,
    // and with no rows the size test fails and nothing takes focus.
    get_tree()->call_deferred(this, [this, selected_idx] {
        const int target =
            selected_idx >= 0 && selected_idx < static_cast<int>(rows_.size()) ? selected_idx : 0;
        if (target < static_cast<int>(rows_.size())) {
            if (NinePatchButton* row = rows_[target].get()) row->grab_focus();
        }
    });
}

void NinePatchOptionPopup::place(const eng::Rect2& anchor, double viewport_height, int max_height) {
    double rows_height = 0.0;
    for (const auto& row : rows_) {
        if (NinePatchButton* button = row.get()) rows_height += button->get_combined_minimum_size().y;
    }
    if (rows_.size() > 1)
        rows_height += rows_box_->get_theme_constant("separation") * double(rows_.size() - 1);
    // Raising a negative max_height to 0 keeps the clamp's bounds in order. Three rows of 30 with
    // a separation of 4 give 90 + 8 + 18 = 116, unless max_height is smaller.
    const double natural =
        std::clamp(std::floor(rows_height + RowsPadding), 0.0, double(std::max(0, max_height)));
    const double width = std::floor(anchor.size.x);
    const double room_below = viewport_height - (anchor.position.y + anchor.size.y) - EdgeMargin;
    const double room_above = anchor.position.y - EdgeMargin;
    // Goes above only when the list does not fit below and there is more room above. In a viewport
    // 600 high, an anchor at y 500 and 40 tall leaves 56 below and 496 above, so a list of 116
    // opens upward at y 384.
    placed_above_ = !(natural <= room_below || room_below >= room_above);
    const double room = placed_above_ ? room_above : room_below;
    const double height = std::max(0.0, std::floor(std::clamp(natural, 0.0, std::max(0.0, room))));
    body_->set_size({width, height});
    body_->set_position(placed_above_ ? eng::Vector2{anchor.position.x, anchor.position.y - height}
                                      : eng::Vector2{anchor.position.x, anchor.position.y + anchor.size.y});
}

void NinePatchOptionPopup::close() {
    if (get_tree()) eng::Gui::of(*get_tree()).remove_focus_trap(this);
    set_visible(false);
}

void NinePatchOptionPopup::choose(int idx) {
    // Emitted before closing, so the listeners see the choice while the list is still open.
    item_chosen.emit(idx);
    close();
}

void NinePatchOptionPopup::_gui_input(eng::InputEvent& event) {
    // The visibility test leaves the cancel action unconsumed while the list is closed.
    if (is_visible() && event.is_action_pressed("ui_cancel")) {
        close();
        accept_event();
    }
}

}  // namespace quib
