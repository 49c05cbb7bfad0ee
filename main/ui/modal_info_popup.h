#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "main/ui/modal_popup.h"

namespace eng {
class MarginContainer;
class Node;
}  // namespace eng

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;

// A title, a description, an optional embedded display and a close button: what an information
// node on the map shows.
class ModalInfoPopup : public ModalPopup {
public:
    // Builds the embedded display; the popup owns what it returns.
    using DisplayScene = std::function<std::unique_ptr<eng::Node>()>;

    ModalInfoPopup();
    std::string get_class_name() const override { return "ModalInfoPopup"; }

    void configure(const std::string& title, const std::string& description, DisplayScene display_scene = {});
    void close() override;

    NinePatchPanel* panel() const { return panel_; }
    QuibTextLabel* title_label() const { return title_; }
    QuibTextLabel* description_label() const { return description_; }
    eng::MarginContainer* display_holder() const { return holder_; }
    NinePatchButton* close_button() const { return close_button_; }
    eng::Node* display_instance() const { return display_.get(); }

protected:
    void _ready() override;

private:
    NinePatchPanel* panel_ = nullptr;
    eng::MarginContainer* content_ = nullptr;
    QuibTextLabel* title_ = nullptr;
    QuibTextLabel* description_ = nullptr;
    eng::MarginContainer* holder_ = nullptr;
    NinePatchButton* close_button_ = nullptr;
    eng::WeakRef<eng::Node> display_;
};

}  // namespace quib
