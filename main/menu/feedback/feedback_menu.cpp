/*
 * Builds the feedback form in the constructor, keeps it hidden until F1, and sends what the player
 * wrote as one JSON post. submit() checks the message, locks the buttons and starts the request;
 * _process() then polls for the reply on later frames and hands the outcome to finish(), which
 * unlocks the form and, on success, starts the countdown that closes it. The request, the
 * countdown and the button state are shared between these steps, so open() resets all three. The
 * server's address is looked up in the settings file at each submit.
 */
#include "main/menu/feedback/feedback_menu.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/net/http_request.h"
#include "engine/ui/gui.h"
#include "engine/ui/text_edit.h"
#include "main/menu/menu_glob.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

// The form covers this whole area; its parts are placed relative to the panel, whose size follows.
constexpr eng::Vector2 Screen{1408, 792};
constexpr eng::Vector2 PanelSize{780, 620};

// Cuts blanks at both ends and keeps those inside. For " hi \n" the first non-blank is at 1 and
// the last at 2, so substr(1, 2) gives "hi". Text of blanks only returns early, because the length
// below is computed from a position that must exist.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A host name or address, with nothing that could reach past the host part.
bool is_plain_host(const std::string& host) {
    // The empty check is needed because all_of is true for an empty range. The characters are
    // taken as unsigned, since isalnum is undefined for negative values. A slash, a space or an
    // "@" makes the whole text fail.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

// Puts a field's name to its left. At x 40 and 180 wide it ends at 220, where the input fields
// begin, so a wider caption means moving the fields too.
QuibTextLabel* caption(eng::Node& owner, eng::Node& parent, std::string_view name, const char* text,
                       eng::Vector2 pos) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name, text);
    label->set_font_size_id(FontGlob::X_SMALL);
    label->set_position(pos);
    label->set_size({180, 40});
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

}  // namespace

FeedbackMenu::FeedbackMenu() : request_(std::make_unique<eng::HttpRequest>()) {
    set_name("FeedbackMenu");
    set_size(Screen);
    // F1 works on every screen, the paused ones too.
    set_process_mode(eng::Node::ProcessMode::ALWAYS);
    auto* panel = add_dimmed_panel(*this, 0.5, UiColor::POPUP, PanelSize);
    auto* title = add_unique<QuibTextLabel>(*this, *panel, "TitleLabel", "SEND FEEDBACK");
    title->set_font_size_id(FontGlob::MED);
    title->set_horizontal_alignment(eng::HAlign::CENTER);
    title->set_position({0, 18});
    title->set_size({PanelSize.x, 56});
    title->set_mouse_filter(eng::MouseFilter::IGNORE);

    caption(*this, *panel, "NameCaption", "Name", {40, 98});
    name_edit_ = add_unique<NinePatchLineEdit>(*this, *panel, "NameEdit");
    name_edit_->font_size_id = FontGlob::X_SMALL;
    name_edit_->set_placeholder("optional");
    name_edit_->set_max_length(60);
    name_edit_->set_position({220, 88});
    name_edit_->set_size({520, 56});
    caption(*this, *panel, "CategoryCaption", "About", {40, 170});
    category_option_ = add_unique<NinePatchOptionButton>(*this, *panel, "CategoryOption");
    category_option_->font_size_id = FontGlob::X_SMALL;
    category_option_->set_items({"Bug", "Idea", "Balance", "Story and text", "Other"});
    category_option_->set_focus_mode(eng::FocusMode::ALL);
    category_option_->set_position({220, 160});
    category_option_->set_size({520, 56});
    caption(*this, *panel, "MessageCaption", "Message", {40, 240});
    // The frame is only a backdrop and the text edit is its sibling, not its child, so moving one
    // means moving the other. The frame is 780 - 72 = 708 wide and the edit 780 - 96 = 684, which
    // leaves a border of 12 at each side and 10 above and below.
    auto* message_frame = add_unique<NinePatchPanel>(*this, *panel, "MessageFrame");
    message_frame->set_by_id = UiColor::MENU_INNER;
    message_frame->set_position({36, 280});
    message_frame->set_size({PanelSize.x - 72, 200});
    message_frame->set_mouse_filter(eng::MouseFilter::IGNORE);
    message_edit_ = add_unique<eng::TextEdit>(*this, *panel, "MessageEdit");
    message_edit_->set_position({48, 290});
    message_edit_->set_size({PanelSize.x - 96, 180});
    message_edit_->set_focus_mode(eng::FocusMode::ALL);
    status_label_ = add_unique<QuibTextLabel>(*this, *panel, "StatusLabel");
    status_label_->set_font_size_id(FontGlob::X_SMALL);
    status_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    status_label_->set_position({0, 488});
    status_label_->set_size({PanelSize.x, 40});
    status_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // Both buttons share height, size and font, and take keyboard focus so the form can be used
    // without a mouse.
    auto button = [this, panel](const char* name, const char* text, UiColor colour, double x) {
        auto* b = add_unique<NinePatchButton>(*this, *panel, name);
        b->set_button_text(text);
        b->set_by_id = colour;
        b->font_size_id = FontGlob::X_SMALL;
        b->set_focus_mode(eng::FocusMode::ALL);
        b->set_position({x, 534});
        b->set_size({240, 60});
        return b;
    };
    // Centres the pair: with a panel 780 wide, SEND runs from 130 to 370 and CANCEL from 410 to
    // 650, so 130 stays free on either side and 40 between them.
    submit_button_ = button("SubmitButton", "SEND", UiColor::BUTTON_ACCEPT, PanelSize.x / 2 - 260);
    cancel_button_ = button("CancelButton", "CANCEL", UiColor::BUTTON_CANCEL, PanelSize.x / 2 + 20);
}

FeedbackMenu::~FeedbackMenu() = default;

// Input and processing are switched on although the form starts hidden: F1 has to be heard while
// it is closed, and a reply has to be polled for.
void FeedbackMenu::_ready() {
    submit_button_->pressed.connect(this, &FeedbackMenu::submit);
    cancel_button_->pressed.connect(this, &FeedbackMenu::cancel);
    set_process_input(true);
    set_process(true);
    hide();
}

void FeedbackMenu::_input(eng::InputEvent& event) {
    auto* key = dynamic_cast<eng::InputEventKey*>(&event);
    // Echo events are dropped because a held F1 would otherwise flip the form open and shut for as
    // long as it repeats. Releases are dropped so that one press counts once.
    if (!key || key->keycode != eng::Key::F1 || !key->is_pressed() || key->is_echo()) return;
    toggle();
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

// Visibility is the only record of whether the form is open, so showing or hiding it by other
// means than open() and close() leaves the focus trap out of step.
void FeedbackMenu::toggle() {
    if (is_visible()) {
        close();
        return;
    }
    open();
}

// Leaves a running request alone; open() is the one that cancels it. Closing by F1 during a send
// therefore does not stop the post.
void FeedbackMenu::close() {
    hide();
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).remove_focus_trap(this);
}

void FeedbackMenu::open() {
    // A reply still on its way belongs to the form as it was; a fresh form waits for none.
    request_->cancel();
    // Stops a countdown left from an earlier delivery. Without this, a form reopened within 1.5
    // seconds of a success would close itself under the player.
    hide_in_ = -1;
    name_edit_->set_text("");
    category_option_->select(0);
    message_edit_->set_text("");
    status_label_->set_text("");
    // submit() may have disabled the buttons for the request cancelled above, so they are enabled
    // here without waiting for finish().
    set_buttons_enabled(true);
    show();
    // The keys stay in the form while it is up, whatever screen lies under it.
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).push_focus_trap(this);
    name_edit_->grab_focus();
}

void FeedbackMenu::cancel() { close(); }

bool FeedbackMenu::is_sending() const { return request_->is_busy(); }

// Cancel is locked together with Send, so while a post is under way F1 is the key that still
// closes the form.
void FeedbackMenu::set_buttons_enabled(bool on) {
    submit_button_->set_disabled(!on);
    cancel_button_->set_disabled(!on);
}

// Gives an empty string for an address that cannot be used, which submit() treats as none set.
// Text with "://" is kept whole if it passes as an http URL; other text must be a plain host and
// gets the port and path added. The host "games" with blanks around it is trimmed first, then
// becomes "games" with port 8080 and "/feedback".
std::string FeedbackMenu::endpoint_for(const std::string& address) {
    const std::string text = trimmed(address);
    if (text.find("://") != std::string::npos) return eng::is_http_url(text) ? text : std::string();
    if (!is_plain_host(text)) return {};
    return eng::strf("http://%s:%d%s", text.c_str(), Port, Path);
}

std::string FeedbackMenu::stored_endpoint() {
    std::optional<eng::Variant> stored =
        SettingsSerializer::read_settings_value(SettingsSerializer::path_of(SETTINGS_FILE));
    // A settings value that cannot be read, or one that is not a dictionary, counts as no address
    // instead of an error.
    if (!stored || stored->get_type() != eng::Variant::DICTIONARY) return {};
    return endpoint_for(stored->as_dictionary().get(AddressKey).as_string());
}

std::string FeedbackMenu::request_body(const std::string& name, const std::string& category,
                                       const std::string& message) {
    // Going through the JSON writer gets quotes and line breaks in the player's text escaped;
    // joining strings by hand would break the body.
    return eng::write_json_compact(
        eng::Dictionary{{"name", name}, {"category", category}, {"message", message}});
}

void FeedbackMenu::submit() {
    // One request at a time: the reply is matched to the form by nothing but the single request
    // object.
    if (request_->is_busy()) return;
    // Blanks alone count as empty. This return comes before the buttons are locked, so the player
    // can type and press Send again.
    const std::string message = trimmed(message_edit_->get_text());
    if (message.empty()) {
        status_label_->set_text(EmptyText);
        return;
    }
    set_buttons_enabled(false);
    status_label_->set_text(SendingText);
    const std::string body =
        request_body(trimmed(name_edit_->get_text()),
                     category_option_->get_item_text(category_option_->get_selected()), message);
    const std::string endpoint = stored_endpoint();
    // This reason stands when the endpoint is empty, because the && below then skips the post that
    // could replace it.
    std::string why = "no feedback address is set";
    if (!endpoint.empty() && request_->post(endpoint, body, {"Content-Type: application/json"}, &why)) return;
    // A request that never starts would leave the form waiting on nothing.
    MenuGlob::Log.warning("the feedback was not sent: " + why);
    finish(false);
}

void FeedbackMenu::_process(double delta) {
    if (std::optional<eng::HttpRequest::Response> done = request_->poll()) {
        // Both parts must hold: the exchange itself succeeded and the server answered exactly 200.
        // Another success code such as 204 is reported as a failure.
        const bool delivered =
            done->result == eng::HttpRequest::Result::SUCCESS && done->response_code == 200;
        if (!delivered)
            MenuGlob::Log.warning(eng::strf("the feedback was not delivered (response %ld) %s",
                                            done->response_code, done->error.c_str()));
        finish(delivered);
    }
    // A negative value means no countdown is running. With frames of 0.5 seconds, 1.5 goes to 1.0,
    // 0.5, 0 and then -0.5, and the form closes on that fourth step since zero still counts as
    // running. The value then stays negative, so close() is called once per countdown.
    if (hide_in_ >= 0) {
        hide_in_ -= delta;
        if (hide_in_ < 0) close();
    }
}

// Ends a send in either way, for a post that never started as well as for one that was answered.
// On failure the fields keep their text and no countdown starts, so the player can send the same
// remark again.
void FeedbackMenu::finish(bool delivered) {
    set_buttons_enabled(true);
    if (!delivered) {
        status_label_->set_text(FailedText);
        return;
    }
    status_label_->set_text(SentText);
    hide_in_ = HideDelay;
}

}  // namespace quib
