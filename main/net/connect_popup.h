#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace quib {

// The guest's code entry; its widgets and the modal frame come with the popups' own work.
class ConnectPopup : public eng::Node {
public:
    ConnectPopup() { set_name("ConnectPopup"); }

    const std::string& code_text() const { return code_text_; }
    // Typing hides the error line.
    void set_code_text(const std::string& text);
    // Enabled only while the trimmed code is not empty.
    bool is_connect_enabled() const { return !trimmed().empty(); }
    // The connect button or the field's submit: announces the trimmed code, nothing when empty.
    void submit();
    void set_error(const std::string& message);
    void clear_error();
    bool is_error_visible() const { return error_visible_; }
    const std::string& error_text() const { return error_text_; }

    eng::Signal<const std::string&> address_submitted;

private:
    std::string trimmed() const;
    std::string code_text_;
    std::string error_text_;
    bool error_visible_ = false;
};

}  // namespace quib
