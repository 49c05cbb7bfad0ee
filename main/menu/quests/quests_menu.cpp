/*
 * Shows the player's quests as a sectioned list on the left and the selected quest's details on
 * the right. The constructor builds the nodes under unique names, and later methods find many of
 * them again by those names. QuestGlob holds the quest state: its signals lead to refresh, which
 * rebuilds the rows and then the detail side. The menu itself remembers only a quest id, which is
 * looked up afresh whenever it is needed. The buttons ask QuestGlob for a change and leave the
 * redrawing to those signals.
 */
#include "main/menu/quests/quests_menu.h"

#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "main/menu/menu_frame.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

namespace {

// Back easing out runs slightly past its end value and then settles, while the closing motion
// starts slowly and speeds up.
constexpr ScaledMenuPopup::Motion Opening{eng::TransitionType::BACK, eng::EaseType::OUT};
constexpr ScaledMenuPopup::Motion Closing{eng::TransitionType::SINE, eng::EaseType::IN};

using State = QuestGlob::QuestState;

// The single place where a quest's raw state is cast, so the rest of the code can compare enum
// values.
State state_of(const Quest& quest) { return static_cast<State>(quest.state); }

std::string title_of(const Quest& quest) {
    const std::shared_ptr<QuestDef> def = quest.get_def();
    // A quest whose definition is not found is still listed, under its id.
    return def ? def->display_name : quest.def_id.str();
}

// A titled group of rows.
eng::VBoxContainer* add_section(eng::Node& owner, eng::Node& parent, const char* section, const char* holder,
                                const char* heading) {
    auto* box = add_unique<eng::VBoxContainer>(owner, parent, section);
    box->add_theme_constant_override("separation", 6);
    auto* title = box->create_child<QuibTextLabel>(heading);
    title->set_font_size_id(FontGlob::SMALL);
    title->set_fit_content(true);
    // The rows get a box of their own, so fill_section can free them all and leave the heading in
    // place.
    auto* rows = add_unique<eng::VBoxContainer>(owner, *box, holder);
    rows->add_theme_constant_override("separation", 6);
    return rows;
}

NinePatchButton* add_button(eng::Node& owner, eng::Node& parent, const char* name) {
    auto* button = add_unique<NinePatchButton>(owner, parent, name);
    button->font_size_id = FontGlob::SMALL;
    button->set_custom_minimum_size({220.0, 56.0});
    return button;
}

void set_caption(NinePatchButton& button, const char* caption) {
    // The caption is set in both places so that the two texts cannot differ.
    button.set_button_text(caption);
    button.set_text(caption);
}

}  // namespace

QuestsMenu::QuestsMenu() : ScaledMenuPopup(ScaleTime, Opening, Closing) {
    set_name("QuestsMenu");
    eng::VBoxContainer* column = add_menu_frame(*this, *content(), {1180.0, 660.0});
    // The names given from here on are lookup keys for section(), holder() and text(). Renaming a
    // node means changing the matching string in the refresh code too.
    add_menu_text(*this, *column, "TitleLabel", FontGlob::LARGE)->set_text("Quests");
    auto* halves = column->create_child<eng::HBoxContainer>();
    halves->add_theme_constant_override("separation", 28);
    halves->set_v_size_flags(eng::SizeFlags::EXPAND_FILL);

    auto* list_scroll = halves->create_child<eng::ScrollContainer>();
    list_scroll->set_custom_minimum_size({420.0, 540.0});
    auto* list = list_scroll->create_child<eng::VBoxContainer>();
    list->add_theme_constant_override("separation", 16);
    auto* pinned = add_unique<eng::VBoxContainer>(*this, *list, "PinnedPanel");
    add_menu_text(*this, *pinned, "PinnedTitle", FontGlob::SMALL)->set_text("Daily quest");
    // Left empty here, as refresh() decides whether the label has anything to say.
    add_menu_text(*this, *pinned, "PinnedStatusLabel", FontGlob::X_SMALL);
    add_unique<eng::VBoxContainer>(*this, *pinned, "PinnedHolder");
    add_section(*this, *list, "BigSection", "BigHolder", "Main quests");
    add_section(*this, *list, "SmallSection", "SmallHolder", "Side quests");
    add_section(*this, *list, "InactiveSection", "InactiveHolder", "Set aside");
    add_section(*this, *list, "CompletedSection", "CompletedHolder", "Finished");

    // The detail side takes the width that the list leaves over.
    auto* detail = add_unique<eng::VBoxContainer>(*this, *halves, "DetailRoot");
    detail->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
    detail->add_theme_constant_override("separation", 12);
    add_menu_text(*this, *detail, "DetailEmptyLabel", FontGlob::SMALL)->set_text("Choose a quest.");
    add_menu_text(*this, *detail, "DetailTitleLabel", FontGlob::MED);
    auto* scroll = add_unique<eng::ScrollContainer>(*this, *detail, "DetailScroll");
    // No minimum width is asked for here; the 600 wide texts inside ask for their own.
    scroll->set_custom_minimum_size({0.0, 380.0});
    detail_scroll_ = scroll;
    auto* inside = scroll->create_child<eng::VBoxContainer>();
    inside->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
    inside->add_theme_constant_override("separation", 10);
    QuibTextLabel* description = add_menu_text(*this, *inside, "DetailDescription", FontGlob::X_SMALL);
    description->set_autowrap(true);
    description->set_custom_minimum_size({600.0, 0.0});
    add_menu_text(*this, *inside, "DetailObjectivesHeader", FontGlob::SMALL)->set_text("Objectives");
    QuibTextLabel* objectives = add_menu_text(*this, *inside, "DetailObjectives", FontGlob::X_SMALL);
    objectives->set_autowrap(true);
    objectives->set_custom_minimum_size({600.0, 0.0});
    reward_label_ = add_unique<eng::Label>(*this, *inside, "DetailRewardLabel");
    auto* buttons = detail->create_child<eng::HBoxContainer>();
    buttons->add_theme_constant_override("separation", 20);
    track_button_ = add_button(*this, *buttons, "TrackButton");
    activate_button_ = add_button(*this, *buttons, "ActivateButton");
}

void QuestsMenu::_ready() {
    ScaledMenuPopup::_ready();
    track_button_->pressed.connect(this, &QuestsMenu::on_track_pressed);
    activate_button_->pressed.connect(this, &QuestsMenu::on_activate_pressed);
    QuestGlob& quests = QuestGlob::get();
    // Any change rebuilds the whole menu, so no handler has to work out which rows are affected.
    // The signal is taken by reference so that the connection is made on QuestGlob's own signal.
    auto refresh_on = [this](auto& signal) { signal.connect(this, [this] { refresh(); }); };
    refresh_on(quests.quest_acquired);
    refresh_on(quests.quest_activated);
    refresh_on(quests.quest_deactivated);
    refresh_on(quests.quest_completed);
    refresh_on(quests.quest_failed);
    refresh_on(quests.tracked_quest_changed);
    refresh_on(quests.daily_rolled);
    refresh_on(quests.daily_cleared);
    // Set last, because refresh() does nothing until this is true.
    ready_ = true;
}

void QuestsMenu::open() {
    ScaledMenuPopup::open();
    // A requested quest is selected only if the player has it. Otherwise the earlier selection
    // stays, and with none the detail side shows its prompt.
    if (!initial_quest_id.empty() && QuestGlob::get().is_quest_acquired(initial_quest_id))
        selected_quest_id = initial_quest_id;
    // Redraws on every opening, so a selection made just above reaches the detail side even if no
    // quest signal has been sent.
    refresh();
}

eng::Control* QuestsMenu::section(const char* name) const {
    // Gives null if the name is unknown or the node is of another type. The callers use the result
    // unchecked, so the name must be one that the constructor made.
    return dynamic_cast<eng::Control*>(get_node_or_null(std::string("%") + name));
}

eng::VBoxContainer* QuestsMenu::holder(const char* name) const {
    return dynamic_cast<eng::VBoxContainer*>(get_node_or_null(std::string("%") + name));
}

QuibTextLabel* QuestsMenu::text(const char* name) const {
    return dynamic_cast<QuibTextLabel*>(get_node_or_null(std::string("%") + name));
}

std::string QuestsMenu::row_text(const Quest& quest) {
    std::string prefix;
    // Only one mark is shown and the first match wins: finished, failed, pinned, then tracked. A
    // pinned quest that is also tracked therefore gets the star and not the arrow.
    if (state_of(quest) == State::COMPLETED)
        prefix = "[✓] ";
    else if (state_of(quest) == State::FAILED)
        prefix = "[✗] ";
    else if (quest.is_pinned)
        prefix = "[★] ";
    else if (QuestGlob::get().get_tracked_quest_id() == quest.def_id)
        prefix = "[➤] ";
    return prefix + title_of(quest);
}

std::string QuestsMenu::objectives_text(const Quest& quest) {
    const std::shared_ptr<QuestDef> def = quest.get_def();
    // No definition gives an empty text, while a definition without objectives gives a message of
    // its own.
    if (!def) return {};
    if (def->objectives.empty()) return NoObjectivesText;
    std::string out;
    for (size_t i = 0; i < def->objectives.size(); ++i) {
        const std::shared_ptr<QuestObjective>& objective = def->objectives[i];
        const int at = static_cast<int>(i);
        const char* mark = "•";
        // With three objectives and a current index of 1, the marks are a tick, an arrow and a
        // bullet. If that quest has failed, the first keeps its tick and the other two get
        // crosses, because the failed test comes before the one for the current objective.
        if (at < quest.current_objective_index)
            mark = "[color=88FF88]✓[/color]";
        else if (state_of(quest) == State::FAILED)
            mark = "[color=FF8888]✗[/color]";
        else if (at == quest.current_objective_index)
            mark = "[color=FFCC44]►[/color]";
        // A null objective still takes up its line, so the lines stay in step with the objective
        // index.
        out += std::string("  ") + mark + " " + (objective ? objective->description : std::string());
        // Only the current objective shows its count, and only if it is a counter: 3 collected out
        // of 5 adds " (3 / 5)".
        if (objective && at == quest.current_objective_index &&
            objective->kind == QuestObjective::Kind::COUNTER) {
            out += " (" + std::to_string(quest.get_counter(objective->objective_id)) + " / " +
                   std::to_string(objective->counter_target) + ")";
        }
        out += "\n";
    }
    return out;
}

void QuestsMenu::refresh() {
    // open() also calls this and may do so before _ready has finished.
    if (!ready_) return;
    QuestGlob& quests = QuestGlob::get();
    eng::VBoxContainer* pinned = holder("PinnedHolder");
    // The old rows go first, otherwise each refresh would add a second copy of the daily quest.
    Glob::free_children(*pinned);
    if (Quest* daily = quests.get_pinned_daily()) {
        text("PinnedStatusLabel")->set_text("");
        pinned->show();
        add_row(*pinned, *daily);
    } else {
        // Without a daily quest the message takes the place of the row, and the empty holder is
        // hidden.
        text("PinnedStatusLabel")->set_text(NoDailyText);
        pinned->hide();
    }
    fill_section("BigSection", "BigHolder", QuestGlob::SectionBig);
    fill_section("SmallSection", "SmallHolder", QuestGlob::SectionSmall);
    fill_section("InactiveSection", "InactiveHolder", QuestGlob::SectionInactive);
    fill_section("CompletedSection", "CompletedHolder", QuestGlob::SectionCompleted);
    // Comes last and also covers a selected quest that has changed state or is no longer there.
    refresh_detail();
}

void QuestsMenu::fill_section(const char* section_name, const char* holder_name,
                              const eng::StringName& section_id) {
    eng::VBoxContainer* rows = holder(holder_name);
    Glob::free_children(*rows);
    const std::vector<Quest*> listed = QuestGlob::get().get_quests_in_section(section_id);
    // An empty section disappears together with its heading.
    section(section_name)->set_visible(!listed.empty());
    for (Quest* quest : listed) {
        if (quest) add_row(*rows, *quest);
    }
}

void QuestsMenu::add_row(eng::VBoxContainer& rows, const Quest& quest) {
    auto* row = rows.create_child<NinePatchButton>();
    row->font_size_id = FontGlob::X_SMALL;
    const std::string caption = row_text(quest);
    row->set_button_text(caption);
    row->set_text(caption);
    row->set_custom_minimum_size({320.0, 56.0});
    row->text_label()->set_autowrap(false);
    // The row keeps a copy of the id and not the quest itself, so a press stays valid even if the
    // quest object has been replaced since the row was made.
    const eng::StringName id = quest.def_id;
    row->pressed.connect(this, [this, id] { select_quest(id); });
}

void QuestsMenu::select_quest(const eng::StringName& quest_id) {
    selected_quest_id = quest_id;
    // Only the detail side is redrawn. The list is left standing, so the row being pressed is not
    // freed during its own signal.
    refresh_detail();
}

void QuestsMenu::refresh_detail() {
    QuestGlob& quests = QuestGlob::get();
    // No selection and an id that QuestGlob does not know are treated alike: both give null and
    // lead to the prompt.
    Quest* quest = selected_quest_id.empty() ? nullptr : quests.get_quest(selected_quest_id);
    QuibTextLabel* title = text("DetailTitleLabel");
    if (!quest) {
        text("DetailEmptyLabel")->show();
        title->hide();
        detail_scroll_->hide();
        track_button_->hide();
        activate_button_->hide();
        return;
    }
    text("DetailEmptyLabel")->hide();
    title->show();
    detail_scroll_->show();
    reward_label_->hide();
    title->set_text(title_of(*quest));
    const std::shared_ptr<QuestDef> def = quest->get_def();
    // Shows a replacement text when the definition is gone. objectives_text copes with that case
    // by itself.
    text("DetailDescription")->set_text(def ? def->description : MissingDefinitionText);
    text("DetailObjectives")->set_text(objectives_text(*quest));
    switch (state_of(*quest)) {
        case State::ACTIVE:
            track_button_->show();
            // The caption says what a press will do, and on_track_pressed makes the same
            // comparison to decide it.
            set_caption(*track_button_, quests.get_tracked_quest_id() == quest->def_id ? "Untrack" : "Track");
            // A pinned quest cannot be set aside, so the button is hidden; on_activate_pressed
            // checks the same condition again.
            activate_button_->set_visible(!quest->is_pinned);
            set_caption(*activate_button_, "Set aside");
            break;
        case State::INACTIVE:
            // An inactive quest has to be activated before tracking is offered.
            track_button_->hide();
            activate_button_->show();
            set_caption(*activate_button_, "Activate");
            break;
        // Finished and failed quests can only be read, so neither button is shown.
        default:
            track_button_->hide();
            activate_button_->hide();
            break;
    }
}

void QuestsMenu::on_track_pressed() {
    if (selected_quest_id.empty()) return;
    QuestGlob& quests = QuestGlob::get();
    // Works as a switch: pressing it for the quest already tracked clears the tracking, and for
    // any other it moves the tracking here.
    if (quests.get_tracked_quest_id() == selected_quest_id)
        quests.clear_tracked_quest();
    else
        quests.set_tracked_quest(selected_quest_id);
}

void QuestsMenu::on_activate_pressed() {
    if (selected_quest_id.empty()) return;
    QuestGlob& quests = QuestGlob::get();
    // Looked up again at the moment of the press, since the quest may have changed or gone since
    // the detail side was drawn.
    Quest* quest = quests.get_quest(selected_quest_id);
    if (!quest) return;
    // The state decides the direction: inactive is activated, active and not pinned is set aside,
    // and anything else is left as it is.
    if (state_of(*quest) == State::INACTIVE)
        quests.activate_quest(selected_quest_id);
    else if (state_of(*quest) == State::ACTIVE && !quest->is_pinned)
        quests.deactivate_quest(selected_quest_id);
}

}  // namespace quib
