#pragma once

#include <memory>
#include <string>

#include "engine/ui/box_container.h"

namespace quib {

class QuibTextLabel;
class UnitData;

// A unit's level, strength, agility and cunning as four coloured labels in a row.
class HeroStatsWidget : public eng::HBoxContainer {
public:
    static constexpr const char* LvlFormat = "[color='navajo_white']LVL\n%s[/color]";
    static constexpr const char* StrFormat = "[color='indian_red']STR\n%s[/color]";
    static constexpr const char* AgiFormat = "[color='lime_green']AGI\n%s[/color]";
    static constexpr const char* CunFormat = "[color='medium_purple']CUN\n%s[/color]";

    HeroStatsWidget();
    std::string get_class_name() const override { return "HeroStatsWidget"; }

    // Assign, then call update_from_data; assigned before the row is ready, it fills itself.
    std::shared_ptr<UnitData> data;
    void update_from_data();

    QuibTextLabel* lvl_label() const { return lvl_; }
    QuibTextLabel* str_label() const { return str_; }
    QuibTextLabel* agi_label() const { return agi_; }
    QuibTextLabel* cun_label() const { return cun_; }

protected:
    void _ready() override;

private:
    QuibTextLabel* lvl_ = nullptr;
    QuibTextLabel* str_ = nullptr;
    QuibTextLabel* agi_ = nullptr;
    QuibTextLabel* cun_ = nullptr;
};

}  // namespace quib
