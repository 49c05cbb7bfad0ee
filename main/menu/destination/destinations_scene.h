#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class BaseButton;
}

namespace quib {

// One place of a travel map, as the destination menu reads it out.
struct DestinationMenuOption {
    static constexpr const char* BlankName = "--------------";
    static constexpr const char* BlankDesc = "Hover over a destination on the map!";

    DestinationMenuOption() = default;
    DestinationMenuOption(std::string name, std::string desc, std::string sub, std::string foe_list,
                          std::string to_map);

    std::string dest_name = BlankName;
    std::string dest_desc = BlankDesc;
    std::string sub_desc = BlankName;
    std::string foes;
    std::string to_map_name;

    // The label before the first colon reads in blue ("Faction:" of "Faction: Imperium").
    void set_sub_desc(const std::string& text);
    bool is_default() const { return dest_name == BlankName; }
};
using DestinationOptionPtr = std::shared_ptr<const DestinationMenuOption>;

// A travel map: its place buttons report the place hovered or focused (the blank option once left)
// and pressed. The place the party stands at can be read about but not chosen.
class DestinationsScene : public eng::Control {
public:
    DestinationsScene();
    std::string get_class_name() const override { return "DestinationsScene"; }

    eng::Signal<const DestinationOptionPtr&> destination_active;
    eng::Signal<const DestinationOptionPtr&> destination_pressed;

    std::map<std::string, DestinationOptionPtr> name_to_res_dict;
    DestinationOptionPtr default_res = std::make_shared<DestinationMenuOption>();

    std::vector<eng::BaseButton*> buttons;
    // Parallel lists: per place, the hover control over it and its marker.
    std::vector<eng::Control*> mouse_controls;
    std::vector<eng::Control*> locations;
    eng::Control* you_are_here = nullptr;
    std::string current_location = "Prison";

    eng::BaseButton* button_named(const std::string& name) const;

protected:
    void _ready() override;
    // The place's option for a button name; none for a name the map does not know.
    virtual DestinationOptionPtr make_option(const std::string& button_name) const = 0;

private:
    void report_hover(eng::Control& control, const DestinationOptionPtr& option);
};

// The tutorial's travel map: the prison, the windmill town and the mine.
class TutorialDestinations : public DestinationsScene {
public:
    struct Place {
        const char* key;
        const char* name;
        const char* desc;
        const char* sub_desc;
        const char* foes;
        const char* to_map;
        eng::Vector2 at;
    };
    static const std::vector<Place>& ButtonInfo();

    TutorialDestinations();
    std::string get_class_name() const override { return "TutorialDestinations"; }

protected:
    DestinationOptionPtr make_option(const std::string& button_name) const override;
};

}  // namespace quib
