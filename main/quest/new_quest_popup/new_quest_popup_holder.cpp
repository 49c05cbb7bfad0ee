/*
 * Listens for quest, battle and dialogue signals and keeps the news buttons as its children. Each
 * acquired or completed quest goes through spawn_button, which builds the button from a scene and
 * replaces an older one for the same quest. Two flags, one for battles and one for foreground
 * talks, decide whether the buttons show; each change to a flag is followed by a pass over all
 * children.
 */
#include "main/quest/new_quest_popup/new_quest_popup_holder.h"

#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/control.h"
#include "main/battle/battle_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/party/party_glob.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"

namespace quib {

void NewQuestPopupHolder::_enter_tree() {
    QuestGlob& quests = QuestGlob::get();
    quests.quest_acquired.connect(
        this, [this](const eng::StringName& id) { spawn_button(id, "New Quest: ", NewQuestColor); });
    quests.quest_completed.connect(this, [this](const eng::StringName& id) {
        spawn_button(id, "Quest Complete: ", CompletedQuestColor);
        // Only a completed quest also holds back party input, for half a second.
        PartyGlob::get().block_input_controller_for(InputBlockDuration);
    });
    BattleGlob& battle = BattleGlob::get();
    // Signals tell only of changes, so the flag is first read from a battle that may already be
    // running; talk_on_ below is read the same way.
    battle_on_ = battle.is_active();
    battle.battle_started.connect(this, [this] {
        battle_on_ = true;
        show_buttons_unless_busy();
    });
    battle.battle_ended.connect(this, [this] {
        battle_on_ = false;
        show_buttons_unless_busy();
    });
    // The news waits beside no talk box: it is back once the talk is over.
    DiaGlob& talks = DiaGlob::get();
    talk_on_ = talks.foreground_handle() != nullptr;
    talks.foreground_started.connect(this, [this](DialogueHandle*) {
        talk_on_ = true;
        show_buttons_unless_busy();
    });
    talks.foreground_finished.connect(this, [this](DialogueHandle*) {
        talk_on_ = false;
        show_buttons_unless_busy();
    });
}

void NewQuestPopupHolder::spawn_button(const eng::StringName& quest_id, const char* lead, eng::Color color) {
    std::shared_ptr<QuestDef> def = QuestGlob::get().get_quest_def(quest_id);
    // An unknown quest returns before the old button is touched, so nothing on screen changes.
    if (!def) return;
    // A quest has at most one button: the newer news replaces the older.
    for (eng::Node* child : get_children()) {
        auto* old = dynamic_cast<NewQuestButton*>(child);
        // A button queued for deletion can still be among the children, so it is skipped rather
        // than queued twice.
        if (old && old->quest_id == quest_id && !old->is_queued_for_deletion()) old->queue_free();
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(ButtonScene);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    // Null when the scene didn't load or its root has another type; a wrongly typed node is freed
    // with the unique_ptr on return.
    auto* made = dynamic_cast<NewQuestButton*>(built.get());
    if (!made) {
        QuestGlob::Log.error(
            eng::strf("the new-quest button scene %s has no NewQuestButton at its root", ButtonScene));
        return;
    }
    // add_child takes over ownership, so the button is reached through the returned pointer from
    // here on. The cast relies on the type check above.
    auto* button = static_cast<NewQuestButton*>(add_child(std::move(built)));
    button->setup(quest_id, lead + def->display_name, color);
    // A button made during a battle or talk waits hidden until show_buttons_unless_busy finds both
    // flags clear.
    if (battle_on_ || talk_on_) button->hide();
}

void NewQuestPopupHolder::show_buttons_unless_busy() {
    // Both must be clear: a battle that ends while a talk is still open leaves the buttons hidden.
    const bool on = !battle_on_ && !talk_on_;
    for (eng::Node* child : get_children()) {
        if (auto* control = dynamic_cast<eng::Control*>(child)) control->set_visible(on);
    }
}

}  // namespace quib
