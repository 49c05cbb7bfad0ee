/*
 * Lets the player divide the party's heroes between two routes. A portrait press in the unassigned
 * row picks a unit, a route button places it there, and a portrait press in a route's list sends
 * it back. Each move changes both the identifiers in assignments and the portrait buttons, and
 * these two must stay in step, since the confirm check reads the first and the hint also looks at
 * the second. Confirming emits the groups once and removes the screen. The routes must be given
 * before the screen enters the tree, as _ready copies their texts into the labels.
 */
#include "main/menu/split_party/split_party_menu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "main/glob.h"
#include "main/menu/menu_frame.h"
#include "main/menu/unit_face.h"
#include "main/party/party_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

SplitPartyMenu::SplitPartyMenu() {
    set_name("SplitPartyMenu");
    set_theme(UiGlob::get().main_theme());
    set_size(Glob::FullGameSizeVector);
    add_unique_part(*this, *this, "Backdrop", PaletteRect::screen_backdrop());
    for (int r = 0; r < 2; ++r) {
        const std::string side = r == 0 ? "A" : "B";
        const auto i = static_cast<size_t>(r);
        auto panel = std::make_unique<NinePatchPanel>();
        panel->set_by_id = UiColor::MENU_OUTER;
        panel->set_mouse_filter(eng::MouseFilter::IGNORE);
        // Route A's panel spans x 60 to 680. Route B's starts at 60 + 668 = 728 and ends at 1348,
        // which is also the right edge of the unassigned row and the confirm button.
        panels_[i] = place_unique_part(*this, *this, "RoutePanel" + side, std::move(panel),
                                       {60.0 + r * 668.0, 30.0}, {620.0, 520.0});
        names_[i] = place_unique_part(*this, *panels_[i], "Route" + side + "Name", menu_text(FontGlob::MED),
                                      {24, 16}, {572, 48});
        descs_[i] = place_unique_part(*this, *panels_[i], "Route" + side + "Desc",
                                      menu_text(FontGlob::X_SMALL), {24, 66}, {572, 60});
        foes_[i] = place_unique_part(*this, *panels_[i], "Route" + side + "Foes",
                                     menu_text(FontGlob::X_SMALL), {24, 128}, {360, 36});
        // Stands to the right of the foes text, which ends at x 384, and ends at y 172, just above
        // the slot list at 176.
        route_buttons_[i] = place_unique_part(
            *this, *panels_[i], "Route" + side + "Button",
            menu_button(r == 0 ? "ROUTE A" : "ROUTE B", UiColor::BUTTON_INFO), {400, 120}, {196, 52});
        auto list = std::make_unique<eng::VBoxContainer>();
        list->add_theme_constant_override("separation", 4);
        list->set_mouse_filter(eng::MouseFilter::IGNORE);
        slots_[i] = place_unique_part(*this, *panels_[i], "Route" + side + "Slots", std::move(list),
                                      {24, 176}, {572, 330});
        // The route index is bound to the connection, so one handler serves both buttons and
        // receives 0 for A or 1 for B.
        route_buttons_[i]->pressed.connect(this, &SplitPartyMenu::place_picked, eng::ConnectFlags::NONE, r);
    }
    auto row = std::make_unique<eng::HBoxContainer>();
    row->add_theme_constant_override("separation", 12);
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    unassigned_ = place_unique_part(*this, *this, "UnassignedHBox", std::move(row), {60, 570}, {1288, 114});
    hint_ = place_unique_part(*this, *this, "HintLabel", menu_text(FontGlob::SMALL), {60, 712}, {900, 50});
    confirm_ =
        place_unique_part(*this, *this, "ConfirmButton", menu_button("CONFIRM SPLIT", UiColor::BUTTON_ACCEPT),
                          {1048, 704}, {300, 64});
    confirm_->pressed.connect(this, &SplitPartyMenu::confirm);
}

SplitPartyMenu::~SplitPartyMenu() = default;

void SplitPartyMenu::setup(std::vector<SplitPartyRoute> given) { routes = std::move(given); }

eng::BaseButton* SplitPartyMenu::confirm_button() const { return confirm_; }

eng::Control* SplitPartyMenu::route_panel(int route) const { return panels_[static_cast<size_t>(route)]; }

eng::BaseButton* SplitPartyMenu::route_button(int route) const {
    return route_buttons_[static_cast<size_t>(route)];
}

void SplitPartyMenu::_ready() {
    // Exactly two routes from here on: missing ones are filled with default values and extra ones
    // dropped, so indexing routes with 0 and 1 is valid.
    routes.resize(2);
    hero_units.clear();
    for (UnitRoot* unit : PartyGlob::get().get_active_loadout_hero_roots()) hero_units.emplace_back(unit);
    for (size_t r = 0; r < 2; ++r) {
        names_[r]->set_text(routes[r].route_name);
        descs_[r]->set_text(routes[r].route_desc);
        foes_[r]->set_text(routes[r].foe_types);
    }
    for (const auto& unit : hero_units)
        if (UnitRoot* u = unit.get()) add_portrait_button(*unassigned_, u);
    // The panels start dim and turn fully opaque only while a picked unit waits for a route.
    set_panels_opacity(RestingOpacity);
    refresh_confirm();
    std::vector<eng::Button*> first = unassigned_buttons();
    if (!first.empty()) first.front()->grab_focus();
}

// Gives 0 when there is no unit or no unit data.
int SplitPartyMenu::unit_id(const UnitRoot* unit) const {
    return unit && unit->unit_data ? unit->unit_data->id : 0;
}

// The row decides what a press does: in the unassigned row it picks the unit, in a route's list it
// takes the unit back. A portrait that changes rows is therefore built anew instead of being
// moved.
eng::Button* SplitPartyMenu::add_portrait_button(eng::Control& row, UnitRoot* unit) {
    auto button = std::make_unique<eng::Button>();
    button->set_flat(true);
    button->set_custom_minimum_size(PortraitButtonSize);
    button->set_meta("unit_id", static_cast<int64_t>(unit_id(unit)));
    auto* added = static_cast<eng::Button*>(row.add_child(std::move(button)));
    // The face lets the pointer through, so presses reach the button.
    added->add_child(unit_face(unit, SplitPartyMenu::PortraitButtonSize));
    // The handlers hold a weak reference, so a unit that has gone away arrives as null, which
    // pick() and take_back() ignore.
    eng::WeakRef<UnitRoot> ref(unit);
    if (&row == unassigned_) {
        added->pressed.connect(this, [this, ref] { pick(ref.get()); });
    } else {
        const int route = &row == slots_[0] ? 0 : 1;
        added->pressed.connect(this, [this, ref, route] { take_back(ref.get(), route); });
    }
    return added;
}

// Buttons queued for deletion are still children of the row for a while. Leaving them out makes
// the row count as empty as soon as its last portrait is placed, which refresh_confirm relies on.
std::vector<eng::Button*> SplitPartyMenu::buttons_in(const eng::Control& row) const {
    std::vector<eng::Button*> buttons;
    for (eng::Node* child : row.get_children())
        if (auto* b = dynamic_cast<eng::Button*>(child); b && !b->is_queued_for_deletion())
            buttons.push_back(b);
    return buttons;
}

std::vector<eng::Button*> SplitPartyMenu::unassigned_buttons() const { return buttons_in(*unassigned_); }

std::vector<eng::Button*> SplitPartyMenu::slot_buttons(int route) const {
    return buttons_in(*slots_[static_cast<size_t>(route)]);
}

void SplitPartyMenu::remove_portrait(eng::Control& row, UnitRoot* unit) {
    const int64_t id = unit_id(unit);
    for (eng::Button* button : buttons_in(row)) {
        // A button without the identifier reads as -1 and is passed over.
        if (button->get_meta("unit_id").as_int(-1) != id) continue;
        // The press that brought us here is still being handled by this button.
        button->hide();
        button->queue_free();
        return;
    }
}

// Only remembers the unit; its portrait stays in the unassigned row until a route is chosen.
// Picking another unit simply replaces the first.
void SplitPartyMenu::pick(UnitRoot* unit) {
    if (!unit || confirmed_) return;
    picked_ = eng::WeakRef<UnitRoot>(unit);
    set_panels_opacity(PickedOpacity);
}

// Does nothing unless a unit is picked. The pick is cleared afterwards, so a second press of a
// route button cannot place the same unit twice.
void SplitPartyMenu::place_picked(int route) {
    UnitRoot* unit = picked_.get();
    if (!unit || route < 0 || route > 1 || confirmed_) return;
    assignments[static_cast<size_t>(route)].push_back(unit_id(unit));
    remove_portrait(*unassigned_, unit);
    add_portrait_button(*slots_[static_cast<size_t>(route)], unit);
    picked_.reset();
    set_panels_opacity(RestingOpacity);
    refresh_confirm();
}

// Ignored while another unit is picked, so that pick has to be placed first. The identifier leaves
// the group before refresh_confirm checks the groups again.
void SplitPartyMenu::take_back(UnitRoot* unit, int route) {
    if (!unit || picked_.get() || confirmed_) return;
    std::erase(assignments[static_cast<size_t>(route)], unit_id(unit));
    remove_portrait(*slots_[static_cast<size_t>(route)], unit);
    add_portrait_button(*unassigned_, unit);
    refresh_confirm();
}

// Ready when each hero is in a group and both groups reach their minimum, which is at least one.
// With heroes 1, 2 and 3 split into {1, 2} and {3}, minimums of 0 and 1 pass, but a minimum of 2
// on route B fails because its group has one hero.
bool SplitPartyMenu::can_confirm() const {
    for (const auto& unit : hero_units) {
        const int id = unit_id(unit.get());
        const bool placed = std::any_of(
            assignments.begin(), assignments.end(),
            [id](const std::vector<int>& g) { return std::find(g.begin(), g.end(), id) != g.end(); });
        if (!placed) return false;
    }
    // An empty group would leave its route with nobody to lead, whatever the route asks.
    for (size_t r = 0; r < 2; ++r)
        if (static_cast<int>(assignments[r].size()) < std::max(1, routes[r].min_heroes)) return false;
    return true;
}

void SplitPartyMenu::refresh_confirm() {
    const bool ready = can_confirm();
    if (ready)
        UiGlob::enable_button(*confirm_);
    else
        UiGlob::disable_button(*confirm_);
    std::string why;
    // While portraits remain unassigned the hint stays blank. Once the row is empty, the first
    // route that is short gets named: an unnamed route B with a minimum of 2 and one hero gives
    // "Route B needs at least 2 heroes."
    if (!ready && unassigned_buttons().empty()) {
        for (size_t r = 0; r < 2; ++r) {
            const int least = std::max(1, routes[r].min_heroes);
            if (static_cast<int>(assignments[r].size()) >= least) continue;
            const std::string name =
                routes[r].route_name.empty() ? (r == 0 ? "Route A" : "Route B") : routes[r].route_name;
            why = eng::strf(ShortRouteText, name.c_str(), least, least == 1 ? "" : "es");
            break;
        }
    }
    hint_->set_text(why);
}

void SplitPartyMenu::set_panels_opacity(double alpha) {
    for (NinePatchPanel* panel : panels_) panel->set_modulate({1.0, 1.0, 1.0, alpha});
}

void SplitPartyMenu::confirm() {
    if (confirmed_ || !can_confirm()) return;
    // Set before the signal goes out, so a handler that leads back here cannot emit twice. It also
    // blocks picking, placing and taking back until the queued deletion removes the screen.
    confirmed_ = true;
    split_confirmed.emit(assignments, routes[0]);
    queue_free();
}

}  // namespace quib
