/*
 * Declares a popup layer that shows one unit at a time and watches it without owning it. A caller
 * hands the unit to open() and listens to closed to learn when the popup goes away. Units, their
 * info and the description box are held weakly because they can be freed while the popup is on
 * screen.
 */
#pragma once

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class ColorRect;
class Control;
class FlowContainer;
class InputEvent;
}  // namespace eng

namespace quib {

class CloseMenuButton;
class HeroStatsWidget;
class NinePatchButton;
class NinePatchPanel;
class NinePatchProgressBar;
class QuibTextLabel;
class Skill;
class SkillDescriptionBox;
class UnitInfo;
class UnitRoot;

// One combatant's soul: name, health, stats and skill deck, each skill's description on demand.
class SoulPopup : public eng::CanvasLayer {
public:
    static constexpr const char* Scene = "main/chief/gadgets/fairy/soul_popup";
    static constexpr const char* HpFormat = "%d / %d";

    SoulPopup();
    ~SoulPopup() override;
    std::string get_class_name() const override { return "SoulPopup"; }

    // Emitted once, before the popup is queued for freeing, so listeners can still read its
    // members.
    eng::Signal<> closed;
    eng::WeakRef<UnitRoot> unit_root;
    // Kept besides unit_root because the health and death signals live on the info, and
    // disconnecting needs that same object.
    eng::WeakRef<UnitInfo> unit_info;

    void open(UnitRoot* unit_root_);
    // Safe to call repeatedly; calls after the first do nothing.
    void close();
    void open_description(Skill* skill);
    void close_description();
    bool is_description_open() const;

    QuibTextLabel* unit_name_label() const { return name_label_; }
    QuibTextLabel* hp_value_label() const { return hp_label_; }
    NinePatchProgressBar* hp_bar() const { return hp_bar_; }
    eng::Control* stats_row() const { return stats_row_; }
    eng::FlowContainer* deck_container() const { return deck_; }

protected:
    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void on_health(int health);
    void on_backdrop_input(eng::InputEvent& event);
    void disconnect_unit();

    // The raw pointers below refer to nodes of this popup's own tree, set in the constructor; the
    // tree owns them.
    QuibTextLabel* name_label_ = nullptr;
    QuibTextLabel* hp_label_ = nullptr;
    NinePatchProgressBar* hp_bar_ = nullptr;
    eng::Control* stats_row_ = nullptr;
    HeroStatsWidget* stats_ = nullptr;
    eng::FlowContainer* deck_ = nullptr;
    eng::Control* main_content_ = nullptr;
    NinePatchPanel* description_panel_ = nullptr;
    eng::Control* description_holder_ = nullptr;
    NinePatchButton* close_description_ = nullptr;
    CloseMenuButton* close_button_ = nullptr;
    eng::ColorRect* backdrop_ = nullptr;
    // Empty while no description box is shown, which is what makes it the test for an open
    // description.
    eng::WeakRef<SkillDescriptionBox> description_box_;
    // Belong to the info in unit_info and must be dropped before that reference moves to another
    // unit.
    eng::Connection health_, died_;
    bool closing_ = false;
};

}  // namespace quib
