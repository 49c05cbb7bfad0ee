/*
 * Runs the reward screen as a cycle: build a page, wait until nothing blocks it, grant what it
 * shows, then turn the page or close. _ready() builds the first page while the screen is scaled to
 * nothing, and open() grows it before the experience bars start. The shared gate is the blockers
 * count, which page widgets raise and their completion signals lower; accept() does nothing until
 * it is back at zero. The reward is held weakly, so it is looked up again at each step and may be
 * gone.
 */
#include "main/rewards/party_rewards.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "main/dialogue/dia_glob.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/merc/merc_glob.h"
#include "main/party/party_glob.h"
#include "main/rewards/hero_xp_progress.h"
#include "main/rewards/reward_grants.h"
#include "main/rewards/reward_selections.h"
#include "main/skill/skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// The parts inside the panel are placed from its corner. A width of PanelSize.x - 80, which is
// 1120, at x 40 leaves a margin of 40 on both sides.
constexpr eng::Vector2 PanelAt{104.0, 40.0};
constexpr eng::Vector2 PanelSize{1200.0, 712.0};

// The experience title ends in a space because build_page() appends the amount and an exclamation
// mark. The return after the switch catches a value outside the enum.
const char* page_title(Reward::Type type) {
    switch (type) {
        case Reward::Type::XP: return "Experience Gained: ";
        case Reward::Type::SKILL: return "Select a Skill!";
        case Reward::Type::PASSIVE: return "Select a Passive!";
        case Reward::Type::CHIEF_CARD: return "Earned A Chief Card!";
        case Reward::Type::GADGET: return "Earned A Gadget!";
        case Reward::Type::TOKEN: return "Tokens Earned!";
        case Reward::Type::MERCENARY: return "Mercenary Available!";
        case Reward::Type::COMPANION: return "Companion Unlocked!";
        case Reward::Type::CHOICE: return "Choose a Reward!";
    }
    return "";
}

// Looks at direct children only. One queued for deletion can still be in the list, and is skipped
// so that a replaced page is not granted or animated again.
template <class T>
std::vector<T*> widgets_in(const eng::Node& holder) {
    std::vector<T*> found;
    for (eng::Node* child : holder.get_children())
        if (auto* widget = dynamic_cast<T*>(child); widget && !widget->is_queued_for_deletion())
            found.push_back(widget);
    return found;
}

// The kinds arrive as plain numbers, so each is checked against the enum's range before the cast.
// A bad one is logged and the rest are still hired.
void hire_mercenaries(const Reward& shown) {
    for (int kind : shown.mercenaries) {
        if (kind < 0 || kind >= MercGlob::MERC_COUNT) {
            PartyGlob::RewardLog.warning(eng::strf("no mercenary kind %d to hire; it is passed over", kind));
            continue;
        }
        MercGlob::get().hire_merc(static_cast<MercGlob::Merc>(kind));
    }
}

// Each companion goes to the first hero on the map, in loadout order, who has none yet.
void unlock_companions(const Reward& shown) {
    // Each search starts again at the first hero, and the companion just given makes its hero fail
    // the test next time. If the first of two heroes already has a companion, the first new one
    // goes to the second hero and another is logged and passed over.
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    for (const std::string& companion : shown.companions) {
        auto free_hero = std::find_if(heroes.begin(), heroes.end(), [](UnitRoot* hero) {
            return hero && hero->unit_data && hero->unit_data->unit_type == UnitType::HERO &&
                   hero->unit_data->companion_id.empty();
        });
        if (free_hero == heroes.end()) {
            PartyGlob::RewardLog.warning(
                eng::strf("no hero on the map is free to take the companion '%.64s'; it is passed over",
                          companion.c_str()));
            continue;
        }
        (*free_hero)->unit_data->companion_id = companion;
    }
}

}  // namespace

PartyRewards::PartyRewards() {
    set_name("PartyRewards");
    set_theme(UiGlob::get().main_theme());
    set_size(Glob::FullGameSizeVector);
    // The scale animations work about the pivot, so the screen grows from its middle and shrinks
    // back to it, not to a corner.
    set_pivot_offset(Glob::FullGameSizeVector * 0.5);
    add_unique_part(*this, *this, "Backdrop", PaletteRect::screen_backdrop());

    auto panel = std::make_unique<NinePatchPanel>();
    panel->set_by_id = UiColor::MENU_OUTER;
    panel->set_position(PanelAt);
    panel->set_size(PanelSize);
    panel->set_mouse_filter(eng::MouseFilter::IGNORE);
    holder_rect_ = add_unique_part(*this, *this, "RewardsHolderRect", std::move(panel));

    auto title = reward_parts::text(FontGlob::LARGE);
    title->set_position({40, 20});
    title->set_size({PanelSize.x - 80, 90});
    title->set_horizontal_alignment(eng::HAlign::CENTER);
    reward_label_ = add_unique_part(*this, *holder_rect_, "RewardLabel", std::move(title));

    auto list = std::make_unique<eng::VBoxContainer>();
    list->set_position({40, 120});
    list->set_size({PanelSize.x - 80, 470});
    list->add_theme_constant_override("separation", 10);
    list->set_alignment(eng::BoxAlignment::CENTER);
    list->set_mouse_filter(eng::MouseFilter::IGNORE);
    rewards_holder_ = add_unique_part(*this, *holder_rect_, "RewardsHolder", std::move(list));

    auto progress = reward_parts::text(FontGlob::SMALL);
    progress->set_position({40, 626});
    progress->set_size({200, 50});
    progress_label_ = add_unique_part(*this, *holder_rect_, "ProgressLabel", std::move(progress));

    auto accept = reward_parts::button("NEXT", UiColor::BUTTON_ACCEPT, FontGlob::MED);
    accept->set_position({PanelSize.x / 2 - 140, 610});
    accept->set_size({280, 72});
    accept_button_ = add_unique_part(*this, *holder_rect_, "AcceptButton", std::move(accept));
    accept_button_->pressed.connect(this, &PartyRewards::accept);
}

PartyRewards::~PartyRewards() = default;

// The heroes are noted now, as weak references, so that close() can tell those who were there when
// the screen opened. The input block taken here is given back in close(), so the two calls must
// stay paired. total_pages has to be counted before show_next_page() starts taking types from the
// bundle.
void PartyRewards::_ready() {
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots())
        heroes_upgraded.emplace_back(hero);
    PartyGlob::get().block_input_controller();
    set_scale({0, 0});
    accept_button_->set_button_text("NEXT");
    Reward* shown = reward.get();
    total_pages = shown ? static_cast<int>(shown->enabled_types.size()) : 0;
    show_next_page();
    open();
}

// The bars wait for the growth to end, so no part of their filling plays while the screen is still
// small. Later pages are started by accept() instead, as the screen is then at full size.
eng::Task<void> PartyRewards::open() {
    auto grow = create_tween();
    grow->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                         TweenInDuration)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(eng::EaseType::OUT);
    co_await grow;
    start_page_animations();
}

// page_index counts the pages shown so far. With three types the first call writes "1 / 3" and
// leaves page_index at 1, so between calls it is the number of the page on view, which
// inject_reward() relies on.
void PartyRewards::show_next_page() {
    Reward* shown = reward.get();
    reward_type = shown ? shown->get_next_reward_type() : std::nullopt;
    if (!reward_type) {
        // An empty bundle still closes by its button.
        reward_label_->set_text("");
        accept_button_->set_button_text("CLOSE");
        refresh_progress(page_index);
        return;
    }
    build_page(*reward_type);
    // A choice leads on to its pick; hiring and confirming keep the words of what they do.
    const bool own_words = *reward_type == Reward::Type::MERCENARY || *reward_type == Reward::Type::COMPANION;
    // This page's type has already been taken, so an exhausted bundle means it is the last one.
    // The word is not final: a level-up reward may still add pages, and inject_reward() then turns
    // it back to "NEXT".
    if (shown->all_rewards_popped() && *reward_type != Reward::Type::CHOICE && !own_words)
        accept_button_->set_button_text("CLOSE");
    refresh_progress(page_index + 1);
    ++page_index;
}

void PartyRewards::refresh_progress(int page_number) {
    progress_label_->set_text(eng::strf("%d / %d", page_number, total_pages));
}

// Clears the old page and resets the gate before any new widget is added. The order matters, as a
// widget raises the count as it is added and may complete during that same call; a later reset
// would lose its blocker.
void PartyRewards::build_page(Reward::Type type) {
    Glob::free_children(*rewards_holder_);
    blockers = 0;
    UiGlob::enable_button(*accept_button_);
    Reward& shown = *reward.get();
    std::string title = page_title(type);
    if (type == Reward::Type::XP)
        title += DiaGlob::wrap_with_val("font_size", "52", std::to_string(shown.xp)) + "!";
    reward_label_->set_text(title);
    switch (type) {
        case Reward::Type::XP: {
            // The amount is taken once, before the loop, and each bar gets it whole: with 120 xp
            // and three heroes, three bars pay 120 each, not 40.
            const int total = shown.take_unpaid_xp();
            for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
                const int id = hero && hero->unit_data ? hero->unit_data->id : 0;
                // Mercenaries keep no hero record to level: they sit the experience page out.
                if (!HeroGlob::get().get_hero_data_by_id(id)) {
                    PartyGlob::RewardLog.info(eng::strf(
                        "unit %d has no hero record and takes no experience from the rewards screen", id));
                    continue;
                }
                auto bar = std::make_unique<HeroXpProgress>();
                bar->unit_id = id;
                bar->xp_reward = total;
                // One blocker per bar, so the button comes back when the slowest bar has finished.
                add_blocker();
                bar->animations_complete.connect(this, &PartyRewards::release_blocker,
                                                 eng::ConnectFlags::ONE_SHOT);
                rewards_holder_->add_child(std::move(bar));
            }
            break;
        }
        case Reward::Type::SKILL: {
            auto selection = std::make_unique<HeroSkillSelection>();
            selection->batch = shown.pop_next_skill_batch();
            add_blocking(std::move(selection));
            break;
        }
        case Reward::Type::PASSIVE: {
            auto selection = std::make_unique<PassiveSelection>();
            selection->batch = shown.pop_next_passive_batch();
            add_blocking(std::move(selection));
            break;
        }
        case Reward::Type::CHIEF_CARD: {
            auto selection = std::make_unique<ChiefCardSelection>();
            // The reward is handed over before the widget is added, because its _ready() builds
            // the options from it.
            selection->reward = reward;
            add_blocking(std::move(selection));
            break;
        }
        case Reward::Type::GADGET: {
            auto selection = std::make_unique<PartyRewardGadget>();
            selection->reward = reward;
            add_blocking(std::move(selection));
            break;
        }
        case Reward::Type::TOKEN: {
            auto page = std::make_unique<TokenReward>();
            page->reward = reward;
            add_blocking(std::move(page));
            break;
        }
        case Reward::Type::MERCENARY:
        case Reward::Type::COMPANION:
            // These pages add no widget and no blocker. The button itself is the decision, and the
            // hiring or unlocking happens in grant_shown_page() once it is pressed.
            accept_button_->set_button_text(type == Reward::Type::MERCENARY ? "HIRE" : "CONFIRM");
            UiGlob::enable_button(*accept_button_);
            accept_button_->grab_focus();
            break;
        case Reward::Type::CHOICE: {
            auto selection = std::make_unique<ChoiceSelection>();
            selection->reward = reward;
            add_blocking(std::move(selection));
            break;
        }
    }
    // Covers a page that nothing holds back, such as an experience page where no unit has a hero
    // record: the button takes the focus so the keys can move on.
    if (blockers == 0 && type != Reward::Type::MERCENARY && type != Reward::Type::COMPANION)
        accept_button_->grab_focus();
}

// The widget has to be a RewardPage that emits choice_complete sooner or later. The blocker is
// raised whatever the cast gives, and that signal is what lowers it.
void PartyRewards::add_blocking(std::unique_ptr<eng::Node> widget) {
    auto* page = dynamic_cast<RewardPage*>(widget.get());
    add_blocker();
    // Hooked before it enters: a page with nothing to choose completes while it is added.
    if (page)
        page->choice_complete.connect(this, &PartyRewards::release_blocker, eng::ConnectFlags::ONE_SHOT);
    rewards_holder_->add_child(std::move(widget));
}

void PartyRewards::add_blocker() {
    ++blockers;
    UiGlob::disable_button(*accept_button_);
}

// build_page() sets the count to zero, so a signal arriving with nothing left to release must not
// push it below. From three blockers, two releases leave the button off and the third turns it on
// and focuses it.
void PartyRewards::release_blocker() {
    if (blockers == 0) return;
    if (--blockers > 0) return;
    UiGlob::enable_button(*accept_button_);
    accept_button_->grab_focus();
}

// The bars are started without waiting for one another, so they fill side by side. On other pages
// this does nothing, which lets both callers call it unasked.
void PartyRewards::start_page_animations() {
    if (reward_type != Reward::Type::XP) return;
    for (HeroXpProgress* bar : widgets_in<HeroXpProgress>(*rewards_holder_)) bar->activate();
}

// Reads the picks from the widgets still in the holder, so it must run before show_next_page()
// frees them.
void PartyRewards::grant_shown_page() {
    if (!reward_type) return;
    switch (*reward_type) {
        case Reward::Type::SKILL:
            for (HeroSkillSelection* selection : widgets_in<HeroSkillSelection>(*rewards_holder_)) {
                Skill* skill = selection->selected_skill();
                if (!skill || !selection->batch) continue;
                // A batch whose hero has left the map is passed over.
                UnitRoot* hero = PartyGlob::get().get_hero_root_from_id(selection->batch->unit_id);
                if (!hero || !hero->unit_data) continue;
                hero->unit_data->add_skill(skill->library_id, skill->skill_name);
            }
            break;
        case Reward::Type::PASSIVE:
            for (PassiveSelection* selection : widgets_in<PassiveSelection>(*rewards_holder_))
                selection->acquire_passive();
            break;
        case Reward::Type::CHIEF_CARD:
            for (ChiefCardSelection* selection : widgets_in<ChiefCardSelection>(*rewards_holder_))
                selection->acquire_card();
            break;
        case Reward::Type::MERCENARY:
            if (Reward* shown = reward.get()) hire_mercenaries(*shown);
            break;
        case Reward::Type::COMPANION:
            if (Reward* shown = reward.get()) unlock_companions(*shown);
            break;
        case Reward::Type::CHOICE:
            for (ChoiceSelection* selection : widgets_in<ChoiceSelection>(*rewards_holder_))
                selection->acquire_choice();
            break;
        // Experience, gadgets and tokens are given by their own widgets while the page is up;
        // granting them here as well would pay them twice.
        default: break;
    }
}

// Granting comes before the test for a finished bundle because a chosen alternative can add pages
// to it. Asked first, the bundle could look finished and the screen would close without showing
// them.
void PartyRewards::accept() {
    if (closing_ || blockers > 0) return;
    grant_shown_page();
    Reward* shown = reward.get();
    if (!shown || shown->all_rewards_popped()) {
        close();
        return;
    }
    show_next_page();
    start_page_animations();
}

// The flag is set before the animation, since a second press during the 0.3 seconds of shrinking
// would otherwise grant the last page again. The extra blocker is not released, so the button
// stays off.
eng::Task<void> PartyRewards::close() {
    closing_ = true;
    add_blocker();
    auto shrink = create_tween();
    shrink
        ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                         TweenInDuration)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(eng::EaseType::IN);
    co_await shrink;
    // Input is given back and the active screen cleared before the signal goes out, so a listener
    // already finds the party without a reward screen.
    PartyGlob::get().unblock_input_controller();
    PartyGlob::get().clear_active_party_rewards();
    rewards_accepted.emit();
    // A hero who has left since the screen opened gives null here and is skipped.
    for (auto& hero : heroes_upgraded)
        if (UnitRoot* unit = hero.get())
            if (UnitSkeleton* skeleton = unit->get_skeleton()) skeleton->on_reward_earned();
    queue_free();
}

// Adds the pages of r behind those still waiting. On page 1 of 1, a reward with two types changes
// the label to "1 / 3" and "CLOSE" to "NEXT"; the words "HIRE" and "CONFIRM" are left alone.
// Passing the shown reward itself does nothing.
void PartyRewards::inject_reward(Reward& r) {
    Reward* shown = reward.get();
    if (!shown || &r == shown) return;
    // Counted before the merge, which may free r; r must not be touched after it.
    const int added = static_cast<int>(r.enabled_types.size());
    shown->merge_with(r);
    total_pages += added;
    refresh_progress(page_index);
    if (accept_button_->get_button_text() == "CLOSE") accept_button_->set_button_text("NEXT");
}

}  // namespace quib
