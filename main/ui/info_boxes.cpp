/*
 * Builds two timed overlays that run themselves from _ready to queue_free. Each constructor lays
 * out the nodes, _ready applies the text or preset chosen by then and starts run(), and run() is a
 * coroutine that slides in, waits ShowTime and slides out. TextInfoBox moves and fades its panel
 * sideways, while TopInfoBox moves itself down from above the screen. Callers therefore set the
 * preset and alignment before adding a box to the tree; only the text of TextInfoBox can still
 * change afterwards.
 */
#include "main/ui/info_boxes.h"

#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/glob.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {
// The text gets what the padding leaves on both sides: 560 - 2 * 24 = 512 wide.
constexpr double PanelWidth = 560.0;
constexpr eng::Vector2 TextPadding{24, 18};
}  // namespace

TextInfoBox::TextInfoBox() {
    set_name("TextInfoBox");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    panel_ = add_unique<NinePatchPanel>(*this, *this, "NinePatch");
    panel_->set_by_id = UiColor::POPUP;
    panel_->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_->set_position({40, 560});
    panel_->set_size({PanelWidth, 0});
    text_ = add_unique<QuibTextLabel>(*this, *panel_, "Text");
    text_->set_font_size_id(FontGlob::X_SMALL);
    text_->set_fit_content(true);
    text_->set_autowrap(true);
    text_->set_mouse_filter(eng::MouseFilter::IGNORE);
    text_->set_position({TextPadding.x, TextPadding.y});
    text_->set_size({PanelWidth - 2 * TextPadding.x, 0});
    // Wrapping text changes its minimum height, and this signal passes each such change on to the
    // panel.
    text_->minimum_size_changed.connect(this, &TextInfoBox::fit_panel);
}

// Text 40 high gives a panel of 40 + 2 * 18 = 76; the width stays fixed.
void TextInfoBox::fit_panel() {
    panel_->set_size({PanelWidth, text_->get_combined_minimum_size().y + 2 * TextPadding.y});
}

void TextInfoBox::set_text_to_use(std::string text) {
    text_to_use_ = std::move(text);
    // Before the box is in the tree the text is only stored, and _ready hands it to the label.
    if (is_inside_tree()) text_->set_text(text_to_use_);
}

void TextInfoBox::_ready() {
    text_->set_text(text_to_use_);
    // Called directly so that the first fit does not depend on the label emitting
    // minimum_size_changed.
    fit_panel();
    // The resting place has to be read before run() moves the panel away. With the panel at x 40,
    // the start is 40 - 600 = -560, which puts the right edge of the 560 wide panel at 0.
    end_x_ = panel_->get_position().x;
    start_x_ = end_x_ + StartingXDelta;
    run();
}

eng::Task<void> TextInfoBox::run() {
    auto slide = [this](double to_x, double to_alpha) {
        auto tween = create_tween();
        // Position and alpha change together; without this the fade would wait for the slide to
        // end.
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
    // Both start values are set before the first tween, which reads its starting point from the
    // panel.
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
    // At 200 high and a resting y of FinalY (-220), the bottom edge sits at -20, just above the
    // top of the screen.
    set_size({Glob::FullGameSizeVector.x, 200});
    auto* center = create_child<eng::CenterContainer>();
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    auto* panel = add_unique<NinePatchPanel>(*this, *center, "Panel");
    panel->set_by_id = UiColor::POPUP;
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    branch_holder_ = add_unique<eng::MarginContainer>(*this, *panel, "BranchHolder");
    branch_holder_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    branch_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
    branch_holder_->set_margins(32, 22, 32, 22);
    branch_holder_->set_custom_minimum_size({520, 0});
    // The panel is no container: it takes the size of the branch it shows.
    branch_holder_->minimum_size_changed.connect(
        this, [this, panel] { panel->set_custom_minimum_size(branch_holder_->get_combined_minimum_size()); });
    // The signal reports only later changes, so the size the holder has now is copied once by
    // hand.
    panel->set_custom_minimum_size(branch_holder_->get_combined_minimum_size());

    // Each hint reads as words around the keys it names, the keys pressing themselves over and over.
    struct Part {
        const char* words;  // nullptr: the next key
        const char* key;
    };
    // Both branches are built up front under unique names, and _ready looks one up by the same
    // name, so the two places must agree.
    auto branch = [this](const char* name, std::initializer_list<Part> parts) {
        auto* row = add_unique<eng::HBoxContainer>(*this, *branch_holder_, name);
        row->set_mouse_filter(eng::MouseFilter::IGNORE);
        row->set_alignment(eng::BoxAlignment::CENTER);
        row->add_theme_constant_override("separation", 12);
        for (const Part& part : parts) {
            if (part.words) {
                auto* words = row->create_child<QuibTextLabel>(part.words);
                words->set_font_size_id(FontGlob::SMALL);
                words->set_autowrap(false);
                words->set_fit_content(true);
                words->set_mouse_filter(eng::MouseFilter::IGNORE);
                words->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
                continue;
            }
            std::unique_ptr<InputKey> key = UiGlob::get_input_key(part.key);
            // Set before the key joins the row, so the request is already there when the key gets
            // ready.
            key->should_idle = true;
            row->add_child(UiGlob::wrap_input_key_with_holder(std::move(key)));
        }
    };
    branch("MoveBranch",
           {{"MOVE WITH", nullptr}, {nullptr, "w"}, {nullptr, "a"}, {nullptr, "s"}, {nullptr, "d"}});
    branch("InteractBranch", {{"PRESS", nullptr}, {nullptr, "e"}, {"TO INTERACT", nullptr}});
}

void TopInfoBox::_ready() {
    // The holder would otherwise show both rows on top of each other.
    for (eng::Node* child : branch_holder_->get_children()) {
        if (auto* item = dynamic_cast<eng::CanvasItem*>(child)) item->hide();
    }
    const char* shown = selected_preset == MOVE ? "MoveBranch" : selected_preset == INTERACT ? "InteractBranch" : "";
    if (auto* branch = branch_holder_->get_node_as<eng::CanvasItem>(shown)) branch->show();
    // The preset and alignment are read only here. Only x matters in these two lines, since y is
    // replaced with FinalY below.
    if (selected_align == LEFT) set_position({-SideShift, get_position().y});
    if (selected_align == RIGHT) set_position({SideShift, get_position().y});
    hide();
    set_position({get_position().x, FinalY});
    // Leaving the map frees the box at whatever stage run() has reached.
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
    // The tween is created first but awaited only after show(), so the box stays hidden for one
    // frame and not for the whole slide.
    auto down = slide(0.0);
    co_await eng::next_frame();
    show();
    co_await down;
    co_await Glob::new_timer_timeout(*this, ShowTime);
    co_await slide(FinalY);
    queue_free();
}

}  // namespace quib
