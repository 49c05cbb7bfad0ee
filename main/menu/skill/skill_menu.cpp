/*
 * Builds the skill compendium and swaps its page between libraries. The constructor lays out the
 * fixed parts, and _ready adds one button per library and fills the first page. A library button
 * sets active_library_index and starts a fade, and the grid is rebuilt from that index while the
 * page is covered. Pressing a seen icon creates a description popup as a child, which is freed
 * again when it closes. The default values must be set before the menu enters the tree, because
 * _ready reads the library from them and open() then relies on the active library.
 */
#include "main/menu/skill/skill_menu.h"

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "main/glob.h"
#include "main/menu/menu_frame.h"
#include "main/menu/menu_glob.h"
#include "main/menu/skill/skill_description_popup.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"

namespace quib {

namespace {

constexpr ScaledMenuPopup::Motion Opening{eng::TransitionType::SINE, eng::EaseType::IN};
constexpr ScaledMenuPopup::Motion Closing{eng::TransitionType::SINE, eng::EaseType::IN_OUT};
constexpr int GridColumns = 6;

// Never returns null: when the scene is absent, fails to load or has a root of another class, an
// error is logged and a popup built in code is returned. A node of the wrong class stays owned by
// its unique_ptr and is destroyed there; release() runs only after the cast has succeeded.
std::unique_ptr<SkillDescriptionPopup> make_description_popup() {
    if (eng::ResourceLoader::exists(SkillMenu::DescriptionPopupScene)) {
        std::shared_ptr<eng::PackedScene> scene =
            eng::ResourceLoader::load_scene(SkillMenu::DescriptionPopupScene);
        std::unique_ptr<eng::Node> node = scene ? scene->instantiate() : nullptr;
        if (dynamic_cast<SkillDescriptionPopup*>(node.get()))
            return std::unique_ptr<SkillDescriptionPopup>(
                static_cast<SkillDescriptionPopup*>(node.release()));
    }
    MenuGlob::Log.error(eng::strf("the skill description %s does not load; a bare one stands in",
                                  SkillMenu::DescriptionPopupScene));
    return std::make_unique<SkillDescriptionPopup>();
}

}  // namespace

SkillMenu::SkillMenu() : ScaledMenuPopup(ScaleTime, Opening, Closing) {
    set_name("SkillMenu");
    animate_open = false;
    auto* center = content()->create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* row = center->create_child<eng::HBoxContainer>();
    row->add_theme_constant_override("separation", 24);
    library_buttons_holder_ = add_unique<eng::VBoxContainer>(*this, *row, "LibraryButtonsHolder");
    library_buttons_holder_->add_theme_constant_override("separation", 6);

    page_rect_ = add_unique<eng::MarginContainer>(*this, *row, "PageRect");
    page_rect_->set_custom_minimum_size({860.0, 660.0});
    auto* panel = page_rect_->create_child<NinePatchPanel>();
    panel->set_mouse_filter(eng::MouseFilter::STOP);
    auto* padding = page_rect_->create_child<eng::MarginContainer>();
    static_cast<eng::MarginContainer*>(padding)->set_margins(28, 24, 28, 24);
    auto* column = padding->create_child<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 12);
    library_name_label_ = add_menu_text(*this, *column, "LibraryNameLabel", FontGlob::MED);
    seen_count_label_ = add_menu_text(*this, *column, "SeenCountLabel", FontGlob::X_SMALL);
    auto* scroll = column->create_child<eng::ScrollContainer>();
    // The list takes the height the two labels leave over, so a long library scrolls inside the
    // page instead of stretching it.
    scroll->set_v_size_flags(eng::SizeFlags::EXPAND_FILL);
    skill_grid_ = add_unique<eng::GridContainer>(*this, *scroll, "SkillGrid");
    skill_grid_->set_columns(GridColumns);
    skill_grid_->add_theme_constant_override("h_separation", 12);
    skill_grid_->add_theme_constant_override("v_separation", 12);
    // Added last, so it lies over the panel and the page's content. Its colour is opaque black
    // throughout; only the modulate alpha changes, from 0 for a visible page to 1 for a covered
    // one. It ignores the mouse so that the icons beneath still get their presses.
    page_fade_rect_ = add_unique<eng::ColorRect>(*this, *page_rect_, "PageFadeRect", eng::Color{0, 0, 0, 1});
    page_fade_rect_->set_mouse_filter(eng::MouseFilter::IGNORE);
}

SkillMenu::~SkillMenu() = default;

// The first page is filled directly, without a fade. The buttons are made in the order of
// LibraryIndexes, which library_buttons() and first_library_button() depend on.
void SkillMenu::_ready() {
    ScaledMenuPopup::_ready();
    page_rect_->show();
    page_fade_rect_->set_modulate({1, 1, 1, 0});
    for (int index : SkillGlob::LibraryIndexes) {
        auto* button = library_buttons_holder_->create_child<NinePatchButton>();
        const std::string name = SkillLibrary::display_name_for(index);
        button->set_name(name + "Button");
        button->font_size_id = FontGlob::SMALL;
        button->set_button_text(name);
        button->set_text(name);
        button->set_custom_minimum_size({240.0, 60.0});
        button->pressed.connect(this, [this, index] { show_library(index); });
        library_buttons_.push_back(button);
    }
    // A default of -1 means that no library was asked for, so the first one is shown.
    const int first = default_library_index != -1 ? default_library_index : SkillGlob::LibraryIndexes.front();
    active_library_index = first;
    rebuild_page();
    is_first_load_ = false;
}

eng::Control* SkillMenu::first_library_button() const {
    return library_buttons_.empty() ? nullptr : library_buttons_.front();
}

// Goes straight to a description when a default skill was named. The name is looked up in the
// active library first, so an unknown name just leaves the menu open on its page.
void SkillMenu::open() {
    ScaledMenuPopup::open();
    if (default_skill_name.empty()) return;
    const SkillLibrary* library = SkillGlob::get().get_skill_library_for(active_library_index);
    if (!library) return;
    for (const SkillDefPtr& def : library->skill_defs) {
        if (def && def->skill_name == default_skill_name) {
            open_description(active_library_index, default_skill_name);
            return;
        }
    }
}

// Once the first page stands, pressing the shown library's button does nothing. The index changes
// before the fade starts, so active_library_index is already the new library while the old icons
// are still fading out.
void SkillMenu::show_library(int library_index) {
    if (is_tweening_) return;
    if (library_index == active_library_index && !is_first_load_) return;
    active_library_index = library_index;
    fade_to(library_index);
}

// Covers the page in 0.15 s, holds it for 0.1 s, then swaps the content and uncovers it in another
// 0.15 s. Only the first 0.25 s count as tweening. A press during the uncovering is therefore
// accepted, and its fade kills the running one and darkens the page again from the opacity reached
// so far.
eng::Task<void> SkillMenu::fade_to(int library_index) {
    is_tweening_ = true;
    if (fade_) fade_->kill();
    eng::ColorRect* fade_rect = page_fade_rect_;
    fade_ = create_tween();
    fade_
        ->tween_property(fade_rect, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color{1, 1, 1, 1}, FadeTime)
        .set_trans(eng::TransitionType::CIRC)
        .set_ease(eng::EaseType::IN);
    fade_->tween_interval(FadeWaitTime);
    co_await *fade_;
    is_tweening_ = false;
    // An open description belongs to the page that is about to go, so it is closed before the
    // rebuild.
    if (SkillDescriptionPopup* open = description_.get()) open->close();
    fade_ = create_tween();
    fade_
        ->tween_property(fade_rect, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color{1, 1, 1, 0}, FadeTime)
        .set_trans(eng::TransitionType::CIRC)
        .set_ease(eng::EaseType::OUT);
    if (library_index == active_library_index) rebuild_page();
}

// Replaces all icons and recounts the library. The total takes in each definition that is not
// null, even one for which no framed icon could be made, while the seen count needs both an icon
// and the seen mark. With five definitions of which two are seen, the label reads "2 / 5 seen".
// Without a library the grid stays empty and the label reads "0 / 0 seen".
void SkillMenu::rebuild_page() {
    const SkillLibrary* library = SkillGlob::get().get_skill_library_for(active_library_index);
    const std::string name = SkillLibrary::display_name_for(active_library_index);
    library_name_label_->set_text(name + " Skills");
    for (eng::Node* child : skill_grid_->get_children()) child->queue_free();
    int seen = 0;
    int total = 0;
    const int index = active_library_index;
    if (library) {
        for (const SkillDefPtr& def : library->skill_defs) {
            if (!def) continue;
            ++total;
            std::unique_ptr<FramedSkill> framed = SkillGlob::get().get_framed_skill(index, def->skill_name);
            if (!framed) continue;
            framed->enable_name();
            // The press handler captures this copy by value, so it does not depend on the
            // definition staying alive.
            const std::string skill_name = def->skill_name;
            if (SkillGlob::get().is_seen(index, skill_name)) {
                ++seen;
                framed->pressed.connect(this,
                                        [this, index, skill_name] { open_description(index, skill_name); });
                skill_grid_->add_child(std::move(framed));
                continue;
            }
            // A dark icon tells nothing of the skill and does not count as seeing it.
            framed->auto_mark_seen = false;
            framed->disable_pressable();
            framed->alter_color(UnseenTint);
            auto* icon = static_cast<FramedSkill*>(skill_grid_->add_child(std::move(framed)));
            if (QuibTextLabel* name = icon->name_label()) name->set_text(UnseenName);
        }
    }
    seen_count_label_->set_text(std::to_string(seen) + " / " + std::to_string(total) + " seen");
}

// One description at a time: while the weak reference still finds a popup, further requests are
// ignored. The skill is fetched before the popup is made, so an unknown skill leaves no empty
// popup behind.
void SkillMenu::open_description(int library_index, const std::string& skill_name) {
    if (description_) return;
    std::unique_ptr<Skill> skill = SkillGlob::get().get_skill(library_index, skill_name);
    if (!skill) return;
    std::unique_ptr<SkillDescriptionPopup> popup = make_description_popup();
    popup->closed.connect(this, &SkillMenu::on_description_closed, eng::ConnectFlags::ONE_SHOT);
    auto* shown = static_cast<SkillDescriptionPopup*>(add_child(std::move(popup)));
    description_ = shown;
    shown->open_for_skill(std::move(skill), level_override);
}

// Frees the popup and clears the reference, so that the next icon press can open a new one. When
// the menu was opened just for one description, it closes along with it; the flag is reset first
// and so works only once.
void SkillMenu::on_description_closed() {
    if (SkillDescriptionPopup* popup = description_.get()) popup->queue_free();
    description_ = nullptr;
    if (!close_on_description_close) return;
    close_on_description_close = false;
    close();
}

}  // namespace quib
