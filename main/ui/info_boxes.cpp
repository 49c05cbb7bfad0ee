#include "main/ui/info_boxes.h"

#include "engine/core/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/rich_text_label.h"
#include "main/glob.h"
#include "main/ui/ui_build.h"
#include "main/zone/zone_glob.h"

namespace quib {

TextInfoBox::TextInfoBox() {
    set_name("TextInfoBox");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // The kit's nine-patch panel and rich text label take these two places when they land.
    panel_ = add_unique<eng::PanelContainer>(*this, *this, "NinePatch");
    panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_->set_position({40, 560});
    panel_->set_custom_minimum_size({560, 0});
    auto* margin = panel_->create_child<eng::MarginContainer>();
    margin->set_margins(24, 16, 24, 16);
    text_ = add_unique<eng::RichTextLabel>(*this, *margin, "Text");
    text_->set_fit_content(true);
    text_->set_autowrap(true);
    text_->add_theme_font_size_override("normal_font_size", 24);
}

void TextInfoBox::set_text_to_use(std::string text) {
    text_to_use_ = std::move(text);
    if (is_inside_tree()) text_->set_text(text_to_use_);
}

void TextInfoBox::_ready() {
    text_->set_text(text_to_use_);
    end_x_ = panel_->get_position().x;
    start_x_ = end_x_ + StartingXDelta;
    run();
}

eng::Task<void> TextInfoBox::run() {
    auto slide = [this](double to_x, double to_alpha) {
        auto tween = create_tween();
        tween->set_parallel(true);
        tween->set_trans(eng::TransitionType::QUAD);
        tween->set_ease(eng::EaseType::IN);
        tween->tween_property<double>(
            panel_, [this] { return panel_->get_position().x; },
            [this](const double& x) { panel_->set_position({x, panel_->get_position().y}); }, to_x, TweenTime);
        tween->tween_property<double>(
            panel_, [this] { return panel_->get_modulate().a; },
            [this](const double& a) { panel_->set_modulate({1, 1, 1, a}); }, to_alpha, TweenTime);
        return tween;
    };
    panel_->set_position({start_x_, panel_->get_position().y});
    panel_->set_modulate({1, 1, 1, 0});
    co_await slide(end_x_, 1.0);
    co_await Glob::new_timer_timeout(*this, ShowTime);
    co_await slide(start_x_, 0.0);
    queue_free();
}

TopInfoBox::TopInfoBox() {
    set_name("TopInfoBox");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_size({Glob::FullGameSizeVector.x, 200});
    auto* center = create_child<eng::CenterContainer>();
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    auto* panel = center->create_child<eng::PanelContainer>();
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    branch_holder_ = add_unique<eng::MarginContainer>(*this, *panel, "BranchHolder");
    branch_holder_->set_margins(32, 18, 32, 18);
    branch_holder_->set_custom_minimum_size({520, 0});
    // The kit's key glyphs replace these texts when they land.
    const std::pair<const char*, const char*> branches[] = {
        {"MoveBranch", "Move with  W  A  S  D  or the arrow keys"},
        {"InteractBranch", "Press  E  to interact"},
    };
    for (const auto& [name, hint] : branches) {
        auto* label = add_unique<eng::Label>(*this, *branch_holder_, name);
        label->set_text(hint);
        label->set_horizontal_alignment(eng::HAlign::CENTER);
        label->add_theme_font_size_override("font_size", 28);
    }
}

void TopInfoBox::_ready() {
    for (eng::Node* child : branch_holder_->get_children()) {
        if (auto* item = dynamic_cast<eng::CanvasItem*>(child)) item->hide();
    }
    const char* shown = selected_preset == MOVE ? "MoveBranch" : selected_preset == INTERACT ? "InteractBranch" : "";
    if (auto* branch = branch_holder_->get_node_as<eng::CanvasItem>(shown)) branch->show();
    if (selected_align == LEFT) set_position({-SideShift, get_position().y});
    if (selected_align == RIGHT) set_position({SideShift, get_position().y});
    hide();
    set_position({get_position().x, FinalY});
    if (ZoneGlob::get().map()) ZoneGlob::get().map_exited.connect(this, [this] { queue_free(); });
    run();
}

eng::Task<void> TopInfoBox::run() {
    auto slide = [this](double to_y) {
        auto tween = create_tween();
        tween->set_trans(eng::TransitionType::QUAD);
        tween->set_ease(eng::EaseType::OUT);
        tween->tween_property<double>(
            this, [this] { return get_position().y; },
            [this](const double& y) { set_position({get_position().x, y}); }, to_y, TweenTime);
        return tween;
    };
    auto down = slide(0.0);
    co_await eng::next_frame();
    show();
    co_await down;
    co_await Glob::new_timer_timeout(*this, ShowTime);
    co_await slide(FinalY);
    queue_free();
}

}  // namespace quib
