#include "main/skill/description/skill_description_box.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "main/glob.h"
#include "main/job/job_glob.h"
#include "main/skill/description/skill_description_event.h"
#include "main/skill/projection/skill_projection.h"
#include "main/skill/skill.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_sub_event.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr double Pad = 14.0;
constexpr double FramedScale = 0.75;
constexpr double HeaderX = Pad + FramedSkill::IconSize.x * FramedScale + 14.0;
constexpr double CaptionY = 58.0;
constexpr double ValueY = 76.0;
constexpr double ColumnWidth = 104.0;
constexpr double EventsY = 112.0;
constexpr eng::Vector2 PopupSize{SkillDescriptionBox::BoxSize.x - 2 * Pad, 80.0};
constexpr eng::Vector2 DescSize{PopupSize.x - 24.0, 36.0};

std::unique_ptr<QuibTextLabel> text_label(FontGlob::FontSize size, const std::string& text = {}) {
    auto label = std::make_unique<QuibTextLabel>(text);
    label->set_font_size_id(size);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->set_autowrap(false);
    return label;
}

std::unique_ptr<eng::Control> hover_area(eng::Rect2 rect) {
    auto area = std::make_unique<eng::Control>();
    area->set_mouse_filter(eng::MouseFilter::PASS);
    area->set_position(rect.position);
    area->set_size(rect.size);
    return area;
}

}  // namespace

SkillDescriptionBox::SkillDescriptionBox() {
    set_name("SkillDescriptionBox");
    set_custom_minimum_size(BoxSize);
    set_size(BoxSize);
    set_mouse_filter(eng::MouseFilter::PASS);

    // The popup sits behind the card and slides out of its lower edge.
    auto popup = std::make_unique<NinePatchPanel>();
    popup->set_by_id = UiColor::POPUP;
    popup->set_clip_contents(true);
    popup->set_mouse_filter(eng::MouseFilter::IGNORE);
    popup_rect_ = add_unique_part(*this, *this, "PopupRect", std::move(popup));
    popup_rect_->set_position({Pad, BoxSize.y - 10.0});
    popup_rect_->set_size(PopupSize);
    popup_label_ = add_unique_part(*this, *popup_rect_, "PopupLabel", text_label(FontGlob::X_SMALL));
    popup_label_->set_position({12.0, 6.0});
    popup_label_->set_size({PopupSize.x - 24.0, 30.0});
    auto desc = std::make_unique<NinePatchPanel>();
    desc->set_by_id = UiColor::MENU_INNER;
    desc->set_mouse_filter(eng::MouseFilter::IGNORE);
    popup_desc_rect_ = add_unique_part(*this, *popup_rect_, "PopupDescRect", std::move(desc));
    popup_desc_rect_->set_position({12.0, PopupSize.y - DescSize.y - 8.0});
    popup_desc_rect_->set_size(DescSize);
    popup_desc_label_ =
        add_unique_part(*this, *popup_desc_rect_, "PopupDescLabel", text_label(FontGlob::XX_MINI));
    popup_desc_label_->set_position({10.0, 7.0});
    popup_desc_label_->set_size(DescSize - eng::Vector2(20.0, 10.0));

    auto card = std::make_unique<NinePatchPanel>();
    card->set_by_id = UiColor::MENU_OUTER;
    card->set_name("Card");
    card->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* panel = static_cast<NinePatchPanel*>(add_child(std::move(card)));
    panel->set_size(BoxSize);

    auto holder = std::make_unique<eng::Control>();
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    framed_skill_holder_ = add_unique_part(*this, *panel, "FramedSkillHolder", std::move(holder));
    framed_skill_holder_->set_position({Pad, Pad});
    framed_skill_holder_->set_size(FramedSkill::IconSize * FramedScale);

    auto* name = add_unique_part(*this, *panel, "NameLabel", text_label(FontGlob::MED_MINUS));
    name->shrink_to_fit = true;
    name->set_position({HeaderX, Pad});
    name->set_size({BoxSize.x - HeaderX - Pad, 40.0});
    add_unique_part(*this, *panel, "SkillNameHover", hover_area(name->get_rect()));

    struct Column {
        const char* caption;
        const char* label;
        const char* hover;
    };
    const Column columns[] = {{"Cooldown", "CooldownLabel", "CooldownHover"},
                              {"Overcast", "OvercastLabel", "OvercastHover"},
                              {"Cast Type", "TypeLabel", "TypeHover"}};
    double x = HeaderX;
    for (const Column& column : columns) {
        auto* caption =
            static_cast<QuibTextLabel*>(panel->add_child(text_label(FontGlob::XX_MINI, column.caption)));
        caption->set_modulate({1.0, 1.0, 1.0, 0.7});
        caption->set_position({x, CaptionY});
        caption->set_size({ColumnWidth, 20.0});
        auto* value = add_unique_part(*this, *panel, column.label, text_label(FontGlob::X_SMALL));
        value->set_position({x, ValueY});
        value->set_size({ColumnWidth, 30.0});
        add_unique_part(*this, *panel, column.hover,
                        hover_area({{x, CaptionY}, {ColumnWidth, ValueY + 30.0 - CaptionY}}));
        x += ColumnWidth;
    }
    auto* nums = add_unique_part(*this, *panel, "EventNumsLabel", text_label(FontGlob::XX_MINI));
    nums->set_position({Pad, EventsY - 18.0});
    nums->set_size({BoxSize.x - 2 * Pad, 18.0});

    auto events = std::make_unique<eng::HBoxContainer>();
    events->set_mouse_filter(eng::MouseFilter::IGNORE);
    events->add_theme_constant_override("separation", 4);
    events_holder_ = add_unique_part(*this, *panel, "EventsHolder", std::move(events));
    events_holder_->set_position({Pad, EventsY});
    events_holder_->set_size({BoxSize.x - 2 * Pad, SkillDescriptionEvent::EntrySize.y});

    auto passives = std::make_unique<eng::Control>();
    passives->set_mouse_filter(eng::MouseFilter::IGNORE);
    add_unique_part(*this, *panel, "PassivesSection", std::move(passives));

    auto tracker = std::make_unique<eng::Control>();
    tracker->set_mouse_filter(eng::MouseFilter::IGNORE);
    hover_tracker_ = add_unique_part(*this, *this, "HoverTracker", std::move(tracker));
    hover_tracker_->set_size(BoxSize);
}

SkillDescriptionBox::~SkillDescriptionBox() = default;

eng::Control* SkillDescriptionBox::part(const char* name) const {
    return get_node_as<eng::Control>(std::string("%") + name);
}

std::string SkillDescriptionBox::number_text(double value) {
    if (value == std::floor(value)) return eng::strf("%d", static_cast<int>(value));
    // Truncated after the first decimal, never rounded up.
    const double tenths = std::trunc(value * 10.0 + (value >= 0 ? 1e-9 : -1e-9)) / 10.0;
    return eng::strf("%.1f", tenths);
}

void SkillDescriptionBox::_ready() {
    ready_ = true;
    popup_bot_pos = popup_rect_->get_position().y;
    popup_top_pos = popup_bot_pos - popup_rect_->get_size().y;
    popup_rect_->set_position({popup_rect_->get_position().x, popup_top_pos});
    popup_desc_right_pos = popup_desc_rect_->get_position().x;
    popup_desc_left_pos = popup_desc_right_pos - popup_rect_->get_size().x + DescHiddenSlack;
    popup_desc_rect_->set_position({popup_desc_left_pos, popup_desc_rect_->get_position().y});
    popup_desc_rect_->set_modulate({1.0, 1.0, 1.0, 0.0});

    if (!skill_) {
        update_skill(SkillGlob::get().get_skill(static_cast<int>(JobGlob::Job::BANDIT), FallbackSkill));
    } else {
        fill();
    }
    if (!disable_popup) {
        connect_hover(*part("SkillNameHover"), "Skill Name", "The... name of the skill");
        connect_hover(*part("CooldownHover"), "Cooldown", "Gain Speed to tick cooldown");
        connect_hover(*part("OvercastHover"), "Overcast", "Extra wait time after casting");
        connect_hover(*part("TypeHover"), "Cast Type", "How the Skill is activated");
    }
}

void SkillDescriptionBox::connect_hover(eng::Control& area, const char* title, const char* text) {
    area.mouse_entered.connect(this, [this, title, text] { open_popup(title, text); });
    area.mouse_exited.connect(this, [this] { close_popup(); });
}

void SkillDescriptionBox::update_skill(std::unique_ptr<Skill> skill) {
    if (!skill) return;
    Skill* adopted = static_cast<Skill*>(add_child(std::move(skill)));
    update_skill(*adopted);
}

Skill* SkillDescriptionBox::get_skill() const { return skill_.get(); }

void SkillDescriptionBox::update_skill(Skill& skill) {
    skill_ = &skill;
    if (ready_) fill();
}

int SkillDescriptionBox::projection_level() const {
    if (level_override >= 0) return level_override;
    const Skill* skill = skill_.get();
    if (!skill) return 0;
    if (UnitRoot* unit = skill->owner_unit()) return unit->unit_data ? unit->unit_data->level : 0;
    if (skill->owner_type == Skill::OwnerType::CHIEF) return skill->owner_level();
    return 0;
}

void SkillDescriptionBox::fill() {
    Skill* skill = skill_.get();
    if (!skill) return;
    for (eng::Node* old : framed_skill_holder_->get_children()) old->queue_free();
    std::unique_ptr<FramedSkill> framed =
        SkillGlob::get().get_framed_skill(skill->library_id, skill->skill_name);
    if (framed) {
        framed->disable_pressable();
        framed->scale_override = FramedScale;
        framed_skill_holder_->add_child(std::move(framed));
    }
    static_cast<QuibTextLabel*>(part("NameLabel"))->set_text(skill->display_name);
    static_cast<QuibTextLabel*>(part("CooldownLabel"))->set_text(number_text(skill->cooldown_max));
    static_cast<QuibTextLabel*>(part("OvercastLabel"))->set_text(number_text(skill->overcast_max));
    static_cast<QuibTextLabel*>(part("TypeLabel"))->set_text(Glob::pretty_enum(enum_name(skill->cast_type)));

    const double effective =
        skill->power_points * (1.0 + projection_level() * SkillDefs::PowerPointsPerLevel);
    for (eng::Node* old : events_holder_->get_children()) old->queue_free();
    double remainder = 0.0;
    bool first = true;
    for (SkillEvent* event : skill->events) {
        for (SkillSubEvent* sub_event : event->sub_events) {
            if (!sub_event->sub_event_def) continue;
            const SkillProjection::Result projected =
                SkillProjection::project_sub_event(*sub_event->sub_event_def, effective, remainder);
            remainder = projected.remainder;
            if (!first) {
                std::unique_ptr<NinePatchPanel> divider = UiGlob::NinePatchPanelScene();
                divider->set_custom_minimum_size({0.0, 0.0});
                divider->set_patch_margin(eng::Side::LEFT, DividerMargin);
                divider->set_patch_margin(eng::Side::RIGHT, DividerMargin);
                // The rim is drawn by the panel's frame, so it takes the same thin sides.
                divider->frame()->set_patch_margin(eng::Side::LEFT, DividerMargin);
                divider->frame()->set_patch_margin(eng::Side::RIGHT, DividerMargin);
                divider->set_mouse_filter(eng::MouseFilter::IGNORE);
                events_holder_->add_child(std::move(divider));
            }
            first = false;
            auto entry = std::make_unique<SkillDescriptionEvent>();
            entry->sub_event = sub_event;
            entry->projected_value = projected.text;
            events_holder_->add_child(std::move(entry));
        }
    }
    if (eng::Node* passives = get_node_or_null("%PassivesSection")) passives->queue_free();
}

void SkillDescriptionBox::_process(double) {
    const bool inside =
        hover_tracker_->get_local_rect().has_point(hover_tracker_->get_local_mouse_position());
    if (inside && !is_hovered) {
        is_hovered = true;
        hovered.emit();
    } else if (!inside && is_hovered) {
        is_hovered = false;
        unhovered.emit();
    }
}

void SkillDescriptionBox::open_popup(std::string title, std::string text) {
    run_open(std::move(title), std::move(text));
}

eng::Task<void> SkillDescriptionBox::run_open(std::string title, std::string text) {
    if (popup_tween) popup_tween->kill();
    if (popup_desc_tween) popup_desc_tween->kill();
    popup_label_->set_text(title);
    popup_desc_label_->set_text(text);
    popup_desc_rect_->set_modulate({1.0, 1.0, 1.0, 0.0});
    auto popup_y = [this] { return popup_rect_->get_position().y; };
    auto set_popup_y = [this](const double& y) {
        popup_rect_->set_position({popup_rect_->get_position().x, y});
    };
    for (int slide = 0; slide < 2; ++slide) {
        popup_tween = create_tween();
        popup_tween->tween_property<double>(popup_rect_, popup_y, set_popup_y, popup_bot_pos, PopupTweenTime);
        // A close or another area kills the tween, and this opening ends here.
        co_await popup_tween;
    }
    if (popup_desc_tween) popup_desc_tween->kill();
    popup_desc_rect_->set_modulate({1.0, 1.0, 1.0, 0.0});
    popup_desc_tween = create_tween();
    popup_desc_tween->set_parallel(true).set_trans(eng::TransitionType::CIRC).set_ease(eng::EaseType::OUT);
    popup_desc_tween->tween_property(popup_desc_rect_, &eng::CanvasItem::get_modulate,
                                     &eng::CanvasItem::set_modulate, eng::Color(1.0, 1.0, 1.0, 1.0),
                                     DescFadeTime);
    popup_desc_tween->tween_property(
        popup_desc_rect_, &eng::Control::get_position, &eng::Control::set_position,
        eng::Vector2(popup_desc_right_pos, popup_desc_rect_->get_position().y), DescMoveTime);
}

void SkillDescriptionBox::close_popup() {
    if (popup_tween) popup_tween->kill();
    if (popup_desc_tween) popup_desc_tween->kill();
    popup_desc_rect_->set_modulate({1.0, 1.0, 1.0, 0.0});
    popup_desc_rect_->set_position({popup_desc_left_pos, popup_desc_rect_->get_position().y});
    auto popup_y = [this] { return popup_rect_->get_position().y; };
    auto set_popup_y = [this](const double& y) {
        popup_rect_->set_position({popup_rect_->get_position().x, y});
    };
    popup_tween = create_tween();
    popup_tween->tween_property<double>(popup_rect_, popup_y, set_popup_y, popup_top_pos, PopupTweenTime);
}

}  // namespace quib
