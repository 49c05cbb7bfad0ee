#pragma once

#include <string>

#include "engine/core/signal.h"
#include "main/ui/modal_popup.h"

namespace eng {
class Label;
class LineEdit;
}  // namespace eng

namespace quib {

class NinePatchButton;

// The guest's code entry: a field for the host's session code, an error line, connect and close.
class ConnectPopup : public ModalPopup {
public:
    ConnectPopup();
    std::string get_class_name() const override { return "ConnectPopup"; }

    const std::string& code_text() const { return code_text_; }
    // Typing hides the error line.
    void set_code_text(const std::string& text);
    // Enabled only while the trimmed code is not empty.
    bool is_connect_enabled() const { return !trim(code_text_).empty(); }
    // The connect button or the field's submit: announces the trimmed code, nothing when empty.
    void submit();
    void set_error(const std::string& message);
    void clear_error();
    bool is_error_visible() const { return error_visible_; }
    const std::string& error_text() const { return error_text_; }

    // A relay connection this popup asked for is under way until it fails or the popup closes.
    void attempt_started() { pending_attempt_ = true; }
    void attempt_ended() { pending_attempt_ = false; }
    bool has_pending_attempt() const { return pending_attempt_; }

    static std::string trim(const std::string& text);

    eng::Signal<const std::string&> address_submitted;

protected:
    void _ready() override;

private:
    void refresh();
    std::string code_text_;
    std::string error_text_;
    bool error_visible_ = false;
    bool pending_attempt_ = false;
    eng::LineEdit* field_ = nullptr;
    eng::Label* error_label_ = nullptr;
    NinePatchButton* connect_button_ = nullptr;
    NinePatchButton* close_button_ = nullptr;
};

}  // namespace quib
