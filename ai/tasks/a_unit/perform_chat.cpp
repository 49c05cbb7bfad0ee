/*
 * Runs one unit's half of a chat between two units: it puts up a bubble, may start a spoken
 * conversation for the pair, and decides when the chat is over. Both partners are expected to run
 * this task, so each watches the other's bubble and the conversation mark kept in NpcGlob. A
 * conversation takes a chat slot from the unit's spawner and outlives the task, whereas the bubble
 * and the pairing are cleared in exit. Without a conversation, the length comes from a random
 * timer that runs only while the partner's bubble is visible.
 */
#include "ai/tasks/a_unit/perform_chat.h"

#include <memory>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_def.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/dialogue_options.h"
#include "main/npc/npc_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/skeleton/chat_bubble/chat_bubble.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map_nodes.h"

namespace quib {

ENG_DEFINE_CLASS(PerformChat, "PerformChat") {
    c.field("partner_var", &PerformChat::partner_var, eng::StringName("chat_partner"))
        .field("cooldown_var", &PerformChat::cooldown_var, eng::StringName("chat_cooldown_until"))
        .field("dialogue_id_var", &PerformChat::dialogue_id_var, eng::StringName("dialogue_id"))
        .field("conv_prefix", &PerformChat::conv_prefix, eng::StringName("conv_"))
        .field("speaker_a", &PerformChat::speaker_a, eng::StringName("A"))
        .field("speaker_b", &PerformChat::speaker_b, eng::StringName("B"));
}

namespace {

bool shows_chat_bubble(const UnitRoot* unit) {
    const UnitMapSpaceTracker* tracker = unit ? unit->get_map_space_tracker() : nullptr;
    const eng::Node* bubble = tracker ? tracker->chat_bubble.get() : nullptr;
    // A bubble that is already queued for deletion counts as gone.
    return bubble && !bubble->is_queued_for_deletion();
}

}  // namespace

ChatBubble* PerformChat::bubble() const { return bubble_.get(); }

void PerformChat::enter() {
    chat_left_ = eng::global_rng().randf_range(_MIN_DURATION, _MAX_DURATION);
    grace_left_ = _GRACE_WAIT;
    conversation_seen_ = false;
    bubble_.reset();
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    // With no live unit nothing is set up, and the first tick ends the task with success.
    if (!unit) return;
    if (UnitMapSpaceTracker* tracker = unit->get_map_space_tracker()) {
        auto bubble = std::make_unique<ChatBubble>();
        bubble->unit_root = eng::WeakRef<UnitRoot>(unit);
        bubble->height = HeadBubble::height_of(unit);
        // The tracker takes ownership of the bubble, so its fields are filled in before the move
        // and only a weak reference is kept here. The cast holds because the child handed in is a
        // ChatBubble.
        bubble_ = eng::WeakRef<ChatBubble>(static_cast<ChatBubble*>(tracker->add_child(std::move(bubble))));
    }
    try_start_conversation(unit);
}

void PerformChat::try_start_conversation(UnitRoot* unit) {
    UnitRoot* partner = field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var));
    // Only one of a pair starts, so a pair speaks at most one conversation.
    if (!partner || unit->get_instance_id() > partner->get_instance_id()) return;
    const eng::StringName dialogue = blackboard().get(dialogue_id_var).as_string_name();
    // This is tested before a slot is taken and before the definition is dereferenced below.
    if (!field_tasks::has_conversations(dialogue.str(), conv_prefix.str())) return;
    NpcGlob& npcs = NpcGlob::get();
    auto* spawner = dynamic_cast<NpcSpawner*>(npcs.find_spawner(unit));
    // From here on the slot is owed back: at once if the dialogue does not start, otherwise by the
    // finished callback.
    if (!spawner || !spawner->try_acquire_chat_slot()) return;
    DiaGlob& dia = DiaGlob::get();
    const std::vector<eng::StringName> titles =
        dia.get_def(dialogue.str())->get_titles_with_prefix(conv_prefix.str());
    DialogueOptions options;
    options.title = *RNGGlob::get().pick_random(titles, RNGGlob::Category::FLAVOR);
    options.blocking = false;
    options.compact = true;
    options.speakers[speaker_a] = eng::WeakRef<eng::Node>(unit);
    options.speakers[speaker_b] = eng::WeakRef<eng::Node>(partner);
    const std::shared_ptr<DialogueHandle> handle = dia.start_id(dialogue.str(), options);
    if (!handle) {
        spawner->release_chat_slot();
        return;
    }
    // Marking both units lets the partner's own task see the conversation too, although it did not
    // start it.
    npcs.set_conversation_active(unit, true);
    npcs.set_conversation_active(partner, true);
    // The callback may run after this task has exited or the units are gone, so it holds weak
    // references and does not capture this.
    eng::WeakRef<UnitRoot> a(unit);
    eng::WeakRef<UnitRoot> b(partner);
    eng::WeakRef<NpcSpawner> slot_owner(spawner);
    // The conversation runs to its end even when the pair breaks up; only then are its marks and
    // slot given back.
    handle->finished.connect([a, b, slot_owner](DialogueHandle*) {
        NpcGlob& registry = NpcGlob::get();
        if (UnitRoot* u = a.get()) registry.set_conversation_active(u, false);
        if (UnitRoot* u = b.get()) registry.set_conversation_active(u, false);
        if (NpcSpawner* s = slot_owner.get()) s->release_chat_slot();
    });
}

eng::BtStatus PerformChat::tick(double dt) {
    UnitRoot* partner = field_tasks::live(blackboard().get_object_as<UnitRoot>(partner_var));
    if (!partner) return eng::BtStatus::SUCCESS;
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    if (!unit || !field_tasks::has_chat_partner(unit)) return eng::BtStatus::SUCCESS;
    // A conversation overrides both timers, so neither runs down while it lasts.
    if (NpcGlob::get().is_in_conversation(unit)) {
        conversation_seen_ = true;
        return eng::BtStatus::RUNNING;
    }
    // Once a conversation has been seen, its end is the end of the chat, even if chat time is
    // left.
    if (conversation_seen_) return eng::BtStatus::SUCCESS;
    if (!shows_chat_bubble(partner)) {
        // The grace time is never refilled, so separate gaps add up: the partner's bubble may be
        // missing for 8 seconds in total before the chat is given up.
        grace_left_ -= dt;
        return grace_left_ <= 0.0 ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
    }
    // The timer is tested before it is reduced, so the chat lasts one tick past zero. With 3.0
    // left and a dt of 0.5, six ticks bring it to 0 and the seventh returns success.
    if (chat_left_ <= 0.0) return eng::BtStatus::SUCCESS;
    chat_left_ -= dt;
    return eng::BtStatus::RUNNING;
}

void PerformChat::exit() {
    if (ChatBubble* bubble = bubble_.get()) bubble->close();
    bubble_.reset();
    if (UnitRoot* unit = get_agent_as<UnitRoot>()) {
        UnitRoot* partner = blackboard().get_object_as<UnitRoot>(partner_var);
        // The partner's link is cut only if it still points here, so a pairing it has since made
        // with another unit survives.
        if (partner && partner->chat_partner.get() == unit) partner->chat_partner.reset();
        unit->chat_partner.reset();
    }
    field_tasks::stamp_cooldown(blackboard(), cooldown_var, _COOLDOWN_AFTER_CHAT);
}

}  // namespace quib
