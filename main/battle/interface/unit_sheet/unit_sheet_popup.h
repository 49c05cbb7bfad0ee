#pragma once

#include <map>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class ColorRect;
class InputEvent;
class Node;
class Timer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class CloseMenuButton;
class NinePatchPanel;
class QuibTextLabel;
class UnitInfo;
class UnitInspectEffectRow;
class UnitRoot;

// Names a unit and lists every effect it carries, kept current while it is open. Opened through
// the interface facade, which pauses the battle for it.
class UnitInspectPopup : public eng::CanvasLayer {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_sheet/unit_sheet_popup";
    static constexpr const char* MapWikiScene = "main/menu/wiki/map_wiki";
    static constexpr double DurationRefreshInterval = 0.25;
    static constexpr const char* EmptyText = "No effects.";

    UnitInspectPopup();
    ~UnitInspectPopup() override;
    std::string get_class_name() const override { return "UnitInspectPopup"; }

    eng::WeakRef<UnitRoot> unit_root;
    eng::WeakRef<UnitInfo> unit_info;
    eng::Signal<> closed;

    // Fills the popup for the unit and follows it: its death closes the popup.
    void open(UnitRoot* unit_root_);
    // Announces `closed` once and frees the popup.
    void close();
    void on_backdrop_clicked() { close(); }

    QuibTextLabel* unit_name_label() const { return unit_name_label_; }
    QuibTextLabel* empty_label() const { return empty_label_; }
    eng::VBoxContainer* effects_list() const { return effects_list_; }
    CloseMenuButton* close_button() const { return close_button_; }
    eng::ColorRect* backdrop() const { return backdrop_; }
    eng::Timer* refresh_timer() const { return timer_; }
    // The row shown for an effect key, or nullptr.
    UnitInspectEffectRow* row_for(const std::string& key) const;
    size_t row_count() const { return rows_.size(); }

protected:
    void _ready() override;

private:
    void rebuild();
    void add_row(const std::string& key);
    void remove_row(const std::string& key);
    void update_empty_label();
    void refresh_durations();
    void on_wiki_requested(const std::string& wiki_key);
    void on_backdrop_input(eng::InputEvent& event);
    void disconnect_unit();

    QuibTextLabel* unit_name_label_ = nullptr;
    QuibTextLabel* empty_label_ = nullptr;
    eng::VBoxContainer* effects_list_ = nullptr;
    CloseMenuButton* close_button_ = nullptr;
    eng::ColorRect* backdrop_ = nullptr;
    eng::Timer* timer_ = nullptr;
    std::map<std::string, eng::WeakRef<UnitInspectEffectRow>> rows_;
    eng::Connection added_, removed_, died_;
    bool closing_ = false;
};

}  // namespace quib
