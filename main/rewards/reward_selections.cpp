/*
 * Runs the three reward pages where the player chooses: a hero's skill, a passive, or one of
 * several alternative rewards. Each page gets its data before it enters the tree, and its _ready
 * turns that data into widgets. A pick only stores an index and announces completion the first
 * time, so the player may still change their mind afterwards. For passives and alternatives, a
 * separate acquire call later reads the stored index and applies the result, while the skill page
 * just reports its selected skill.
 */
#include "main/rewards/reward_selections.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/party/party_glob.h"
#include "main/party/rewards_screen.h"
#include "main/passive/passive_glob.h"
#include "main/passive/passive_manager.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// An option card: a framed panel holding its text, pick button and lamp.
NinePatchPanel* option_panel(eng::Control& option, eng::Vector2 size) {
    // Card and panel share one size and both ignore the mouse, which leaves presses to the pick
    // button inside.
    option.set_custom_minimum_size(size);
    option.set_mouse_filter(eng::MouseFilter::IGNORE);
    auto panel = std::make_unique<NinePatchPanel>();
    panel->set_by_id = UiColor::MENU_INNER;
    panel->set_size(size);
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    return add_unique_part(option, option, "Panel", std::move(panel));
}

}  // namespace

// All parts exist once the constructor ends, so the accessors and the data filled in by _ready
// never meet a missing widget. The page owns the unique names even for parts that sit in the
// bottom row. The order of the calls on that row is the order on screen: previous, index, select,
// lamp, next.
HeroSkillSelection::HeroSkillSelection() {
    set_name("HeroSkillSelection");
    set_custom_minimum_size({1100, 440});
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto name = reward_parts::text(FontGlob::MED);
    name->set_position({60, 0});
    name->set_size({500, 50});
    name_label_ = add_unique_part(*this, *this, "NameLabel", std::move(name));
    auto job = reward_parts::text(FontGlob::SMALL);
    job->set_position({60, 50});
    job->set_size({500, 40});
    job_label_ = add_unique_part(*this, *this, "JobLabel", std::move(job));
    auto desc = std::make_unique<eng::Control>();
    desc->set_position({320, 96});
    desc->set_size({460, 252});
    desc->set_mouse_filter(eng::MouseFilter::IGNORE);
    desc_holder_ = add_unique_part(*this, *this, "DescHolder", std::move(desc));

    auto bottom = std::make_unique<eng::HBoxContainer>();
    bottom->set_position({250, 362});
    bottom->set_size({600, 64});
    bottom->add_theme_constant_override("separation", 14);
    bottom->set_alignment(eng::BoxAlignment::CENTER);
    bottom->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* bot = add_unique_part(*this, *this, "BotHolder", std::move(bottom));
    auto prev = reward_parts::button("<", UiColor::BUTTON_INFO);
    prev->set_custom_minimum_size({72, 60});
    prev_ = add_unique_part(*this, *bot, "PrevButton", std::move(prev));
    auto index = reward_parts::text(FontGlob::SMALL);
    index->set_custom_minimum_size({80, 60});
    index->set_horizontal_alignment(eng::HAlign::CENTER);
    index_label_ = add_unique_part(*this, *bot, "IndexLabel", std::move(index));
    auto select = reward_parts::button("SELECT", UiColor::BUTTON_ACCEPT);
    select->set_custom_minimum_size({180, 60});
    select_ = add_unique_part(*this, *bot, "SelectButton", std::move(select));
    lamp_ = add_unique_part(*this, *bot, "OnOffIndicator", reward_parts::lamp());
    auto next = reward_parts::button(">", UiColor::BUTTON_INFO);
    next->set_custom_minimum_size({72, 60});
    next_ = add_unique_part(*this, *bot, "NextButton", std::move(next));
    prev_->pressed.connect(this, &HeroSkillSelection::show_previous);
    next_->pressed.connect(this, &HeroSkillSelection::show_next);
    select_->pressed.connect(this, &HeroSkillSelection::select_shown);
}

HeroSkillSelection::~HeroSkillSelection() = default;

// A batch adds its skills to the list and replaces data; without one, the page shows whatever
// skills and data were set directly. References that no longer lead to a Skill are skipped, so the
// indices count only the kept ones. The list must be filled before show_skill, which derives the
// buttons and the counter from it.
void HeroSkillSelection::_ready() {
    if (batch) {
        for (auto& ref : batch->skills)
            if (auto* skill = dynamic_cast<Skill*>(ref.get())) skills.emplace_back(skill);
        data = HeroGlob::get().get_hero_data_by_id(batch->unit_id);
    }
    if (data) {
        name_label_->set_text(Glob::pretty_enum(HeroGlob::get_hero_name(data->job_id, data->unit_id)));
        job_label_->set_text(
            Glob::pretty_enum(JobGlob::get_job_name(static_cast<JobGlob::Job>(data->job_id))));
    }
    show_skill();
    // Starts fully transparent, and the tween brings the page to full opacity.
    set_modulate({1, 1, 1, 0});
    auto fade = create_tween();
    fade->tween_property(this, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                         eng::Color{1, 1, 1, 1}, FadeInTime);
}

// The range check covers both -1, meaning no selection yet, and an index the list no longer
// reaches. The result may still be null when the skill itself is gone.
Skill* HeroSkillSelection::selected_skill() const {
    if (selected_index < 0 || selected_index >= static_cast<int>(skills.size())) return nullptr;
    return skills[static_cast<size_t>(selected_index)].get();
}

// Redraws everything that depends on current_index, so each change of that index has to be
// followed by this call. With three skills and index 1, both arrows are enabled and the label
// reads 2/3; at index 2 the next arrow is disabled and the focus goes to the previous one.
void HeroSkillSelection::show_skill() {
    const int count = static_cast<int>(skills.size());
    Glob::free_children(*desc_holder_);
    if (current_index >= 0 && current_index < count)
        if (Skill* skill = skills[static_cast<size_t>(current_index)].get())
            desc_holder_->add_child(SkillGlob::get().get_description_box(*skill));
    // An empty list counts as both first and last, since 0 >= -1, and so does a single skill; both
    // arrows are then disabled.
    const bool first = current_index <= 0;
    const bool last = current_index >= count - 1;
    if (first)
        UiGlob::disable_button(*prev_);
    else
        UiGlob::enable_button(*prev_);
    if (last)
        UiGlob::disable_button(*next_);
    else
        UiGlob::enable_button(*next_);
    // Focus moves to the arrow that still works, so keyboard or controller paging does not stay on
    // a disabled button.
    if (first && count > 1) next_->grab_focus();
    if (last && count > 1) prev_->grab_focus();
    // The minimum keeps an empty list at 0/0 instead of 1/0.
    index_label_->set_text(eng::strf("%d/%d", std::min(current_index + 1, count), count));
    // The lamp belongs to the shown skill: paging away from the selected one turns it off, paging
    // back lights it again.
    lamp_->set_is_active(selected_index == current_index);
    eng::SceneTree* tree = get_tree();
    // Select gets the focus only if nothing else holds it, as can happen with a single skill,
    // where neither arrow takes it.
    if (tree && !eng::Gui::of(*tree).get_focus_owner()) select_->grab_focus();
}

void HeroSkillSelection::show_previous() {
    if (current_index <= 0) return;
    --current_index;
    show_skill();
}

void HeroSkillSelection::show_next() {
    // The size is made an int before the subtraction; an empty list then gives -1, where an
    // unsigned size would wrap to a huge number.
    if (current_index >= static_cast<int>(skills.size()) - 1) return;
    ++current_index;
    show_skill();
}

// Selecting again on another skill replaces the earlier selection but does not announce completion
// twice. The index is stored before complete(), so a listener can already read selected_skill().
void HeroSkillSelection::select_shown() {
    if (current_index < 0 || current_index >= static_cast<int>(skills.size())) return;
    lamp_->set_is_active(true);
    selected_index = current_index;
    if (!completed_) {
        completed_ = true;
        complete();
    }
}

PassiveSelectionButton::PassiveSelectionButton() {
    set_name("PassiveSelectionButton");
    NinePatchPanel* panel = option_panel(*this, {340, 300});
    auto name = reward_parts::text(FontGlob::MED_MINUS);
    name->set_position({16, 12});
    name->set_size({308, 48});
    name->set_horizontal_alignment(eng::HAlign::CENTER);
    name_ = add_unique_part(*this, *panel, "NameLabel", std::move(name));
    auto desc = reward_parts::text(FontGlob::X_SMALL);
    desc->set_position({16, 64});
    desc->set_size({308, 150});
    desc_ = add_unique_part(*this, *panel, "DescLabel", std::move(desc));
    // The signal handed over is this card's own member, so it lives as long as the button that
    // emits it.
    auto [pick, lamp] =
        reward_parts::add_pick_and_lamp(*this, *panel, {{70, 226}, {160, 56}}, {250, 240}, picked);
    pick_ = pick;
    lamp_ = lamp;
}

void PassiveSelectionButton::_ready() {
    // An id without a definition is shown as it is, with an empty description.
    std::shared_ptr<const PassiveDef> def = PassiveGlob::get().get_def(passive_id);
    name_->set_text(def ? def->display_name : passive_id);
    desc_->set_text(def ? def->description : std::string());
}

void PassiveSelectionButton::set_lamp(bool on) { lamp_->set_is_active(on); }

PassiveSelection::PassiveSelection() {
    set_name("PassiveSelection");
    list_ = reward_parts::option_row(*this, {1100, 320});
}

// A single passive needs no card and is picked automatically. With several, cards are added in
// option order, which pick() relies on to match lamps to indices. With none, the row stays empty
// and nothing is picked.
void PassiveSelection::_ready() {
    const size_t count = batch ? batch->passive_options.size() : 0;
    if (count == 1) {
        pick_only_option();
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        auto button = std::make_unique<PassiveSelectionButton>();
        // The id has to be set before add_child, because the card's _ready looks up its texts from
        // it.
        button->passive_id = batch->passive_options[i];
        // The signal carries no value, so the option's index is bound here: the third card calls
        // pick(2).
        button->picked.connect(this, &PassiveSelection::pick, eng::ConnectFlags::NONE, static_cast<int>(i));
        auto* added = static_cast<PassiveSelectionButton*>(list_->add_child(std::move(button)));
        if (i == 0) added->pick_button()->grab_focus();
    }
}

eng::Task<void> PassiveSelection::pick_only_option() {
    // Waiting a frame lets the code that adds the page connect to choice_complete first; an
    // emission straight from _ready could go unheard.
    co_await eng::next_frame();
    pick(0);
}

std::vector<PassiveSelectionButton*> PassiveSelection::buttons() const {
    return reward_parts::live_children<PassiveSelectionButton>(list_);
}

// The last pick wins. After pick(0) and then pick(2), only the third lamp is lit and picked_index
// is 2, yet completion was announced once, at the first call. With a single option there are no
// cards, and the lamp loop does nothing.
void PassiveSelection::pick(int index) {
    picked_index = index;
    std::vector<PassiveSelectionButton*> shown = buttons();
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->set_lamp(static_cast<int>(i) == index);
    if (completed_) return;
    completed_ = true;
    complete();
}

void PassiveSelection::acquire_passive() {
    if (!batch || picked_index < 0 || picked_index >= static_cast<int>(batch->passive_options.size())) return;
    const std::string& passive_id = batch->passive_options[static_cast<size_t>(picked_index)];
    // Both the hero's unit and its record are looked up before anything changes, so a missing one
    // leaves the other untouched.
    UnitRoot* unit = PartyGlob::get().get_hero_root_from_id(batch->unit_id);
    if (!unit) return;
    std::shared_ptr<UnitData> record = HeroGlob::get().get_hero_data_by_id(batch->unit_id);
    if (!record) return;
    // The record lists an id at most once through this call, but the unit's manager is told even
    // when the record already had it.
    if (!record->has_passive_id(passive_id)) record->add_passive_id(passive_id);
    if (PassiveManager* manager = unit->passive_manager.get()) manager->add_passive(passive_id, "level");
}

ChoiceSelectionButton::ChoiceSelectionButton() {
    set_name("ChoiceSelectionButton");
    NinePatchPanel* panel = option_panel(*this, {300, 300});
    auto label = reward_parts::text(FontGlob::SMALL);
    label->set_position({20, 16});
    label->set_size({260, 190});
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label_ = add_unique_part(*this, *panel, "RewardLabel", std::move(label));
    auto [pick, lamp] =
        reward_parts::add_pick_and_lamp(*this, *panel, {{50, 226}, {160, 56}}, {228, 240}, picked);
    pick_ = pick;
    lamp_ = lamp;
}

// The line break goes in front of each line except the first, so XP followed by SKILL gives two
// lines with no break at the end.
std::string ChoiceSelectionButton::pages_text(const Reward& option) {
    std::string text;
    for (Reward::Type type : option.enabled_types) {
        const char* line = "";
        switch (type) {
            case Reward::Type::XP: line = "XP"; break;
            case Reward::Type::SKILL: line = "Skill"; break;
            // Passives have a line of their own, in the words the other lines use.
            case Reward::Type::PASSIVE: line = "Passive"; break;
            case Reward::Type::CHIEF_CARD: line = "Chief Card"; break;
            case Reward::Type::GADGET: line = "Gadget"; break;
            case Reward::Type::TOKEN: line = "Token"; break;
            case Reward::Type::MERCENARY: line = "Mercenary"; break;
            case Reward::Type::COMPANION: line = "Companion"; break;
            case Reward::Type::CHOICE: line = "Choice"; break;
        }
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

void ChoiceSelectionButton::_ready() {
    // If the alternative is already gone, the label stays blank.
    if (Reward* shown = option.get()) label_->set_text(pages_text(*shown));
}

void ChoiceSelectionButton::set_lamp(bool on) { lamp_->set_is_active(on); }

ChoiceSelection::ChoiceSelection() {
    set_name("ChoiceSelection");
    row_ = reward_parts::option_row(*this, {1100, 320});
}

void ChoiceSelection::_ready() {
    Reward* shown = reward.get();
    // The count is above zero only with a live reward, so the loop below can use the pointer
    // without another check.
    const size_t count = shown ? shown->choices.size() : 0;
    if (count == 1) {
        pick_only_option();
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        auto button = std::make_unique<ChoiceSelectionButton>();
        // Set before add_child, since the card's _ready builds its text from the alternative.
        button->option = shown->choices[i];
        button->picked.connect(this, &ChoiceSelection::pick, eng::ConnectFlags::NONE, static_cast<int>(i));
        auto* added = static_cast<ChoiceSelectionButton*>(row_->add_child(std::move(button)));
        if (i == 0) added->pick_button()->grab_focus();
    }
}

eng::Task<void> ChoiceSelection::pick_only_option() {
    // The frame's delay gives listeners time to connect, as on the passive page.
    co_await eng::next_frame();
    pick(0);
}

std::vector<ChoiceSelectionButton*> ChoiceSelection::buttons() const {
    return reward_parts::live_children<ChoiceSelectionButton>(row_);
}

// The index refers to the reward's choices as they stood in _ready, so that list must keep its
// order until acquire_choice() runs.
void ChoiceSelection::pick(int index) {
    picked_index = index;
    std::vector<ChoiceSelectionButton*> shown = buttons();
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->set_lamp(static_cast<int>(i) == index);
    if (completed_) return;
    completed_ = true;
    complete();
}

// With three alternatives and picked_index 1, the second goes to the screen and the other two are
// freed. Without a pick or an open screen, all are freed.
void ChoiceSelection::acquire_choice() {
    Reward* shown = reward.get();
    if (!shown) return;
    // The list is taken out of the reward first, so a second call finds it empty and cannot inject
    // or free an alternative again.
    std::vector<eng::WeakRef<Reward>> options = std::move(shown->choices);
    shown->choices.clear();
    RewardsScreen* screen = PartyGlob::get().active_party_rewards();
    for (size_t i = 0; i < options.size(); ++i) {
        Reward* option = options[i].get();
        // Dead entries are skipped but still counted, which keeps i in step with picked_index.
        if (!option) continue;
        if (static_cast<int>(i) == picked_index && screen) {
            // Held by the screen's reward until the merge frees it.
            screen->inject_reward(*option);
            continue;
        }
        option->queue_free();
    }
}

}  // namespace quib
