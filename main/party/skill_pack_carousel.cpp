/*
 * Lets a player flip through the starting skill packs of one hero and see each as a row of cards.
 * The constructor builds the fixed parts, _ready loads the packs for job_id and hero_id and draws
 * the first, and both step buttons lead through step, which moves the index, redraws and then
 * announces the change. The index current_ stays within packs_ whenever packs_ is not empty, and
 * the drawing and lookup code relies on that.
 */
#include "main/party/skill_pack_carousel.h"

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"

namespace quib {

namespace {

std::unique_ptr<NinePatchButton> step_button(const char* text) {
    auto button = std::make_unique<NinePatchButton>();
    button->set_button_text(text);
    button->set_by_id = UiColor::BUTTON_NEUTRAL;
    button->font_size_id = FontGlob::MED;
    button->set_custom_minimum_size(SkillPackCarousel::StepButtonSize);
    button->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    return button;
}

}  // namespace

SkillPackCarousel::SkillPackCarousel() {
    set_name("SkillPackCarousel");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    add_theme_constant_override("separation", 4);
    eng::VBoxContainer* box = this;
    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(FontGlob::MED_PLUS);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_fit_content(true);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    // add_unique_part takes over the node, so the carousel keeps only a plain pointer to it.
    name_label_ = add_unique_part(*this, *box, "NameLabel", std::move(label));
    auto row = std::make_unique<eng::HBoxContainer>();
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    row->add_theme_constant_override("separation", 6);
    auto* line = static_cast<eng::HBoxContainer*>(box->add_child(std::move(row)));
    prev_button_ = add_unique_part(*this, *line, "PrevButton", step_button("<"));
    auto skills = std::make_unique<eng::HBoxContainer>();
    skills->set_mouse_filter(eng::MouseFilter::IGNORE);
    skills->add_theme_constant_override("separation", 4);
    skills_row_ = add_unique_part(*this, *line, "SkillsRow", std::move(skills));
    next_button_ = add_unique_part(*this, *line, "NextButton", step_button(">"));
    prev_button_->pressed.connect(this, &SkillPackCarousel::show_previous_pack);
    next_button_->pressed.connect(this, &SkillPackCarousel::show_next_pack);
}

const StartingSkillPack& SkillPackCarousel::get_current_pack() const {
    // An empty pack that outlives the call, so a reference can be returned even before _ready has
    // loaded anything.
    static const StartingSkillPack none;
    return packs_.empty() ? none : packs_[static_cast<size_t>(current_)];
}

// Draws the first pack without emitting pack_changed, so a listener must read the initial choice
// through get_current_pack.
void SkillPackCarousel::_ready() {
    packs_ = StartingSkillPacks::get_packs_for(job_id, hero_id);
    ENG_DEV_CHECK(!packs_.empty(),
                  eng::strf("SkillPackCarousel: no packs for job %d hero %d", job_id, hero_id).c_str());
    if (desc_scale < 1.0) name_label_->set_font_size_id(FontGlob::MED);
    if (packs_.size() <= 1) {
        UiGlob::disable_button(*prev_button_, true);
        UiGlob::disable_button(*next_button_, true);
    }
    current_ = 0;
    render_pack();
}

void SkillPackCarousel::show_previous_pack() { step(-1); }

void SkillPackCarousel::show_next_pack() { step(1); }

void SkillPackCarousel::step(int by) {
    if (packs_.empty()) return;
    const int count = static_cast<int>(packs_.size());
    // Adding count keeps the left side from going negative, which % would preserve. With two
    // packs, back from 0 gives (0 - 1 + 2) % 2 = 1, and forward from 1 gives (1 + 1 + 2) % 2 = 0.
    current_ = (current_ + by + count) % count;
    render_pack();
    // Emitted after the redraw, so listeners find the index and the cards already on the new pack.
    pack_changed.emit(packs_[static_cast<size_t>(current_)], unit_index);
}

void SkillPackCarousel::render_pack() {
    if (packs_.empty()) return;
    const StartingSkillPack& pack = packs_[static_cast<size_t>(current_)];
    name_label_->set_text(pack.display_name);
    for (eng::Node* old : skills_row_->get_children()) old->free();
    SkillGlob& skills = SkillGlob::get();
    // The skill menu that a card would open is not on this screen yet, so the cards only show.
    auto add_card = [&](int library, const std::string& name, double scale) {
        // A skill without a card is left out and the rest of the row is still drawn.
        std::unique_ptr<FramedSkill> card = skills.get_framed_skill(library, name);
        if (!card) return;
        card->scale_override = scale;
        card->enable_name();
        card->disable_pressable();
        card->auto_mark_seen = false;
        skills_row_->add_child(std::move(card));
    };
    for (const std::string& name : pack.base_skills)
        add_card(SkillGlob::BaseSkillIndex, name, BaseSkillScale);
    auto spacer = std::make_unique<eng::Control>();
    spacer->set_custom_minimum_size({SpacerWidth, 0.0});
    spacer->set_mouse_filter(eng::MouseFilter::IGNORE);
    skills_row_->add_child(std::move(spacer));
    // The job's id serves as the library index of its skills.
    add_card(job_id, pack.job_skill, JobSkillScale);
}

}  // namespace quib
