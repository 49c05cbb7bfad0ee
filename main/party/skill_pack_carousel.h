#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/box_container.h"
#include "main/party/starting_skill_pack.h"

namespace quib {

class NinePatchButton;
class QuibTextLabel;

// One picked hero's starting packs at party select: the pack's name, its skill cards, and buttons that
// step through the packs with wrap-around.
class SkillPackCarousel : public eng::VBoxContainer {
public:
    static constexpr double BaseSkillScale = 0.9;
    static constexpr double JobSkillScale = 1.0;
    static constexpr double SpacerWidth = 32.0;
    static constexpr eng::Vector2 StepButtonSize{48.0, 112.0};

    SkillPackCarousel();
    std::string get_class_name() const override { return "SkillPackCarousel"; }

    // All set before the carousel enters the tree.
    int job_id = 0;
    int hero_id = 0;
    int unit_index = 0;
    double desc_scale = 1.0;

    eng::Signal<const StartingSkillPack&, int> pack_changed;

    const StartingSkillPack& get_current_pack() const;
    int get_current_index() const { return current_; }
    void show_previous_pack();
    void show_next_pack();

    QuibTextLabel* name_label() const { return name_label_; }
    eng::HBoxContainer* skills_row() const { return skills_row_; }
    NinePatchButton* prev_button() const { return prev_button_; }
    NinePatchButton* next_button() const { return next_button_; }

protected:
    void _ready() override;

private:
    void render_pack();
    void step(int by);

    std::vector<StartingSkillPack> packs_;
    int current_ = 0;
    QuibTextLabel* name_label_ = nullptr;
    eng::HBoxContainer* skills_row_ = nullptr;
    NinePatchButton* prev_button_ = nullptr;
    NinePatchButton* next_button_ = nullptr;
};

}  // namespace quib
