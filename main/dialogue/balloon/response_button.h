#pragma once

#include <string>

#include "engine/core/task.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

class QuibTextLabel;

// A response as a button: its rich text label sets the height, so long choices wrap.
class DialogueResponseButton : public NinePatchButton {
public:
    static constexpr double _MARGIN_Y = 18.0;
    DialogueResponseButton();
    std::string get_class_name() const override { return "DialogueResponseButton"; }

    // Before the button enters the tree.
    void set_response_text(std::string text) { text_ = std::move(text); }
    const std::string& response_text() const { return text_; }
    QuibTextLabel* label() const { return label_; }

protected:
    void _ready() override;

private:
    eng::Task<void> fit_height();
    std::string text_ = "DEFAULT";
    QuibTextLabel* label_ = nullptr;
};

}  // namespace quib
