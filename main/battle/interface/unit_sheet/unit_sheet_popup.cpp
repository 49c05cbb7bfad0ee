/*
 * Shows a modal sheet with a unit's name and one row for each of its effects. The constructor
 * builds the widgets, _ready wires the closing controls and the refresh timer, and open connects
 * the unit's signals and fills the rows. Effects coming and going then add or remove single rows,
 * while the timer rewrites the remaining times. The button, the backdrop and the unit's death all
 * lead to close, which undoes the connections before it frees the popup.
 */
#include "main/battle/interface/unit_sheet/unit_sheet_popup.h"

#include "engine/core/timer.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/margin_container.h"
#include "main/battle/interface/framed_column.h"
#include "main/battle/interface/unit_sheet/effect_row.h"
#include "main/main.h"
#include "main/ui/font_glob.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// The modal part: its backdrop dims the battle and takes the pointer; only the popup closes it.
class InspectModal : public ModalPopup {
public:
    InspectModal() {
        set_name("InspectModal");
        // The modal must not close by itself, or the popup's own close would be bypassed and
        // `closed` never emitted.
        close_on_backdrop_click = false;
        close_on_ui_cancel = false;
    }
};

}  // namespace

UnitInspectPopup::UnitInspectPopup() {
    set_name("UnitInspectPopup");
    set_layer(Main::POPUP);
    auto* modal = add_unique<InspectModal>(*this, *this, "Modal");
    modal->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    eng::VBoxContainer* column = build_framed_column(*this, *modal, 600.0);
    column->add_theme_constant_override("separation", 14);
    unit_name_label_ = add_unique<QuibTextLabel>(*this, *column, "UnitNameLabel");
    unit_name_label_->set_font_size_id(FontGlob::MED_PLUS);
    unit_name_label_->set_fit_content(true);
    unit_name_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    empty_label_ = add_unique<QuibTextLabel>(*this, *column, "EmptyLabel", EmptyText);
    empty_label_->set_font_size_id(FontGlob::X_SMALL);
    empty_label_->set_fit_content(true);
    empty_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    effects_list_ = add_unique<eng::VBoxContainer>(*this, *column, "EffectsList");
    effects_list_->add_theme_constant_override("separation", 8);
    close_button_ = add_unique<CloseMenuButton>(*this, *column, "CloseMenuButton");
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    backdrop_ = modal->backdrop();
}

UnitInspectPopup::~UnitInspectPopup() = default;

void UnitInspectPopup::_ready() {
    auto* modal = static_cast<ModalPopup*>(get_node_or_null("%Modal"));
    backdrop_ = modal->backdrop();
    modal->set_default_focus(close_button_);
    close_button_->pressed_complete.connect(this, &UnitInspectPopup::close);
    if (backdrop_) backdrop_->gui_input.connect(this, &UnitInspectPopup::on_backdrop_input);
    auto timer = std::make_unique<eng::Timer>();
    timer->set_wait_time(DurationRefreshInterval);
    timer->set_one_shot(false);
    // Times are read while the game itself is paused too.
    timer->set_process_mode(eng::Node::ProcessMode::ALWAYS);
    // The timer is null until this point, which is why open and close test it first.
    timer_ = static_cast<eng::Timer*>(add_child(std::move(timer)));
    timer_->timeout.connect(this, &UnitInspectPopup::refresh_durations);
    // Opened last, with the default focus and the input handlers already in place.
    modal->open();
}

// Reacts to the press of the left button alone; releases, other buttons and other kinds of event
// are ignored.
void UnitInspectPopup::on_backdrop_input(eng::InputEvent& event) {
    auto* press = dynamic_cast<eng::InputEventMouseButton*>(&event);
    if (press && press->is_pressed() && press->button_index == eng::MouseButton::LEFT) close();
}

void UnitInspectPopup::open(UnitRoot* unit_root_) {
    unit_root = eng::WeakRef<UnitRoot>(unit_root_);
    UnitInfo* info = unit_root_ ? unit_root_->get_unit_info() : nullptr;
    unit_info = eng::WeakRef<UnitInfo>(info);
    // Without a UnitInfo there is nothing to follow, so no rows are built and no signals
    // connected.
    if (!info) return;
    unit_name_label_->set_text(info->display_name);
    disconnect_unit();
    // The connections are kept so that disconnect_unit can cut exactly these three.
    added_ = info->effect_added.connect(this, [this](const std::string& key) { add_row(key); });
    removed_ = info->effect_removed.connect(this, [this](const std::string& key) { remove_row(key); });
    died_ = info->died.connect(this, &UnitInspectPopup::close);
    rebuild();
    if (timer_) timer_->start();
}

// Clearing the handles at the end makes a repeated call do nothing. If the unit's info is already
// gone, there is nothing left to disconnect from.
void UnitInspectPopup::disconnect_unit() {
    UnitInfo* info = unit_info.get();
    if (!info) return;
    if (added_) info->effect_added.disconnect(added_);
    if (removed_) info->effect_removed.disconnect(removed_);
    if (died_) info->died.disconnect(died_);
    added_ = removed_ = died_ = {};
}

void UnitInspectPopup::rebuild() {
    for (auto& [key, row] : rows_) {
        if (row) row->queue_free();
    }
    // Cleared before refilling, since add_row refuses a key that is still in the map.
    rows_.clear();
    if (UnitInfo* info = unit_info.get()) {
        for (const auto& [key, holder] : info->unit_effects_dict) add_row(key);
    }
    // Needed for a unit without effects, where add_row is never reached to update the label.
    update_empty_label();
}

// A key that already has a row keeps it, so an effect announced twice is listed once.
void UnitInspectPopup::add_row(const std::string& key) {
    if (rows_.contains(key)) return;
    auto* row = effects_list_->create_child<UnitInspectEffectRow>();
    row->bind(key, unit_root.get());
    row->wiki_requested.connect(this, &UnitInspectPopup::on_wiki_requested);
    rows_[key] = eng::WeakRef<UnitInspectEffectRow>(row);
    update_empty_label();
}

void UnitInspectPopup::remove_row(const std::string& key) {
    auto it = rows_.find(key);
    if (it == rows_.end()) return;
    if (UnitInspectEffectRow* row = it->second.get()) row->queue_free();
    // The key goes at once although the row is freed later, so the same effect can return with a
    // new row in the meantime.
    rows_.erase(it);
    update_empty_label();
}

// Gives null both for an unknown key and for a row that no longer exists.
UnitInspectEffectRow* UnitInspectPopup::row_for(const std::string& key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : it->second.get();
}

// Counts the map and not the list's children, because rows queued for freeing may still be among
// those.
void UnitInspectPopup::update_empty_label() { empty_label_->set_visible(rows_.empty()); }

void UnitInspectPopup::refresh_durations() {
    for (auto& [key, row] : rows_) {
        if (row) row->refresh_duration();
    }
}

void UnitInspectPopup::on_wiki_requested(const std::string& wiki_key) {
    // One wiki window at most: the interface keeps it and turns the open one to a later page.
    UiGlob::get().show_map_wiki(wiki_key, this);
}

// Several routes lead here, and closing the modal or emitting `closed` could lead back, so the
// flag is set before anything else and later calls return at once. The unit's signals and the
// timer are stopped first, so no row is added or refreshed during the rest.
void UnitInspectPopup::close() {
    if (closing_) return;
    closing_ = true;
    disconnect_unit();
    if (timer_) timer_->stop();
    // The modal is closed only if it is open, as close may also be called before _ready has opened
    // it.
    if (auto* modal = static_cast<ModalPopup*>(get_node_or_null("%Modal")); modal && modal->is_open()) {
        modal->close();
    }
    // Emitted before the popup is queued for freeing, so listeners still find it whole.
    closed.emit();
    queue_free();
}

}  // namespace quib
