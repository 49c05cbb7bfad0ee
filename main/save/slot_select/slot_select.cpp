#include "main/save/slot_select/slot_select.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/slider.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"
#include "main/net/connect_popup.h"
#include "main/net/net_glob.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/credit_splash.h"
#include "main/save/slot_select/license_text.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/transition.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

std::string fill(const char* pattern, const std::string& value) { return eng::strf(pattern, value.c_str()); }

template <class T>
T& node(const eng::Node& owner, std::string_view name) {
    auto* found = owner.get_node_as<T>("%" + std::string(name));
    if (!found) throw std::logic_error("slot-select screen lacks " + std::string(name));
    return *found;
}

std::string slot_name(int i, const char* part) { return eng::strf("Slot%d%s", i + 1, part); }

}  // namespace

SlotSelect::SlotSelect() {
    set_name("SlotSelect");
    set_theme(UiGlob::get().main_theme());
}

std::unique_ptr<SlotSelect> SlotSelect::from_scene() {
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(SaveGlob::SlotSelectScene);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    if (!dynamic_cast<SlotSelect*>(built.get())) {
        SaveGlob::Log.error(
            eng::strf("the slot-select screen %s builds no SlotSelect; there is no slot to choose",
                      SaveGlob::SlotSelectScene));
        return nullptr;
    }
    std::unique_ptr<SlotSelect> screen(static_cast<SlotSelect*>(built.release()));
    if (const std::string missing = screen->missing_part(); !missing.empty()) {
        SaveGlob::Log.error(eng::strf("the slot-select screen %s lacks %s; there is no slot to choose",
                                      SaveGlob::SlotSelectScene, missing.c_str()));
        return nullptr;
    }
    return screen;
}

std::string SlotSelect::missing_part() const {
    struct Part {
        std::string name;
        bool (*fits)(eng::Node*);
        const char* kind;
    };
    auto button = [](eng::Node* n) { return dynamic_cast<eng::BaseButton*>(n) != nullptr; };
    auto control = [](eng::Node* n) { return dynamic_cast<eng::Control*>(n) != nullptr; };
    auto text = [](eng::Node* n) { return dynamic_cast<QuibTextLabel*>(n) != nullptr; };
    auto field = [](eng::Node* n) { return dynamic_cast<eng::LineEdit*>(n) != nullptr; };
    auto slider = [](eng::Node* n) { return dynamic_cast<eng::HSlider*>(n) != nullptr; };
    auto splash = [](eng::Node* n) { return dynamic_cast<CreditSplash*>(n) != nullptr; };
    std::vector<Part> parts = {
        {"Title", text, "QuibTextLabel"},
        {"SetAsideNotice", text, "QuibTextLabel"},
        {"MadeWithPavo", splash, "CreditSplash"},
        {"MadeWithMarrow", splash, "CreditSplash"},
        {"MadeWithVelto", splash, "CreditSplash"},
        {"LicensePopup", [](eng::Node* n) { return dynamic_cast<ModalPopup*>(n) != nullptr; }, "ModalPopup"},
        {"LicenseScroll", [](eng::Node* n) { return dynamic_cast<eng::ScrollContainer*>(n) != nullptr; },
         "ScrollContainer"},
        {"LicenseLabel", text, "QuibTextLabel"},
        {"ClosePopup", button, "button"},
        {"SlotButtonHolder", control, "control"},
        {"QuitButton", button, "button"},
        {"MultiplayerButton", button, "button"},
        {"NameInput", control, "control"},
        {"NameLineEdit", field, "text field"},
        {"CloseNameInputButton", button, "button"},
        {"DeleteConfirmPopup", control, "control"},
        {"DeletePopupLabel", [](eng::Node* n) { return dynamic_cast<eng::Label*>(n) != nullptr; }, "Label"},
        {"DeleteConfirmationLineEdit", field, "text field"},
        {"DontDeleteButton", button, "button"},
        {"QuitPopup", control, "control"},
        {"ReallyQuitButton", button, "button"},
        {"DontQuitButton", button, "button"},
        {"QuitPatch", control, "control"},
        {"FeedbackKeys", control, "control"},
        {"Music", slider, "slider"},
        {"Audio", slider, "slider"},
    };
    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        parts.push_back({slot_name(i, "Button"), button, "button"});
        parts.push_back({eng::strf("DeleteSlot%dButton", i + 1), button, "button"});
        parts.push_back({slot_name(i, "TopLabel"), text, "QuibTextLabel"});
        parts.push_back({slot_name(i, "BotLabel"), text, "QuibTextLabel"});
    }
    for (const Part& part : parts) {
        eng::Node* found = get_node_or_null("%" + part.name);
        if (!found || !part.fits(found)) return eng::strf("%%%s (a %s)", part.name.c_str(), part.kind);
    }
    return {};
}

SlotSelect::~SlotSelect() = default;

ConnectPopup* SlotSelect::connect_popup() const { return dynamic_cast<ConnectPopup*>(connect_popup_.get()); }

std::string SlotSelect::escape_markup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[') {
            out += "[lb]";
        } else {
            out += c;
        }
    }
    return out;
}

std::string SlotSelect::title_markup(const std::string& version) {
    return eng::strf(TopLabelStr, fill(RainbowWrapper, version).c_str());
}

SaveSlot* SlotSelect::slot(int index) const {
    SaveSystem* saves = Glob::get().system<SaveSystem>();
    if (!saves || index < 0 || index >= static_cast<int>(saves->save_slots.size())) return nullptr;
    return saves->save_slots[static_cast<size_t>(index)].get();
}

void SlotSelect::_ready() {
    AudioGlob::get().link_music_slider(node<eng::HSlider>(*this, "Music"));
    AudioGlob::get().link_sfx_slider(node<eng::HSlider>(*this, "Audio"));

    // A desktop build: the name panel sits at the top of its own layout, and the feedback key stays.
    eng::Control& name_input = node<eng::Control>(*this, "NameInput");
    name_input.set_position({name_input.get_position().x, 0});

    const char* splashes[] = {"MadeWithPavo", "MadeWithMarrow", "MadeWithVelto"};
    const LicenseText::License licenses[] = {LicenseText::PAVO, LicenseText::MARROW, LicenseText::VELTO};
    for (int i = 0; i < 3; ++i) {
        auto& splash = node<CreditSplash>(*this, splashes[i]);
        const int license = licenses[i];
        splash.button_pressed.connect(this, [this, license] { show_license(license); });
    }
    non_popup_buttons_.clear();
    for (int i = 0; i < NumberOfPlayerSlots; ++i)
        non_popup_buttons_.push_back(&node<eng::BaseButton>(*this, slot_name(i, "Button")));
    for (int i = 0; i < NumberOfPlayerSlots; ++i)
        non_popup_buttons_.push_back(&node<eng::BaseButton>(*this, eng::strf("DeleteSlot%dButton", i + 1)));
    non_popup_buttons_.push_back(&node<eng::BaseButton>(*this, "QuitButton"));
    non_popup_buttons_.push_back(&node<eng::BaseButton>(*this, "MultiplayerButton"));
    for (const char* splash : splashes)
        non_popup_buttons_.push_back(node<CreditSplash>(*this, splash).button());

    name_input.hide();
    node<eng::Control>(*this, "DeleteConfirmPopup").hide();
    node<eng::Control>(*this, "QuitPopup").hide();

    node<QuibTextLabel>(*this, "Title").set_text(title_markup(Glob::GameVersion));

    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        node<eng::BaseButton>(*this, slot_name(i, "Button")).pressed.connect(this, [this, i] {
            choose_slot(i);
        });
    }
    const int64_t focus_slot = std::clamp<int64_t>(last_selected_slot, 0, NumberOfPlayerSlots - 1);
    node<eng::Control>(*this, slot_name(static_cast<int>(focus_slot), "Button")).grab_focus();
    // Focus lost to a disabled button comes back with the first key press.
    if (eng::Gui* gui = get_gui()) gui->set_focus_home(this);

    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        node<eng::BaseButton>(*this, eng::strf("DeleteSlot%dButton", i + 1)).pressed.connect(this, [this, i] {
            open_delete_confirm(i);
        });
    }
    node<eng::BaseButton>(*this, "MultiplayerButton").pressed.connect(this, &SlotSelect::open_connect_popup);
    NetGlob::get().connection_failed.connect(this, &SlotSelect::on_connection_failed);

    // The panels' own buttons and fields are wired in the screen's scene file.
    auto& license_popup = node<ModalPopup>(*this, "LicensePopup");
    // The credits run longer than their panel: the wheel scrolls them by the keys' step.
    node<eng::ScrollContainer>(*this, "LicenseScroll").set_scroll_step(LicenseScrollStep);

    start_shimmer();
    license_popup.set_default_focus(&node<eng::Control>(*this, "ClosePopup"));
    refresh_slot_labels();
}

void SlotSelect::refresh_slot_labels() {
    std::string notice;
    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        SaveSlot* s = slot(i);
        if (s && s->is_default() && !s->set_aside_folder.empty()) {
            if (!notice.empty()) notice += "\n";
            notice += eng::strf(SetAsideText, i + 1, s->set_aside_folder.c_str());
        }
        const std::string name = s ? s->save_name : SaveSlot::EmptySaveName;
        const bool empty = !s || s->is_default();
        const bool refused = s && s->holds_unfinished_save;
        const std::string top = empty ? name : ChiefPrefix + name;
        auto& top_label = node<QuibTextLabel>(*this, slot_name(i, "TopLabel"));
        top_label.set_text(escape_markup(top));
        // A long name steps the label down until it shows whole inside its slot; one too long to share
        // a line with the title takes a line of its own first.
        top_label.refit();
        if (!empty && top_label.get_applied_size() < top_label.get_font_size_id()) {
            top_label.set_text(escape_markup(std::string(ChiefPrefix) + "\n" + name));
            top_label.refit();
        }
        const char* bottom = refused ? UnfinishedSaveText : empty ? "NEW GAME!" : "LOAD GAME!";
        node<QuibTextLabel>(*this, slot_name(i, "BotLabel")).set_text(bottom);
    }
    auto& notice_label = node<QuibTextLabel>(*this, "SetAsideNotice");
    notice_label.set_text(escape_markup(notice));
    notice_label.set_visible(!notice.empty() && !panel_shown_);
}

void SlotSelect::set_non_popup_buttons_enabled(bool on) {
    // The panels and the moving slots cover the place the notice stands in.
    panel_shown_ = !on;
    auto& notice_label = node<QuibTextLabel>(*this, "SetAsideNotice");
    notice_label.set_visible(on && !notice_label.get_text().empty());
    for (eng::BaseButton* button : non_popup_buttons_) {
        if (on) {
            UiGlob::enable_button(*button);
        } else {
            UiGlob::disable_button(*button);
        }
    }
}

void SlotSelect::set_slot_buttons_enabled(bool on) {
    for (int i = 0; i < NumberOfPlayerSlots; ++i) {
        auto& button = node<eng::BaseButton>(*this, slot_name(i, "Button"));
        if (on) {
            UiGlob::enable_button(button);
        } else {
            UiGlob::disable_button(button);
        }
    }
}

std::shared_ptr<eng::Tween> SlotSelect::scale_to(eng::Control& control, double scale, double time) {
    control.set_pivot_offset(control.get_size() / 2.0);
    auto tween = create_tween();
    tween
        ->tween_property(&control, &eng::Control::get_scale, &eng::Control::set_scale,
                         eng::Vector2{scale, scale}, time)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::OUT);
    return tween;
}

std::shared_ptr<eng::Tween> SlotSelect::fade_and_scale(eng::Control& panel, double alpha, double scale) {
    auto tween = create_tween();
    tween->set_parallel(true);
    tween->tween_property(&panel, &eng::Control::get_modulate, &eng::Control::set_modulate,
                          eng::Color{1, 1, 1, alpha}, TweenOutTime);
    auto& grow = tween->tween_property(&panel, &eng::Control::get_scale, &eng::Control::set_scale,
                                       eng::Vector2{scale, scale}, TweenOutTime);
    // Panels coming in overshoot a little and settle.
    if (alpha > 0) grow.set_trans(eng::TransitionType::BACK).set_ease(eng::EaseType::OUT);
    return tween;
}

void SlotSelect::choose_slot(int index) {
    if (finishing_ || index < 0 || index >= NumberOfPlayerSlots) return;
    SaveSystem* saves = Glob::get().system<SaveSystem>();
    if (saves && saves->refuses_slot(index)) {
        refresh_slot_labels();
        return;
    }
    chosen_slot = index;
    set_slot_buttons_enabled(false);
    node<eng::Control>(*this, slot_name(index, "Button")).release_focus();
    SaveSlot* s = slot(index);
    if (!s || s->is_default()) {
        open_name_input();
    } else {
        finish();
    }
}

eng::Task<void> SlotSelect::open_name_input() {
    auto& close_button = node<eng::BaseButton>(*this, "CloseNameInputButton");
    UiGlob::disable_button(close_button);
    scale_to(node<eng::Control>(*this, "SlotButtonHolder"), 0.0, TweenOutTime);
    co_await Glob::new_timer_timeout(*this, TweenOutTime / 2.0);
    auto& panel = node<eng::Control>(*this, "NameInput");
    panel.set_modulate({1, 1, 1, 0});
    panel.set_pivot_offset(panel.get_size() / 2.0);
    panel.set_scale({NameInputRectStartingScale, NameInputRectStartingScale});
    panel.show();
    auto& field = node<eng::LineEdit>(*this, "NameLineEdit");
    field.set_placeholder(fill(LineEditPlaceholderText, std::to_string(chosen_slot + 1)));
    field.grab_focus();
    set_non_popup_buttons_enabled(false);
    fade_and_scale(panel, 1.0, 1.0);
    UiGlob::enable_button(close_button);
}

void SlotSelect::confirm_name(const std::string& text) {
    if (finishing_ || chosen_slot < 0) return;
    if (text.empty() || text == SaveSlot::EmptySaveName) return;
    chosen_name = text;
    finish();
}

void SlotSelect::confirm_typed_name() { confirm_name(node<eng::LineEdit>(*this, "NameLineEdit").get_text()); }

void SlotSelect::confirm_typed_delete() {
    confirm_delete(node<eng::LineEdit>(*this, "DeleteConfirmationLineEdit").get_text());
}

void SlotSelect::quit_game() {
    if (eng::SceneTree* tree = get_tree()) tree->quit();
}

void SlotSelect::put_random_name() {
    const int pick = eng::global_rng().randi_range(0, static_cast<int>(RandomNames.size()) - 1);
    node<eng::LineEdit>(*this, "NameLineEdit").set_text(RandomNames[static_cast<size_t>(pick)]);
}

void SlotSelect::close_name_input() { run_close_name_input(); }

eng::Task<void> SlotSelect::run_close_name_input() {
    UiGlob::disable_button(node<eng::BaseButton>(*this, "CloseNameInputButton"));
    auto& panel = node<eng::Control>(*this, "NameInput");
    fade_and_scale(panel, 0.0, NameInputRectStartingScale);
    scale_to(node<eng::Control>(*this, "SlotButtonHolder"), 1.0, TweenOutTime);
    co_await Glob::new_timer_timeout(*this, TweenOutTime / 2.0);
    panel.hide();
    set_non_popup_buttons_enabled(true);
    UiGlob::enable_button(node<eng::BaseButton>(*this, "CloseNameInputButton"));
    node<eng::Control>(*this, slot_name(std::max(chosen_slot, 0), "Button")).grab_focus();
}

eng::Task<void> SlotSelect::finish() {
    if (finishing_) co_return;
    finishing_ = true;
    set_non_popup_buttons_enabled(false);
    SaveSlot* s = slot(chosen_slot);
    if (s && s->is_default()) {
        s->save_name = chosen_name;
        s->is_party_select_finished = false;
        if (!s->save_to_file())
            SaveGlob::Log.error(eng::strf("slot %d: the new game was not saved", chosen_slot));
    }
    scale_to(node<eng::Control>(*this, "SlotButtonHolder"), 0.0, TweenOutTime);
    scale_to(node<eng::Control>(*this, "NameInput"), 0.0, TweenOutTime);
    Transition* transition = UiGlob::get().show_transition();
    if (transition) co_await transition->transition_darkening_complete;
    co_await eng::next_frame();
    completed.emit(chosen_slot);
    queue_free();
}

void SlotSelect::open_delete_confirm(int index) {
    if (index < 0 || index >= NumberOfPlayerSlots) return;
    set_non_popup_buttons_enabled(false);
    chosen_delete_slot = index;
    node<eng::Label>(*this, "DeletePopupLabel").set_text(fill(DeletePopupText, std::to_string(index + 1)));
    node<eng::Control>(*this, "DeleteConfirmPopup").show();
    auto& field = node<eng::LineEdit>(*this, "DeleteConfirmationLineEdit");
    field.grab_focus();
    field.set_text("");
    SaveSlot* s = slot(index);
    field.set_placeholder(s ? s->save_name : SaveSlot::EmptySaveName);
    // Read once the screen is laid out, before any move of the row.
    if (!slot_row_rest_) slot_row_rest_ = node<eng::Control>(*this, "SlotButtonHolder").get_position();
    move_slot_row(*slot_row_rest_ + eng::Vector2{0, DeleteShift});
}

void SlotSelect::confirm_delete(const std::string& text) {
    SaveSlot* s = slot(chosen_delete_slot);
    if (!s || text != s->save_name) return;
    if (SaveSystem* saves = Glob::get().system<SaveSystem>()) saves->set_save_to_default(*s);
    refresh_slot_labels();
    close_delete_confirm(&node<eng::Control>(*this, slot_name(chosen_delete_slot, "Button")));
}

void SlotSelect::dont_delete() {
    close_delete_confirm(&node<eng::Control>(*this, eng::strf("DeleteSlot%dButton", chosen_delete_slot + 1)));
}

void SlotSelect::close_delete_confirm(eng::Control* focus_to) {
    auto& popup = node<eng::Control>(*this, "DeleteConfirmPopup");
    if (!popup.is_visible()) return;
    popup.hide();
    set_non_popup_buttons_enabled(true);
    if (focus_to) focus_to->grab_focus();
    if (slot_row_rest_) move_slot_row(*slot_row_rest_);
}

void SlotSelect::move_slot_row(eng::Vector2 to) {
    // A quick delete-then-keep ends where the row rests, whatever the move it cuts short.
    if (slot_row_tween_) slot_row_tween_->kill();
    auto& holder = node<eng::Control>(*this, "SlotButtonHolder");
    slot_row_tween_ = create_tween();
    slot_row_tween_->tween_property(&holder, &eng::Control::get_position, &eng::Control::set_position, to,
                                    DeleteShiftTime);
}

void SlotSelect::open_quit_popup() {
    set_non_popup_buttons_enabled(false);
    auto& popup = node<eng::Control>(*this, "QuitPopup");
    popup.set_pivot_offset(popup.get_size() / 2.0);
    popup.set_modulate({1, 1, 1, 0});
    popup.set_scale({NameInputRectStartingScale, NameInputRectStartingScale});
    popup.show();
    node<eng::Control>(*this, "DontQuitButton").grab_focus();
    fade_and_scale(popup, 1.0, 1.0);
}

void SlotSelect::dont_quit() { run_dont_quit(); }

eng::Task<void> SlotSelect::run_dont_quit() {
    auto& really = node<eng::BaseButton>(*this, "ReallyQuitButton");
    UiGlob::disable_button(really);
    auto& popup = node<eng::Control>(*this, "QuitPopup");
    fade_and_scale(popup, 0.0, NameInputRectStartingScale);
    co_await Glob::new_timer_timeout(*this, TweenOutTime);
    popup.hide();
    UiGlob::enable_button(really);
    set_non_popup_buttons_enabled(true);
    node<eng::Control>(*this, "QuitButton").grab_focus();
}

void SlotSelect::show_license(int license) {
    node<QuibTextLabel>(*this, "LicenseLabel").set_text(LicenseText::get_license_text(license));
    if (auto* scroll = get_node_as<eng::ScrollContainer>("%LicenseScroll")) scroll->set_v_scroll(0);
    node<ModalPopup>(*this, "LicensePopup").open();
}

void SlotSelect::_input(eng::InputEvent& event) {
    auto& license_popup = node<ModalPopup>(*this, "LicensePopup");
    if (!license_popup.is_open() || ModalPopup::stack().empty() ||
        ModalPopup::stack().back() != &license_popup)
        return;
    auto* scroll = get_node_as<eng::ScrollContainer>("%LicenseScroll");
    if (!scroll) return;
    const double page = std::max(LicenseScrollStep, scroll->get_size().y - LicenseScrollStep);
    for (auto [action, step] :
         {std::pair{"ui_up", -LicenseScrollStep}, std::pair{"ui_down", LicenseScrollStep},
          std::pair{"ui_page_up", -page}, std::pair{"ui_page_down", page}}) {
        if (event.is_action_pressed(action, true)) {
            scroll->set_v_scroll(scroll->get_v_scroll() + step);
            if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
            return;
        }
    }
}

void SlotSelect::play_sound_test() {
    const int pick = eng::global_rng().randi_range(0, static_cast<int>(SoundTestKeys.size()) - 1);
    AudioGlob::get().play_sfx_key(SoundTestKeys[static_cast<size_t>(pick)]);
}

void SlotSelect::start_shimmer() {
    for (eng::Node* child : node<eng::Control>(*this, "QuitPatch").get_children()) {
        auto* panel = dynamic_cast<NinePatchPanel*>(child);
        if (!panel) continue;
        const double r = eng::global_rng().randf_range(0.0, ShimmerRange);
        const double a = panel->get_modulate().a;
        auto alpha_to = [panel](eng::Tween& tween, double to, double time) {
            tween.tween_property<double>(
                panel, [panel] { return panel->get_modulate().a; },
                [panel](const double& v) {
                    eng::Color c = panel->get_modulate();
                    c.a = v;
                    panel->set_modulate(c);
                },
                to, time);
        };
        eng::Color start = panel->get_modulate();
        start.a = a + r;
        panel->set_modulate(start);
        auto first = panel->create_tween();
        alpha_to(*first, a + ShimmerRange, ShimmerTime * r / ShimmerRange);
        first->finished.connect(panel, [panel, a, alpha_to] {
            auto loop = panel->create_tween();
            loop->set_loops(0);
            alpha_to(*loop, a, ShimmerTime);
            alpha_to(*loop, a + ShimmerRange, ShimmerTime);
        });
    }
}

void SlotSelect::open_connect_popup() {
    auto& button = node<eng::BaseButton>(*this, "MultiplayerButton");
    UiGlob::disable_button(button);
    if (eng::Node* old = connect_popup_.get()) old->queue_free();
    ConnectPopup* popup = create_child<ConnectPopup>();
    connect_popup_ = popup;
    popup->address_submitted.connect(this, [popup](const std::string& code) {
        popup->clear_error();
        if (NetGlob::get().connect_via_relay(ConnectPopup::trim(code)) == NetGlob::OK) {
            popup->attempt_started();
        } else {
            popup->set_error(ConnectUnavailableText);
        }
    });
    popup->closed.connect(this, &SlotSelect::on_connect_popup_closed);
    popup->open();
}

void SlotSelect::on_connect_popup_closed() {
    ConnectPopup* popup = connect_popup();
    auto& button = node<eng::BaseButton>(*this, "MultiplayerButton");
    UiGlob::enable_button(button);
    // Disabled while the popup was up, the button lost the focus the popup would give back.
    if (!is_queued_for_deletion() && button.is_visible_in_tree()) button.grab_focus();
    if (!popup) return;
    // An attempt this popup started ends with it, so a late answer cannot start a session the player
    // walked away from.
    if (popup->has_pending_attempt()) NetGlob::get().cancel_connection();
    popup->queue_free();
    connect_popup_ = nullptr;
}

void SlotSelect::on_connection_failed() {
    ConnectPopup* popup = connect_popup();
    if (popup && popup->is_open()) {
        popup->attempt_ended();
        popup->set_error(ConnectFailedText);
        return;
    }
    UiGlob::enable_button(node<eng::BaseButton>(*this, "MultiplayerButton"));
}

ENG_DEFINE_CLASS(SlotSelect, "SlotSelect") {
    c.field("last_selected_slot", &SlotSelect::last_selected_slot, int64_t(0))
        .method("confirm_name", &SlotSelect::confirm_name, {"text"})
        .method("confirm_typed_name", &SlotSelect::confirm_typed_name)
        .method("put_random_name", &SlotSelect::put_random_name)
        .method("close_name_input", &SlotSelect::close_name_input)
        .method("confirm_delete", &SlotSelect::confirm_delete, {"text"})
        .method("confirm_typed_delete", &SlotSelect::confirm_typed_delete)
        .method("dont_delete", &SlotSelect::dont_delete)
        .method("open_quit_popup", &SlotSelect::open_quit_popup)
        .method("dont_quit", &SlotSelect::dont_quit)
        .method("quit_game", &SlotSelect::quit_game)
        .method("play_sound_test", &SlotSelect::play_sound_test)
        .base<eng::Control>();
}

}  // namespace quib
