/*
 * Lets the player pick two jobs and a starting pack for each, then hands over the finished party.
 * Job buttons call on_job_selected, which edits the picks and calls refresh to rebuild the texts,
 * carousels and figures from them; carousels report back through on_pack_changed. The three
 * selection members belong together: the job and hero lists run in parallel, and the packs are
 * keyed by position in them. The next button leads through start_campaign and make_selection to
 * confirm, which emits party_selected and frees the screen.
 */
#include "main/party/party_select.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/party/job_buttons_page.h"
#include "main/party/party_glob.h"
#include "main/party/skill_pack_carousel.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/transition.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// Hands the part to its parent in the tree and returns a plain pointer for the screen to keep.
// Each part placed this way ignores the mouse, so one that must be clicked needs its filter set
// again afterwards.
template <class T>
T* place(PartySelect& screen, eng::Node& parent, const char* name, std::unique_ptr<T> part, eng::Vector2 at,
         eng::Vector2 size) {
    part->set_position(at);
    part->set_size(size);
    part->set_mouse_filter(eng::MouseFilter::IGNORE);
    return add_unique_part(screen, parent, name, std::move(part));
}

std::unique_ptr<QuibTextLabel> centred_label(FontGlob::FontSize size) {
    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(size);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_autowrap(true);
    return label;
}

std::string job_title(int job_id) {
    return Glob::pretty_enum(JobGlob::get_job_name(static_cast<JobGlob::Job>(job_id)));
}

}  // namespace

PartySelect::PartySelect() {
    set_name("PartySelect");
    set_theme(UiGlob::get().main_theme());
    set_position({0.0, 0.0});
    set_size(Glob::FullGameSizeVector);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto backdrop = std::make_unique<PaletteRect>();
    backdrop->set_by_id = UiColor::MENU_INNER;
    place(*this, *this, "Backdrop", std::move(backdrop), {0.0, 0.0}, Glob::FullGameSizeVector);
    full_margin_ = place(*this, *this, "FullMargin", std::make_unique<eng::Control>(), {0.0, 0.0},
                         Glob::FullGameSizeVector);
    auto band = std::make_unique<PaletteRect>();
    band->set_by_id = UiColor::MENU_OUTER;
    place(*this, *full_margin_, "TitleBand", std::move(band), {0.0, 16.0},
          {Glob::FullGameSizeVector.x, 84.0});
    page_label_ = place(*this, *full_margin_, "PageLabel", centred_label(FontGlob::X_LARGE), {0.0, 24.0},
                        {Glob::FullGameSizeVector.x, 80.0});
    left_choice_holder_ = place(*this, *full_margin_, "LeftChoiceHolder", std::make_unique<eng::Control>(),
                                {40.0, 130.0}, {300.0, 600.0});
    middle_label_ = place(*this, *full_margin_, "MiddleLabel", centred_label(FontGlob::MED), {310.0, 120.0},
                          {500.0, 100.0});
    // The two holders stand side by side: the first spans x from 330 to 330 + 230 = 560, where the
    // second begins. Change position and width of both together.
    hero_holder_1_ = place(*this, *full_margin_, "HeroHolder1", std::make_unique<eng::Control>(),
                           {330.0, 230.0}, {230.0, 340.0});
    hero_holder_2_ = place(*this, *full_margin_, "HeroHolder2", std::make_unique<eng::Control>(),
                           {560.0, 230.0}, {230.0, 340.0});
    auto column = std::make_unique<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 24);
    right_info_holder_ =
        place(*this, *full_margin_, "RightInfoHolder", std::move(column), {800.0, 130.0}, {590.0, 540.0});
    auto next = std::make_unique<NinePatchButton>();
    next->set_by_id = UiColor::BUTTON_ACCEPT;
    next->font_size_id = FontGlob::SMALL;
    next_button_ = place(*this, *full_margin_, "NextButton", std::move(next), {1028.0, 700.0}, {340.0, 68.0});
    // Undoes the IGNORE that place has just set, without which the button would get no clicks.
    next_button_->set_mouse_filter(eng::MouseFilter::STOP);
    next_button_->pressed.connect(this, &PartySelect::_on_next_button_pressed);
}

PartySelect::~PartySelect() = default;

JobButtonsPage* PartySelect::job_page() const { return job_page_.get(); }

void PartySelect::_ready() {
    // Only the margin and what it holds fade in; the backdrop is its sibling and shows in full
    // from the start.
    full_margin_->set_modulate({0.0, 0.0, 0.0, 0.0});
    create_tween()->tween_property(full_margin_, &eng::Control::get_modulate, &eng::Control::set_modulate,
                                   eng::Color{1.0, 1.0, 1.0, 1.0}, TweenTime);
    page_label_->set_text(PageLabelText);
    next_button_->set_button_text(StartCampaignButtonText);
    auto page = std::make_unique<JobButtonsPage>();
    // Set before add_child, because the page reads the screen in its own _ready.
    page->party_select = eng::WeakRef<PartySelect>(this);
    job_page_ = eng::WeakRef<JobButtonsPage>(
        static_cast<JobButtonsPage*>(left_choice_holder_->add_child(std::move(page))));
    // Comes last, as it fills in the labels and the button for the opening state with no picks.
    refresh();
}

bool PartySelect::is_job_selected(int job_id) const {
    return std::find(selected_jobs.begin(), selected_jobs.end(), job_id) != selected_jobs.end();
}

void PartySelect::on_job_selected(int job_id) {
    // Picks are frozen once the campaign is starting.
    if (starting_) return;
    const auto picked = std::find(selected_jobs.begin(), selected_jobs.end(), job_id);
    if (picked != selected_jobs.end()) {
        // The hero id goes first, because its position is worked out from picked, and erasing from
        // selected_jobs makes that iterator invalid.
        selected_hero_ids.erase(selected_hero_ids.begin() + (picked - selected_jobs.begin()));
        selected_jobs.erase(picked);
    } else {
        // With jobs 2 and 5 picked, pressing 7 leaves 5 and 7; pressing 5 after that leaves only
        // 7.
        if (selected_jobs.size() >= MaxPicks) {
            selected_jobs.erase(selected_jobs.begin());
            selected_hero_ids.erase(selected_hero_ids.begin());
        }
        selected_jobs.push_back(job_id);
        selected_hero_ids.push_back(0);
    }
    // Any change of picks puts every hero back on its first pack.
    selected_packs.clear();
    // Packs are keyed by position, and a dropped pick moves the later one down, so the map is
    // rebuilt from scratch. A job without packs gets no entry.
    for (size_t i = 0; i < selected_jobs.size(); ++i) {
        std::vector<StartingSkillPack> packs =
            StartingSkillPacks::get_packs_for(selected_jobs[i], selected_hero_ids[i]);
        if (!packs.empty()) selected_packs[static_cast<int>(i)] = packs.front();
    }
    refresh();
}

void PartySelect::refresh() {
    ++refresh_count_;
    const size_t count = selected_jobs.size();
    std::vector<std::string> names;
    for (int job : selected_jobs) names.push_back(job_title(job));
    if (count == 0) {
        middle_label_->set_text(eng::strf(CurrentHeroText, "", NoHeroSelectedText));
    } else if (count == 1) {
        // Reads CURRENT HERO: with the job's title on the next line. The branch below relies on
        // on_job_selected never leaving more than two picks, as it joins exactly two names.
        middle_label_->set_text(eng::strf(CurrentHeroText, SingleHeroText, names[0].c_str()));
    } else {
        middle_label_->set_text(
            eng::strf(CurrentHeroText, MultipleHeroesText, (names[0] + ", " + names[1]).c_str()));
    }
    // The campaign can start only with both heroes picked. Focus then moves from the job button to
    // this one.
    if (count == MaxPicks && !starting_) {
        UiGlob::enable_button(*next_button_);
        next_button_->grab_focus();
    } else {
        UiGlob::disable_button(*next_button_);
    }

    // The old children are freed at once and not queued, so carousels() never lists old and new
    // ones together.
    for (eng::Control* holder : {hero_holder_1_, hero_holder_2_, right_info_holder_})
        for (eng::Node* old : holder->get_children()) old->free();
    hero_holder_2_->set_visible(count == MaxPicks);
    // The figures come a frame later, so several refreshes in one frame build them only once.
    show_figures_next_frame(selected_jobs);

    // Fields and connections are set before the carousel joins the tree, so whatever it announces
    // on entering already carries the right pick and reaches this screen.
    for (size_t i = 0; i < count; ++i) {
        auto carousel = std::make_unique<SkillPackCarousel>();
        carousel->job_id = selected_jobs[i];
        carousel->hero_id = selected_hero_ids[i];
        carousel->unit_index = static_cast<int>(i);
        // Two carousels share the column, so their descriptions are drawn smaller.
        if (count == MaxPicks) carousel->desc_scale = 0.8;
        carousel->pack_changed.connect(this, &PartySelect::on_pack_changed);
        carousel->skill_pressed.connect(this, [this](int library, const std::string& name) {
            skill_menu_requested.emit(library, name, SkillMenuLevel);
        });
        right_info_holder_->add_child(std::move(carousel));
    }
}

// The jobs are taken by value because the task outlives the call, and selected_jobs may change
// before it resumes.
eng::Task<void> PartySelect::show_figures_next_frame(std::vector<int> jobs) {
    const int due_for = refresh_count_;
    co_await eng::next_frame();
    // If refresh runs twice in a frame and the count goes from 4 to 5, the first task wakes
    // holding 4 and leaves; only the second builds figures.
    if (due_for != refresh_count_) co_return;
    for (size_t i = 0; i < jobs.size() && i < MaxPicks; ++i) {
        std::unique_ptr<UnitSkeleton> figure = HeroGlob::get_skeleton(jobs[i], 0);
        if (!figure) continue;
        eng::Control* holder = hero_holder(static_cast<int>(i));
        // The figure sets its own scale when ready, so its size is held by a node above it.
        auto* pose = holder->create_child<eng::Node2D>();
        pose->set_name("Pose");
        // Centred, with the feet 40 above the holder's lower edge: a holder of 230 by 340 puts the
        // pose at (115, 300).
        pose->set_position({holder->get_size().x * 0.5, holder->get_size().y - 40.0});
        pose->set_scale({FigureScale, FigureScale});
        pose->add_child(std::move(figure));
    }
}

// Replaces the first pack that on_job_selected chose for this pick. The choice lasts until the
// picks change again.
void PartySelect::on_pack_changed(const StartingSkillPack& pack, int unit_index) {
    selected_packs[unit_index] = pack;
}

std::vector<SkillPackCarousel*> PartySelect::carousels() const {
    std::vector<SkillPackCarousel*> shown;
    for (eng::Node* child : right_info_holder_->get_children())
        if (auto* carousel = dynamic_cast<SkillPackCarousel*>(child)) shown.push_back(carousel);
    return shown;
}

void PartySelect::_on_next_button_pressed() {
    if (starting_ || selected_jobs.size() != MaxPicks) return;
    start_campaign();
}

eng::Task<void> PartySelect::start_campaign() {
    // Set before the wait and never cleared, so a second press or a late job button changes
    // nothing while the screen darkens.
    starting_ = true;
    UiGlob::disable_button(*next_button_);
    std::vector<Choice> choices;
    // The choices are copied before the wait. A pick whose job has no packs gets an empty pack
    // here, because the lookup creates the entry.
    for (size_t i = 0; i < selected_jobs.size(); ++i)
        choices.push_back({selected_jobs[i], selected_packs[static_cast<int>(i)]});
    // Without a transition there is nothing to wait for, and the party is confirmed straight away.
    if (Transition* transition = UiGlob::get().show_transition())
        co_await transition->transition_darkening_complete;
    confirm(make_selection(choices));
}

PartySelectSelection PartySelect::make_selection(const std::vector<Choice>& choices) {
    PartySelectSelection selection;
    selection.first_map = FirstMap;
    selection.zone = FirstZone;
    for (const Choice& choice : choices) {
        // The pack lives for this turn of the loop only, so the pointer passed on is good just for
        // the duration of the call.
        UnitDataFactory::StartingSkillPack pack{choice.pack.base_skills, choice.pack.job_skill};
        selection.data_array.push_back(UnitDataFactory::hero(
            choice.job, 0, LevelStart, HeroGlob::get_stat_archetype(choice.job, 0), &pack));
    }
    return selection;
}

void PartySelect::confirm(const PartySelectSelection& selection) {
    // Together with queue_free below this makes the announcement happen once: a second confirm,
    // even from inside a listener, finds the screen already queued. Freeing is deferred, so the
    // screen and its signal are still alive during the emit.
    if (is_queued_for_deletion()) return;
    queue_free();
    party_selected.emit(selection);
}

}  // namespace quib
