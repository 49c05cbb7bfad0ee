/*
 * Builds the whole popup tree in the constructor, fills it from a unit in open(), and keeps the
 * health display current through signals on that unit's info. Main content and the description
 * panel share one column and swap visibility, so a description takes the place of the name,
 * health, stats and deck. The close button, a click on the backdrop, the cancel action and the
 * unit's death lead to close(), which drops the unit's signals, emits closed and queues the popup
 * for freeing.
 */
#include "main/chief/gadgets/fairy/soul_popup.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "main/battle/interface/framed_column.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/ui/widget/hero_stats/hero_stats_widget.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

// The child pointers are filled here rather than in _ready(), so open() can write to the labels,
// bar and deck as soon as the object exists. The backdrop is added before the column and so lies
// beneath it, and the full-screen parent ignores the mouse so that it takes no clicks itself.
SoulPopup::SoulPopup() {
    set_name("SoulPopup");
    set_layer(Main::POPUP);
    auto* screen = create_child<eng::Control>();
    screen->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    screen->set_mouse_filter(eng::MouseFilter::IGNORE);
    backdrop_ = add_unique<eng::ColorRect>(*this, *screen, "Backdrop");
    backdrop_->set_color(eng::Color(0.02, 0.04, 0.08, 0.6));
    backdrop_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    eng::VBoxContainer* column = build_framed_column(*this, *screen, 640.0);
    auto* main_content = add_unique<eng::VBoxContainer>(*this, *column, "MainContent");
    main_content->add_theme_constant_override("separation", 12);
    main_content_ = main_content;
    name_label_ = add_column_label(*this, *main_content, "UnitNameLabel", FontGlob::MED_PLUS);
    hp_bar_ = add_unique<NinePatchProgressBar>(*this, *main_content, "HpBar");
    hp_bar_->set_custom_minimum_size({0.0, 22.0});
    hp_label_ = add_column_label(*this, *main_content, "HpValueLabel", FontGlob::X_SMALL);
    auto* stats_row = add_unique<eng::HBoxContainer>(*this, *main_content, "StatsRow");
    stats_row->set_alignment(eng::BoxAlignment::CENTER);
    stats_row_ = stats_row;
    stats_ = add_unique<HeroStatsWidget>(*this, *stats_row, "HeroStatsWidget");
    deck_ = add_unique<eng::HFlowContainer>(*this, *main_content, "DeckContainer");
    description_panel_ = add_unique<NinePatchPanel>(*this, *column, "DescriptionPanel");
    // Starts hidden because main content is the first view; open_description() and
    // close_description() flip the two together.
    description_panel_->set_visible(false);
    auto* description_column = description_panel_->create_child<eng::VBoxContainer>();
    description_column->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    description_holder_ = add_unique<eng::VBoxContainer>(*this, *description_column, "DescriptionHolder");
    close_description_ = add_unique<NinePatchButton>(*this, *description_column, "CloseDescription");
    close_description_->set_button_text("BACK");
    close_description_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    close_button_ = add_unique<CloseMenuButton>(*this, *column, "CloseMenuButton");
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

SoulPopup::~SoulPopup() = default;

void SoulPopup::_ready() {
    set_layer(Main::POPUP);
    close_button_->pressed_complete.connect(this, &SoulPopup::close);
    backdrop_->gui_input.connect(this, &SoulPopup::on_backdrop_input);
    close_description_->pressed.connect(this, &SoulPopup::close_description);
    set_process_unhandled_input(true);
    close_button_->grab_focus();
}

// Can be called again for another unit: the old unit's signals are dropped first, while unit_info
// still points at it, because disconnect_unit() finds the signals through that reference. A null
// unit, or one without info, leaves both the health and death signals unconnected.
void SoulPopup::open(UnitRoot* unit_root_) {
    disconnect_unit();
    unit_root = eng::WeakRef<UnitRoot>(unit_root_);
    UnitInfo* info = unit_root_ ? unit_root_->get_unit_info() : nullptr;
    unit_info = eng::WeakRef<UnitInfo>(info);
    if (!info) return;
    name_label_->set_text("[center]" + info->display_name + "[/center]");
    hp_bar_->set_max(info->max_health);
    // Called once by hand, since the signal connected next reports only later changes.
    on_health(info->current_health);
    health_ = info->current_health_updated.connect(this, &SoulPopup::on_health);
    // Death closes the popup by itself, so it does not stay open over a dead combatant.
    died_ = info->died.connect(this, &SoulPopup::close);
    std::shared_ptr<UnitData> data = unit_root_->unit_data;
    // A unit without data keeps its name, health and deck but hides the stats row.
    stats_row_->set_visible(data != nullptr);
    if (data) {
        stats_->data = data;
        stats_->update_from_data();
    }
    // Clears the skills of an earlier open(), which would otherwise stay in front of the new ones.
    Glob::free_children(*deck_);
    SkillDeck* skill_deck = unit_root_->get_skill_deck();
    if (!skill_deck) return;
    for (Skill* skill : skill_deck->skill_list) {
        if (!skill) continue;
        std::unique_ptr<FramedSkill> framed =
            SkillGlob::get().get_framed_skill(skill->library_id, skill->skill_name);
        // A skill for which no frame can be made is left out, and the rest of the deck still
        // shows.
        if (!framed) continue;
        framed->enable_name();
        // The press handler outlives this loop and the skill may be gone by the time it runs. The
        // weak reference then yields null, which open_description() ignores.
        eng::WeakRef<Skill> shown(skill);
        framed->pressed.connect(this, [this, shown] { open_description(shown.get()); });
        deck_->add_child(std::move(framed));
    }
}

// Without a living info the current health doubles as the maximum, so the bar reads full. With
// health 30 of 80 the bar is set to 30 on a range of 80 and the label reads "30 / 80" between its
// centre tags.
void SoulPopup::on_health(int health) {
    UnitInfo* info = unit_info.get();
    const int max_health = info ? info->max_health : health;
    hp_bar_->set_max(max_health);
    hp_bar_->set_value(health);
    hp_label_->set_text("[center]" + eng::strf(HpFormat, health, max_health) + "[/center]");
}

void SoulPopup::open_description(Skill* skill) {
    // One description at a time: while a box is alive, further requests are dropped instead of
    // stacking a second box in the holder.
    if (!skill || description_box_) return;
    main_content_->set_visible(false);
    description_panel_->set_visible(true);
    std::unique_ptr<SkillDescriptionBox> box = SkillGlob::get().get_description_box(*skill);
    if (box)
        description_box_ = eng::WeakRef<SkillDescriptionBox>(
            static_cast<SkillDescriptionBox*>(description_holder_->add_child(std::move(box))));
    close_description_->grab_focus();
}

bool SoulPopup::is_description_open() const { return description_box_.get() != nullptr; }

void SoulPopup::close_description() {
    if (SkillDescriptionBox* box = description_box_.get()) box->queue_free();
    // queue_free() is deferred, so the reference is cleared at once; is_description_open() then
    // answers false straight away and another skill can be opened.
    description_box_.reset();
    description_panel_->set_visible(false);
    main_content_->set_visible(true);
}

void SoulPopup::on_backdrop_input(eng::InputEvent& event) {
    auto* press = dynamic_cast<eng::InputEventMouseButton*>(&event);
    // Acts on the press of the left button; its release, other buttons and mouse motion pass
    // without effect.
    if (press && press->is_pressed() && press->button_index == eng::MouseButton::LEFT) close();
}

void SoulPopup::_unhandled_input(eng::InputEvent& event) {
    if (!event.is_action_pressed("ui_cancel")) return;
    // Marked as handled before anything closes, so that one cancel press does not also reach other
    // listeners.
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    // Cancel steps back one level: from a description to the main content, and from there out of
    // the popup.
    if (is_description_open()) {
        close_description();
    } else {
        close();
    }
}

void SoulPopup::disconnect_unit() {
    UnitInfo* info = unit_info.get();
    // With the info gone there is no signal object left to disconnect from.
    if (!info) return;
    if (health_) info->current_health_updated.disconnect(health_);
    if (died_) info->died.disconnect(died_);
    health_ = died_ = {};
}

void SoulPopup::close() {
    // Several paths can ask for closing before the deferred free takes place; the flag lets closed
    // fire just once.
    if (closing_) return;
    closing_ = true;
    // Comes before closed is emitted, so that a health change or death set off by a listener no
    // longer reaches this popup.
    disconnect_unit();
    closed.emit();
    queue_free();
}

}  // namespace quib
