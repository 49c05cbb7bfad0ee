/*
 * Holds the travel map: the place options, the scene that turns hover, focus and presses into
 * signals, and the tutorial map with its drawn ground. TutorialDestinations builds its parts from
 * the ButtonInfo table, and DestinationsScene::_ready then pairs each button with an option by
 * name. The names tie it together: a place's key plus "Button", "Loc" or "Hover" names its parts,
 * and current_location must be such a key for the party's own place to be found.
 */
#include "main/menu/destination/destinations_scene.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/ui/base_button.h"
#include "main/menu/menu_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"

namespace quib {

namespace {

// The same size as the menu's MapHost, so the map fills it exactly.
constexpr eng::Vector2 MapSize{840.0, 640.0};
constexpr eng::Vector2 PlaceButtonSize{190.0, 52.0};
constexpr eng::Vector2 MarkerSize{120.0, 30.0};

}  // namespace

DestinationMenuOption::DestinationMenuOption(std::string name, std::string desc, std::string sub,
                                             std::string foe_list, std::string to_map)
    : dest_name(std::move(name)),
      dest_desc(std::move(desc)),
      foes(std::move(foe_list)),
      to_map_name(std::move(to_map)) {
    // Goes through the setter so that the label before the colon gets its colour.
    set_sub_desc(sub);
}

// Colours the text up to and including the first colon. For "Faction: Imperium" the colon is at 7,
// so the 8 characters "Faction:" go inside the tags and " Imperium" follows them. Text without a
// colon is kept plain.
void DestinationMenuOption::set_sub_desc(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        sub_desc = text;
        return;
    }
    sub_desc = "[color='42CAFD']" + text.substr(0, colon + 1) + "[/color]" + text.substr(colon + 1);
}

DestinationsScene::DestinationsScene() {
    set_name("DestinationsScene");
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

// Returns the first button with exactly this name, or null.
eng::BaseButton* DestinationsScene::button_named(const std::string& name) const {
    for (eng::BaseButton* button : buttons)
        if (button->get_name() == name) return button;
    return nullptr;
}

// Reports the option on focus or pointer entry and the default on either exit. The lambdas hold
// their own copy of the option pointer, which keeps it alive, while default_res is read at the
// time of the exit.
void DestinationsScene::report_hover(eng::Control& control, const DestinationOptionPtr& option) {
    control.focus_entered.connect(this, [this, option] { destination_active.emit(option); });
    control.mouse_entered.connect(this, [this, option] { destination_active.emit(option); });
    control.focus_exited.connect(this, [this] { destination_active.emit(default_res); });
    control.mouse_exited.connect(this, [this] { destination_active.emit(default_res); });
}

// Gives each button its option and signals. Buttons must already be in the list, as the derived
// constructor sees to, and current_location must be set.
void DestinationsScene::_ready() {
    // Each hover control covers its button exactly and would take the pointer from it, so all are
    // hidden and only the one at the party's place is shown again below.
    for (eng::Control* hover : mouse_controls) hover->hide();
    const std::string here_button = current_location + "Button";
    const std::string here_marker = current_location + "Loc";
    for (eng::BaseButton* button : buttons) {
        // A button without an option is logged and left unconnected, so pressing it does nothing.
        DestinationOptionPtr option = make_option(button->get_name());
        if (!option) {
            MenuGlob::Log.error(
                eng::strf("the travel map has no place for the button %s", button->get_name().c_str()));
            continue;
        }
        name_to_res_dict[button->get_name()] = option;
        // Only other places are connected to destination_pressed, so the party cannot choose to
        // travel to where it already is. An empty current_location gives the name "Button", which
        // matches none of the tutorial's buttons, and every place can then be pressed.
        if (button->get_name() != here_button) {
            report_hover(*button, option);
            button->pressed.connect(this, [this, option] { destination_pressed.emit(option); });
            continue;
        }
        // The party's own place: its hover control takes the pointer and the focus in the button's stead.
        button->set_focus_mode(eng::FocusMode::NONE);
        // Markers and hover controls are matched by index, so both lists must be filled in the
        // same order; the second bound guards against lists of unequal length.
        for (size_t i = 0; i < locations.size() && i < mouse_controls.size(); ++i) {
            if (locations[i]->get_name() != here_marker) continue;
            if (you_are_here) you_are_here->set_position(locations[i]->get_position());
            mouse_controls[i]->show();
            report_hover(*mouse_controls[i], option);
        }
    }
}

// Built on the first call and shared afterwards, so the returned reference stays valid. The order
// matters: the map art draws its signs for entries 0, 1 and 2 by index and joins neighbouring
// entries with roads.
const std::vector<TutorialDestinations::Place>& TutorialDestinations::ButtonInfo() {
    static const std::vector<Place> places = {
        {"Prison",
         "Imperium Prison 2X9",
         "Holds low-level ideological prisoners.",
         "Faction: Imperium",
         "Imperium Guard",
         "jailyard",
         {140, 420}},
        {"Windmill",
         "Lumberge",
         "A small forestry town. Home to its very own colosseum.",
         "Energy: Biomass (Wood)",
         "Plants",
         "jailyard",
         {380, 130}},
        {"Mine",
         "Brunz",
         "A near-hollowed mine hosting itinerant workers.",
         "Energy: Fossil (Coal)",
         "Pointy",
         "imperium_cell",
         {600, 400}},
    };
    return places;
}

namespace {

// The travel map's ground: a river, the roads between the places and a sign for each place.
class TravelMapArt : public eng::Control {
public:
    TravelMapArt() {
        set_name("TravelMapArt");
        set_mouse_filter(eng::MouseFilter::IGNORE);
        set_size(MapSize);
    }
    std::string get_class_name() const override { return "TravelMapArt"; }

    // Later shapes cover earlier ones, so the ground comes first, then the river, the roads and
    // the signs.
    void _draw_control(eng::Canvas& canvas) override {
        canvas.draw_rect({{0, 0}, MapSize}, eng::Color::hex(0x3E5A3AFF));
        std::vector<eng::Vector2> river;
        // 25 points run from the top edge to the bottom while x swings by 40 around 520. For i =
        // 12, y is 640 * 12 / 24 = 320 and x is about 552.
        for (int i = 0; i <= 24; ++i) {
            const double y = MapSize.y * i / 24.0;
            river.emplace_back(520.0 + 40.0 * std::sin(i * 0.6), y);
        }
        canvas.draw_polyline(river, eng::Color::hex(0x3A6EA5FF), 18.0, true);
        const auto& places = TutorialDestinations::ButtonInfo();
        const eng::Color road = eng::Color::hex(0xB8A27AFF);
        // Joins each place to the next, so three places give two roads. Writing i + 1 < size
        // avoids the unsigned wrap that size - 1 would have on an empty list.
        for (size_t i = 0; i + 1 < places.size(); ++i)
            canvas.draw_line(sign_at(places[i]), sign_at(places[i + 1]), road, 6.0, true);
        const eng::Color ink = eng::Color::hex(0x2A2320FF);
        const eng::Color paper = eng::Color::hex(0xE8DCC0FF);
        // A barred window: the bars stand at x offsets -24, -8, 8 and 24, inside a panel reaching
        // 34 to each side.
        eng::Vector2 p = sign_at(places[0]);
        canvas.draw_rect({p - eng::Vector2{34, 30}, {68, 52}}, paper);
        for (int bar = 0; bar < 4; ++bar)
            canvas.draw_line(p + eng::Vector2{-24.0 + bar * 16.0, -26},
                             p + eng::Vector2{-24.0 + bar * 16.0, 18}, ink, 4.0);
        // A tower with two crossed blades; the hub is drawn last to cover their crossing.
        p = sign_at(places[1]);
        canvas.draw_rect({p - eng::Vector2{14, 0}, {28, 34}}, paper);
        canvas.draw_line(p + eng::Vector2{-30, -30}, p + eng::Vector2{30, 30}, ink, 5.0, true);
        canvas.draw_line(p + eng::Vector2{30, -30}, p + eng::Vector2{-30, 30}, ink, 5.0, true);
        canvas.draw_circle(p, 7.0, ink);
        // A triangular mound with a dark opening whose lower edge, 4 + 24 = 28, meets the base of
        // the triangle.
        p = sign_at(places[2]);
        canvas.draw_colored_polygon(
            {p + eng::Vector2{-40, 28}, p + eng::Vector2{0, -30}, p + eng::Vector2{40, 28}}, paper);
        canvas.draw_rect({p - eng::Vector2{12, -4}, {24, 24}}, ink);
    }

    // Centres the sign over the button, 44 above its top edge. For the place at {140, 420} that is
    // {140 + 95, 420 - 44} = {235, 376}.
    static eng::Vector2 sign_at(const TutorialDestinations::Place& place) {
        return place.at + eng::Vector2{PlaceButtonSize.x / 2.0, -44.0};
    }
};

}  // namespace

TutorialDestinations::TutorialDestinations() {
    set_name("TutorialDestinations");
    set_size(MapSize);
    // Added first so that the ground lies beneath the buttons and labels.
    add_child(std::make_unique<TravelMapArt>());
    // buttons, locations and mouse_controls are all filled in table order, which the index
    // matching in _ready needs.
    for (const Place& place : ButtonInfo()) {
        auto button = std::make_unique<NinePatchButton>();
        button->set_name(std::string(place.key) + "Button");
        button->set_button_text(place.name);
        button->set_by_id = UiColor::BUTTON_INFO;
        button->font_size_id = FontGlob::XX_SMALL;
        button->set_focus_mode(eng::FocusMode::ALL);
        button->set_position(place.at);
        button->set_size(PlaceButtonSize);
        buttons.push_back(static_cast<eng::BaseButton*>(add_child(std::move(button))));

        auto marker = std::make_unique<eng::Control>();
        marker->set_name(std::string(place.key) + "Loc");
        marker->set_mouse_filter(eng::MouseFilter::IGNORE);
        // Centres the marker under the button: (190 - 120) / 2 = 35 to the right, and 58 down,
        // which leaves 6 below a button 52 high. The marker only holds a position for the label to
        // take.
        marker->set_position(place.at + eng::Vector2{(PlaceButtonSize.x - MarkerSize.x) / 2.0, 58.0});
        locations.push_back(static_cast<eng::Control*>(add_child(std::move(marker))));
    }
    // The hover controls lie above every button, so the pointer reaches them first.
    for (const Place& place : ButtonInfo()) {
        auto hover = std::make_unique<eng::Control>();
        hover->set_name(std::string(place.key) + "Hover");
        hover->set_focus_mode(eng::FocusMode::ALL);
        hover->set_position(place.at);
        hover->set_size(PlaceButtonSize);
        mouse_controls.push_back(static_cast<eng::Control*>(add_child(std::move(hover))));
    }
    // One label serves all places; _ready moves it to the marker of the party's own.
    auto here = std::make_unique<QuibTextLabel>("[center]YOU ARE HERE[/center]");
    here->set_name("YouAreHere");
    here->set_font_size_id(FontGlob::XX_MINI);
    here->set_mouse_filter(eng::MouseFilter::IGNORE);
    here->set_size(MarkerSize);
    you_are_here = static_cast<eng::Control*>(add_child(std::move(here)));
}

// Looks the place up by key plus "Button" and makes a new option on each call. An unknown name
// gives null, which _ready logs.
DestinationOptionPtr TutorialDestinations::make_option(const std::string& button_name) const {
    for (const Place& place : ButtonInfo())
        if (button_name == std::string(place.key) + "Button")
            return std::make_shared<DestinationMenuOption>(place.name, place.desc, place.sub_desc, place.foes,
                                                           place.to_map);
    return nullptr;
}

}  // namespace quib
