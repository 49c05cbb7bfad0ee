/*
 * Sells the outpost's services from a column of buttons, one for each `Service` value before
 * `COUNT`. The constructor builds the widgets, `_ready` connects them, and a press goes through
 * `buy`, which has the outpost node carry out the service and then calls `refresh`. The node holds
 * the purse and what has been bought, so captions, enabled buttons and focus order are worked out
 * afresh from it each time. The node is held weakly, and every use first allows for it being gone.
 */
#include "main/menu/outpost/outpost_menu.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/gui.h"
#include "main/chief/chief_tokens.h"
#include "main/menu/menu_frame.h"
#include "main/ui/ui_glob.h"
#include "main/zone/map/outpost_map_node.h"

namespace quib {

namespace {

constexpr eng::Vector2 FrameSize{620.0, 0.0};

int token(ChiefTokens::Type type) { return static_cast<int>(type); }

// Only meaningful for the three training services; strength is also the fallback for every other
// value, so a new training service needs its own case.
UnitStat trained_stat(OutpostMenu::Service service) {
    switch (service) {
        case OutpostMenu::Service::TRAIN_AGILITY: return UnitStat::AGILITY;
        case OutpostMenu::Service::TRAIN_CUNNING: return UnitStat::CUNNING;
        default: return UnitStat::STRENGTH;
    }
}

}  // namespace

ENG_DEFINE_CLASS(OutpostMenu, "OutpostMenu") { c.base<ModalPopup>(); }

// Buttons are made without captions or connections here; `_ready` supplies both, through its own
// connections and `refresh`.
OutpostMenu::OutpostMenu(OutpostMapNode& outpost) : outpost_(&outpost) {
    set_name("OutpostMenu");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    eng::VBoxContainer* column = add_menu_frame(*this, *this, FrameSize);
    QuibTextLabel* title = add_menu_text(*this, *column, "TitleLabel", FontGlob::MED);
    title->set_text("[center]OUTPOST[/center]");
    purse_ = add_menu_text(*this, *column, "PurseLabel", FontGlob::X_SMALL);
    for (int i = 0; i < ServiceCount; ++i) {
        auto made = menu_button("", UiColor::BUTTON_ACCEPT, eng::FocusMode::ALL);
        made->set_custom_minimum_size({560, 52});
        NinePatchButton* b = static_cast<NinePatchButton*>(column->add_child(std::move(made)));
        // The loop index is the service's enum value, in the name as in `buttons_`: HEAL is 2, so
        // its button is "Service2". Reordering the enum therefore changes the names and the order
        // in the column.
        b->set_name(eng::strf("Service%d", i));
        buttons_[static_cast<size_t>(i)] = b;
    }
    auto made_close = menu_button("CLOSE", UiColor::BUTTON_CANCEL, eng::FocusMode::ALL);
    made_close->set_custom_minimum_size({200, 52});
    made_close->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    close_ = static_cast<NinePatchButton*>(column->add_child(std::move(made_close)));
    close_->set_name("CloseButton");
}

void OutpostMenu::_ready() {
    ModalPopup::_ready();
    // Each lambda captures `i` by value, so every button keeps its own service after the loop has
    // moved on.
    for (int i = 0; i < ServiceCount; ++i)
        buttons_[static_cast<size_t>(i)]->pressed.connect(this, [this, i] { buy(static_cast<Service>(i)); });
    close_->pressed.connect(this, [this] { close(); });
    refresh();
}

// The one test behind both the greying of buttons and the refusal in `buy`. Banner, area and gear
// can each be bought once, so they also check that they are not yet owned; healing and training
// check only what the party can afford.
bool OutpostMenu::can_buy(Service service) const {
    OutpostMapNode* post = outpost_.get();
    if (!post) return false;
    switch (service) {
        case Service::BANNER:
            return !post->has_upgrade(BannerKey) &&
                   post->can_afford(token(ChiefTokens::Type::ECON), BannerCost);
        case Service::AREA:
            return !post->is_area_unlocked(AreaKey) &&
                   post->can_afford(token(ChiefTokens::Type::FAME), AreaCost);
        case Service::HEAL: return post->can_afford_heal();
        case Service::TRAIN_STRENGTH:
        case Service::TRAIN_AGILITY:
        case Service::TRAIN_CUNNING: return post->can_afford_train();
        case Service::GEAR:
            return !post->is_sold_out(GearKey) && post->can_afford(token(ChiefTokens::Type::GEAR), GearCost);
        case Service::COUNT: break;
    }
    return false;
}

// A service already bought shows its finished state instead of a price. If the outpost is gone,
// the price text is used, though `can_buy` then keeps the button disabled.
std::string OutpostMenu::caption(Service service) const {
    OutpostMapNode* post = outpost_.get();
    switch (service) {
        case Service::BANNER:
            return post && post->has_upgrade(BannerKey) ? "BANNER RAISED"
                                                        : eng::strf("RAISE THE BANNER - %d ECON", BannerCost);
        case Service::AREA:
            return post && post->is_area_unlocked(AreaKey)
                       ? "JAILYARD GATE OPEN"
                       : eng::strf("OPEN THE JAILYARD GATE - %d FAME", AreaCost);
        case Service::HEAL: return eng::strf("HEAL THE PARTY - %d RENOWN", OutpostMapNode::HealCost);
        case Service::TRAIN_STRENGTH:
            return eng::strf("TRAIN STRENGTH - %d RENOWN", OutpostMapNode::TrainCost);
        case Service::TRAIN_AGILITY: return eng::strf("TRAIN AGILITY - %d RENOWN", OutpostMapNode::TrainCost);
        case Service::TRAIN_CUNNING: return eng::strf("TRAIN CUNNING - %d RENOWN", OutpostMapNode::TrainCost);
        case Service::GEAR:
            return post && post->is_sold_out(GearKey)
                       ? "WHETSTONE SOLD OUT"
                       : eng::strf("WHETSTONE, +1 STRENGTH - %d GEAR", GearCost);
        case Service::COUNT: break;
    }
    return "";
}

void OutpostMenu::buy(Service service) {
    OutpostMapNode* post = outpost_.get();
    // Checked again at the time of purchase, since `buy` is public and can be called without a
    // press on an enabled button.
    if (!post || !can_buy(service)) return;
    switch (service) {
        case Service::BANNER:
            // The upgrade depends on the spend succeeding, so a refused payment unlocks nothing.
            // Area and gear follow the same order.
            if (post->spend_tokens(token(ChiefTokens::Type::ECON), BannerCost))
                post->unlock_upgrade(BannerKey);
            break;
        case Service::AREA:
            if (post->spend_tokens(token(ChiefTokens::Type::FAME), AreaCost)) post->unlock_area(AreaKey);
            break;
        // Healing and training have no separate spend call here, unlike the token services; the
        // menu leaves the whole transaction to the node.
        case Service::HEAL: post->heal_party(); break;
        case Service::TRAIN_STRENGTH:
        case Service::TRAIN_AGILITY:
        case Service::TRAIN_CUNNING: post->train_stat(trained_stat(service)); break;
        case Service::GEAR:
            if (post->spend_tokens(token(ChiefTokens::Type::GEAR), GearCost)) {
                // Marking the whetstone sold is what makes `can_buy` refuse a second one, so the
                // bonus of 1 is given once.
                post->mark_sold(GearKey);
                post->apply_stat_bonus(UnitStat::STRENGTH, 1);
            }
            break;
        case Service::COUNT: break;
    }
    refresh();
}

void OutpostMenu::refresh() {
    OutpostMapNode* post = outpost_.get();
    // Without the outpost the purse keeps its last text, while the loop below still disables every
    // service.
    if (post)
        purse_->set_text(eng::strf("[center]RENOWN %d   ECON %d   FAME %d   GEAR %d   HERO %d[/center]",
                                   post->get_renown(), post->get_token_count(token(ChiefTokens::Type::ECON)),
                                   post->get_token_count(token(ChiefTokens::Type::FAME)),
                                   post->get_token_count(token(ChiefTokens::Type::GEAR)),
                                   post->get_token_count(token(ChiefTokens::Type::HERO))));
    // Gathers the buttons that can be pressed, top to bottom. The close button is added last in
    // every case, so the list is never empty, which `front()` and the remainders below rely on.
    std::vector<eng::Control*> open;
    for (int i = 0; i < ServiceCount; ++i) {
        NinePatchButton* b = buttons_[static_cast<size_t>(i)];
        b->set_button_text(caption(static_cast<Service>(i)));
        if (can_buy(static_cast<Service>(i))) {
            UiGlob::enable_button(*b);
            open.push_back(b);
        } else {
            UiGlob::disable_button(*b);
        }
    }
    open.push_back(close_);
    // Up and down step through what can be pressed, round the column, whatever else is on screen.
    for (size_t i = 0; i < open.size(); ++i) {
        // The remainder wraps the last button round to the first: with three open, index 2 leads
        // down to (2 + 1) % 3 = 0. With only the close button left, it is its own neighbour.
        open[i]->set_focus_neighbor(eng::Side::BOTTOM, open[(i + 1) % open.size()]);
        // The size is added before subtracting because `i` is unsigned: for index 0 of three, (0 +
        // 3 - 1) % 3 = 2, where 0 - 1 would wrap to a huge number.
        open[i]->set_focus_neighbor(eng::Side::TOP, open[(i + open.size() - 1) % open.size()]);
    }
    set_default_focus(open.front());
    // A button just bought out loses the focus to the first that can still be pressed.
    if (is_inside_tree()) {
        // Focus belongs to the tree's GUI, so it can only be asked for once the menu is in a tree.
        // An owner that still accepts focus is left alone, so buying a service that stays
        // available does not move it.
        eng::Control* owner = eng::Gui::of(*get_tree()).get_focus_owner();
        if (!owner || owner->get_focus_mode() == eng::FocusMode::NONE) get_default_focus()->grab_focus();
    }
}

}  // namespace quib
