#pragma once

#include <memory>
#include <string>

#include "engine/core/class_info.h"
#include "engine/ui/control.h"

namespace eng {
class HttpRequest;
class TextEdit;
}  // namespace eng

namespace quib {

class NinePatchButton;
class NinePatchLineEdit;
class NinePatchOptionButton;
class QuibTextLabel;

// The form that sends a player's remark to the feedback server; F1 opens and closes it on every screen.
class FeedbackMenu : public eng::Control {
    ENG_CLASS(FeedbackMenu)
public:
    // The server's address is the player's setting; no address is built in.
    static constexpr const char* SETTINGS_FILE = "feedback_settings.quibsave";
    static constexpr const char* AddressKey = "address";
    static constexpr int Port = 8080;
    static constexpr const char* Path = "/feedback";
    static constexpr double HideDelay = 1.5;
    static constexpr const char* EmptyText = "Please enter some feedback.";
    static constexpr const char* SendingText = "Sending...";
    static constexpr const char* SentText = "Feedback sent! Thanks.";
    static constexpr const char* FailedText = "Failed to send. Try again.";

    FeedbackMenu();
    ~FeedbackMenu() override;
    std::string get_class_name() const override { return "FeedbackMenu"; }

    // A bare host gives "http://host:8080/feedback"; an address with its scheme is used as written.
    static std::string endpoint_for(const std::string& address);
    // The endpoint from the settings file; empty when none is set.
    static std::string stored_endpoint();
    // The JSON body sent for a remark.
    static std::string request_body(const std::string& name, const std::string& category,
                                    const std::string& message);

    void open();
    void close();
    void toggle();
    void submit();
    void cancel();

    NinePatchLineEdit* name_edit() const { return name_edit_; }
    NinePatchOptionButton* category_option() const { return category_option_; }
    eng::TextEdit* message_edit() const { return message_edit_; }
    NinePatchButton* submit_button() const { return submit_button_; }
    NinePatchButton* cancel_button() const { return cancel_button_; }
    QuibTextLabel* status_label() const { return status_label_; }
    bool is_sending() const;

protected:
    void _ready() override;
    void _input(eng::InputEvent& event) override;
    void _process(double delta) override;

private:
    void finish(bool delivered);
    void set_buttons_enabled(bool on);

    NinePatchLineEdit* name_edit_ = nullptr;
    NinePatchOptionButton* category_option_ = nullptr;
    eng::TextEdit* message_edit_ = nullptr;
    NinePatchButton* submit_button_ = nullptr;
    NinePatchButton* cancel_button_ = nullptr;
    QuibTextLabel* status_label_ = nullptr;
    std::unique_ptr<eng::HttpRequest> request_;
    double hide_in_ = -1;
};

}  // namespace quib
