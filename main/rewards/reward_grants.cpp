/*
 * Provides the reward pages for chief cards, gadgets and tokens, with the option boxes two of them
 * use. A page reads its weakly held reward in _ready(), builds one option per entry and calls
 * complete() once nothing is left to choose, which frees the accept button. They differ in when
 * they give: a card pick is only noted and can change until acquire_card() runs, while gadgets and
 * tokens are handed over at once and the choice is then final. The reward must be set before the
 * page enters the tree.
 */
#include "main/rewards/reward_grants.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_tokens.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/chief/gadgets/ui/gadget_icons.h"
#include "main/party/party_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"

namespace quib {

namespace {

// A framed option with an icon holder on the left and two lines of text.
struct OptionParts {
    // These point to nodes in the option's own tree, which owns them, so they must not be used
    // after the option is gone.
    eng::Control* sprite_holder;
    QuibTextLabel* title;
    QuibTextLabel* description;
};

OptionParts option_parts(eng::Control& option, const char* title_name, eng::Vector2 size) {
    option.set_custom_minimum_size(size);
    auto panel = std::make_unique<NinePatchPanel>();
    panel->set_by_id = UiColor::MENU_INNER;
    panel->set_size(size);
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* frame = add_unique_part(option, option, "Panel", std::move(panel));
    auto holder = std::make_unique<eng::Control>();
    holder->set_position({60, 70});
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* sprite_holder = add_unique_part(option, *frame, "SpriteHolder", std::move(holder));
    auto title = reward_parts::text(FontGlob::SMALL);
    title->set_position({130, 16});
    // The text starts at x 130 and leaves 16 free on the right: an option 460 wide gets a title of
    // 314, ending at 444.
    title->set_size({size.x - 146, 44});
    auto* title_label = add_unique_part(option, *frame, title_name, std::move(title));
    auto desc = reward_parts::text(FontGlob::X_SMALL);
    desc->set_position({130, 62});
    desc->set_size({size.x - 146, size.y - 78});
    auto* desc_label = add_unique_part(option, *frame, "DescriptionLabel", std::move(desc));
    return {sprite_holder, title_label, desc_label};
}

}  // namespace

ChiefCardSelection::ChiefCardSelection() {
    set_name("ChiefCardSelection");
    row_ = reward_parts::option_row(*this, {1100, 300});
}

// The loop index ties everything together: it is the place in chief_card_names, the place in
// card_uis and the argument bound to the press. Each pass must therefore add exactly one entry to
// card_uis.
void ChiefCardSelection::_ready() {
    Reward* shown = reward.get();
    if (!shown) return;
    for (size_t i = 0; i < shown->chief_card_names.size(); ++i) {
        // The card becomes a child of this page, which keeps it alive while its control in the row
        // refers to it.
        auto* card = create_child<ChiefCard>(shown->chief_card_names[i]);
        std::unique_ptr<ChiefCardUI> ui = ChiefGlob::get().get_card_ui_inst(card, static_cast<int>(i));
        ui->enable_on_off_indicator = true;
        ui->enable_key_control_node = true;
        ui->set_custom_minimum_size({ChiefCardUI::CardSize.x, ChiefCardUI::OnOffButtonHeight});
        ui->pressed.connect(this, &ChiefCardSelection::press_card, eng::ConnectFlags::NONE,
                            static_cast<int>(i));
        auto* added = static_cast<ChiefCardUI*>(row_->add_child(std::move(ui)));
        card_uis.emplace_back(added);
        added->disable_on_off();
        if (i == 0) added->grab_button_focus();
    }
}

// May run several times, as the player can change the pick; just the pressed card stays lit.
// PartyRewards listens for the first completion only, so later presses move the pick without
// releasing another blocker.
void ChiefCardSelection::press_card(int index) {
    picked_index = index;
    for (size_t i = 0; i < card_uis.size(); ++i) {
        ChiefCardUI* ui = card_uis[i].get();
        if (!ui) continue;
        if (static_cast<int>(i) == index)
            ui->enable_on_off();
        else
            ui->disable_on_off();
    }
    complete();
}

// Called when the page is accepted. Without a valid pick, or with the reward gone, no card is
// added.
void ChiefCardSelection::acquire_card() {
    Reward* shown = reward.get();
    if (!shown || picked_index < 0 || picked_index >= static_cast<int>(shown->chief_card_names.size()))
        return;
    ChiefGlob::get().add_card_to_loadout(shown->chief_card_names[static_cast<size_t>(picked_index)]);
}

GadgetOption::GadgetOption() {
    set_name("GadgetOption");
    OptionParts parts = option_parts(*this, "GadgetLabel", {460, 160});
    sprite_holder_ = parts.sprite_holder;
    gadget_label_ = parts.title;
    description_ = parts.description;
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

// A type with no icon still shows its name and description.
void GadgetOption::_ready() {
    if (std::unique_ptr<GadgetIcon> icon = GadgetIcon::make(type, true)) {
        icon->set_scale({IconScale, IconScale});
        sprite_holder_->add_child(std::move(icon));
    }
    gadget_label_->set_text(Glob::pretty_enum(ChiefGadget::type_key(type)));
    description_->set_text(ChiefGadget::get_description(type));
}

// Options start out ignoring input, and settle() calls this once there is a real choice to make.
void GadgetOption::enable_select() {
    set_mouse_filter(eng::MouseFilter::STOP);
    set_focus_mode(eng::FocusMode::ALL);
}

void GadgetOption::_gui_input(eng::InputEvent& event) {
    // The mouse filter doubles as the option's on/off switch. A focused option could still receive
    // the accept key, so the filter is tested for keys as well as clicks.
    if (get_mouse_filter() != eng::MouseFilter::STOP) return;
    auto* click = dynamic_cast<eng::InputEventMouseButton*>(&event);
    const bool clicked = click && click->is_pressed() && click->button_index == eng::MouseButton::LEFT;
    // The focused option answers the accept key as a click.
    if (!clicked && !event.is_action_pressed("ui_accept")) return;
    accept_event();
    selected.emit(type);
}

PartyRewardGadget::PartyRewardGadget() {
    set_name("PartyRewardGadget");
    row_ = reward_parts::option_row(*this, {1100, 200});
}

void PartyRewardGadget::_ready() {
    Reward* shown = reward.get();
    if (!shown) return;
    for (int gadget : shown->gadgets) {
        auto option = std::make_unique<GadgetOption>();
        option->type = gadget;
        option->selected.connect(this, &PartyRewardGadget::equip);
        row_->add_child(std::move(option));
    }
    settle();
}

// Waits a frame, then counts the options. A lone gadget is equipped without asking; with two or
// more, all become selectable and the first takes the focus.
eng::Task<void> PartyRewardGadget::settle() {
    co_await eng::next_frame();
    std::vector<GadgetOption*> shown = options();
    if (shown.size() < 2) {
        if (!shown.empty()) equip(shown.front()->type);
        co_return;
    }
    for (GadgetOption* option : shown) option->enable_select();
    shown.front()->grab_focus();
}

std::vector<GadgetOption*> PartyRewardGadget::options() const {
    return reward_parts::live_children<GadgetOption>(row_);
}

void PartyRewardGadget::equip(int type) {
    // One gadget per page: later clicks take nothing more.
    if (equipped_type >= 0) return;
    equipped_type = type;
    ChiefGlob::get().equip_gadget(type);
    // Switches every option off, for the accept key too, since _gui_input() tests this filter.
    for (GadgetOption* option : options()) option->set_mouse_filter(eng::MouseFilter::IGNORE);
    complete();
}

TokenOption::TokenOption() {
    set_name("TokenOption");
    OptionParts parts = option_parts(*this, "CountLabel", {420, 180});
    sprite_holder_ = parts.sprite_holder;
    count_ = parts.title;
    description_ = parts.description;
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto [pick, lamp] =
        reward_parts::add_pick_and_lamp(*this, *this, {{130, 116}, {150, 52}}, {300, 130}, picked);
    pick_ = pick;
    lamp_ = lamp;
}

void TokenOption::_ready() {
    if (std::unique_ptr<TokenSprite> sprite =
            ChiefTokens::get_sprite_inst(static_cast<ChiefTokens::Type>(grant.token_type))) {
        sprite->set_scale({SpriteScale, SpriteScale});
        sprite_holder_->add_child(std::move(sprite));
    }
    count_->set_text("x" + std::to_string(grant.amount));
    description_->set_text(ChiefTokens::get_description(grant.token_type));
    // The constructor gives every option a button and a lamp, but they are shown for offered
    // tokens alone; a plain grant is just a display.
    pick_->set_visible(offered);
    lamp_->set_visible(offered);
    if (!offered) UiGlob::disable_button(*pick_);
}

TokenReward::TokenReward() {
    set_name("TokenReward");
    row_ = reward_parts::option_row(*this, {1100, 400});
}

// Plain grants are paid while the page is being built, so entering the tree is what gives them.
// Offered tokens are paid in select_option(), one per page. With no reward the page completes at
// once, so the accept button is not held back.
void TokenReward::_ready() {
    Reward* shown = reward.get();
    if (!shown) {
        complete();
        return;
    }
    ChiefTokens* tokens = ChiefGlob::get().token_tracker();
    for (const Reward::TokenGrant& grant : shown->token_grants) {
        auto option = std::make_unique<TokenOption>();
        option->grant = grant;
        row_->add_child(std::move(option));
        if (tokens) tokens->alter_token_count(static_cast<ChiefTokens::Type>(grant.token_type), grant.amount);
    }
    bool focused = false;
    for (const Reward::TokenGrant& grant : shown->token_options) {
        auto option = std::make_unique<TokenOption>();
        option->grant = grant;
        option->offered = true;
        // The grant is captured by value, because the press comes long after the loop and the
        // reward may be gone by then.
        option->picked.connect(this, [this, grant] { select_option(grant); });
        auto* added = static_cast<TokenOption*>(row_->add_child(std::move(option)));
        if (!focused) added->pick_button()->grab_focus();
        focused = true;
    }
    // This completes inside _ready(), which works because add_blocking() connects the signal
    // before adding the page.
    if (shown->token_options.empty()) complete();
}

std::vector<TokenOption*> TokenReward::options() const {
    return reward_parts::live_children<TokenOption>(row_);
}

// The first pick is paid at once and locks the page, so later presses change nothing.
void TokenReward::select_option(Reward::TokenGrant grant) {
    if (selected_option) return;
    selected_option = grant;
    if (ChiefTokens* tokens = ChiefGlob::get().token_tracker())
        tokens->alter_token_count(static_cast<ChiefTokens::Type>(grant.token_type), grant.amount);
    for (TokenOption* option : options()) {
        if (!option->offered) continue;
        // Both type and amount are compared, so offers of the same token stay distinct: picking x2
        // leaves the lamp of x3 off.
        const bool chosen =
            option->grant.token_type == grant.token_type && option->grant.amount == grant.amount;
        option->on_off_indicator()->set_is_active(chosen);
        UiGlob::disable_button(*option->pick_button());
    }
    complete();
}

}  // namespace quib
