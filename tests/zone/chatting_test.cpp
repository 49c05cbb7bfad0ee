// Prisoners pairing up to chat, greeting, laughing along and glancing about.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/tasks/a_unit/bt_greet_nearby.h"
#include "ai/tasks/a_unit/idle_look_around.h"
#include "ai/tasks/a_unit/laugh_contagion.h"
#include "ai/tasks/a_unit/perform_chat.h"
#include "ai/tasks/tasks_glob.h"
#include "engine/ai/bt_loader.h"
#include "engine/ai/bt_task_registry.h"
#include "main/dialogue/dia_glob.h"
#include "main/npc/npc_glob.h"
#include "main/props/task_prop.h"
#include "main/unit/skeleton/chat_bubble/chat_bubble.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_skeleton.h"
#include "tests/zone/field_world.h"

namespace quib::test {
namespace {

using eng::BtStatus;
using eng::Vector2;

// A sequence goes on to the next child when the one before it succeeds, so the chat starts after a
// partner is found, reached and faced. Chatter reads perform_chat by its place in this list, so
// keep it fourth or change the index there.
constexpr const char* ChatTree = R"({"format": "quib_behavior_tree", "version": 1, "root": {
    "task": "sequence", "children": [{"task": "find_chat_partner"}, {"task": "move_to_chat_partner"},
    {"task": "face_chat_partner"}, {"task": "perform_chat"}]}})";

// A prisoner running the chat branch of its tree.
struct Chatter {
    // The field tasks are registered before the text that names them is parsed, and the agent and
    // blackboard are set before the first tick. Sociability defaults to 1.0 here so that pairs
    // form within the tests' frame limits.
    Chatter(UnitRoot* u, const char* dialogue, double sociability = 1.0) : unit(u) {
        TasksGlob::register_field_tasks(eng::BtTaskRegistry::global());
        tree = eng::parse_behavior_tree(ChatTree, "chat");
        tree->set_agent(unit);
        tree->blackboard().set("dialogue_id", eng::StringName(dialogue));
        tree->blackboard().set("wander_sociability", sociability);
    }
    PerformChat& perform() const { return *static_cast<PerformChat*>(tree->get_root()->get_child(3)); }
    bool chatting() const { return perform().is_running(); }
    UnitRoot* unit;
    std::unique_ptr<eng::BehaviorTree> tree;
};

struct ChatYard : FieldWorld {
    // Trees tick before the world steps, so what they decide moves the units in the same frame. A
    // unit whose Chatter is not listed stays in the world but makes no decisions, which lets a
    // test keep it as a bystander.
    void frame(std::initializer_list<Chatter*> chatters) {
        for (Chatter* c : chatters) c->tree->tick(FieldFrame);
        step();
    }
    static bool shows_bubble(const UnitRoot* unit) {
        const UnitMapSpaceTracker* tracker = unit->get_map_space_tracker();
        return tracker && tracker->chat_bubble.get();
    }
};

TEST(Chatting, APairOfOneDialogueFindsEachOtherWalksUpAndChatsItsTime) {
    ChatYard yard;
    // The spawner's one chat is taken: this pair chats with bubbles only.
    yard.spawner->active_chats = yard.spawner->max_chats;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({350, 0});
    // Nearer to a than b is, about 180 px against 350, so it is the dialogue and not the distance
    // that rules it out.
    UnitRoot* loner = yard.npc({100, 150}, "imperium_prison");
    UnitRoot* far = yard.npc({-420, 0});
    Chatter ca(a, "general"), cb(b, "general"), cl(loner, "imperium_prison"), cf(far, "general");
    cb.tree->blackboard().set("startup_unlock_at", 1e9);  // chosen while locked, it still joins

    int frames = 0;
    // Pairing is a matter of chance, so the loop tries again for up to 600 frames; the assertion
    // below tells a pairing from a timeout.
    while (!a->chat_partner.get() && !b->chat_partner.get() && frames++ < 600)
        yard.frame({&ca, &cb, &cl, &cf});
    ASSERT_TRUE(a->chat_partner.get() || b->chat_partner.get()) << "a sociable pair pairs up";
    EXPECT_EQ(a->chat_partner.get(), b);
    EXPECT_EQ(b->chat_partner.get(), a) << "pairing is mutual";
    EXPECT_EQ(loner->chat_partner.get(), nullptr) << "a dialogue without conversations never chats";
    EXPECT_GT(cl.tree->blackboard().get("chat_cooldown_until").as_float(), 0.0) << "and retries after 2 s";
    EXPECT_EQ(far->chat_partner.get(), nullptr);

    frames = 0;
    while (!(ca.chatting() && cb.chatting()) && frames++ < 900) yard.frame({&ca, &cb, &cf});
    ASSERT_TRUE(ca.chatting() && cb.chatting());
    EXPECT_LE(a->get_global_position().distance_to(b->get_global_position()), 2 * 130.0 + 1.0);
    EXPECT_LT(a->get_global_position().distance_to(b->get_global_position()), 350.0) << "they closed in";
    EXPECT_EQ(a->get_skeleton()->current_facing, UnitFacing::RIGHT) << "face to face";
    EXPECT_EQ(b->get_skeleton()->current_facing, UnitFacing::LEFT);
    EXPECT_TRUE(ChatYard::shows_bubble(a));
    EXPECT_TRUE(ChatYard::shows_bubble(b));
    EXPECT_FALSE(NpcGlob::get().is_in_conversation(a)) << "no chat slot: no conversation";

    // Each chats its own 3 to 6.5 s; the first to stop ends the pair, the other follows at once.
    double chatted = 0.0;
    while ((ca.chatting() || cb.chatting()) && chatted < 10.0) {
        yard.frame({&ca, &cb});
        chatted += FieldFrame;
    }
    // Both draw their own length and the shorter one ends the chat, so the time measured still
    // lies within the limits for a single draw. The few frames of slack cover the other's
    // reaction.
    EXPECT_GE(chatted, PerformChat::_MIN_DURATION - 2 * FieldFrame);
    EXPECT_LE(chatted, PerformChat::_MAX_DURATION + 3 * FieldFrame);
    EXPECT_EQ(a->chat_partner.get(), nullptr);
    EXPECT_EQ(b->chat_partner.get(), nullptr);
    yard.run_for(0.5);
    EXPECT_FALSE(ChatYard::shows_bubble(a)) << "bubbles close with the chat";
    // Read after the extra 0.5 s, hence the subtraction below. If the chat ended at 10.0 s, now is
    // 10.5 and the 6 s cooldown runs until 16.0.
    const double now = static_cast<double>(yard.world.tree.get_ticks_msec()) / 1000.0;
    for (Chatter* c : {&ca, &cb}) {
        EXPECT_NEAR(c->tree->blackboard().get("chat_cooldown_until").as_float(), now - 0.5 + 6.0, 0.1);
    }
}

TEST(Chatting, APartnerFreedMidChatEndsTheOthersChat) {
    ChatYard yard;
    yard.spawner->active_chats = yard.spawner->max_chats;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({100, 0});
    Chatter ca(a, "general"), cb(b, "general");
    int frames = 0;
    while (!(ca.chatting() && cb.chatting()) && frames++ < 900) yard.frame({&ca, &cb});
    ASSERT_TRUE(ca.chatting());
    b->destroy_unit();
    // Steps the world once so that the removal takes effect. From here on just ca is ticked, as
    // the agent of the other tree is gone; losing the partner counts as a finished chat, not a
    // failed one.
    yard.step();
    EXPECT_EQ(ca.tree->tick(FieldFrame), BtStatus::SUCCESS);
    EXPECT_FALSE(ca.chatting());
}

TEST(Chatting, AWorkingPrisonerIsNeverPickedAndASocialOneRarelyShy) {
    ChatYard yard;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* worker = yard.npc({80, 0});
    auto* bench = yard.map->create_child<TaskProp>();
    bench->task_tags = {eng::StringName("work")};
    yard.map->task_props.emplace_back(bench);
    // The claim is what marks the prisoner as working. It is asserted because without it the 600
    // quiet frames would prove nothing.
    ASSERT_TRUE(bench->try_claim(worker));
    Chatter ca(a, "general");
    for (int i = 0; i < 600; ++i) yard.frame({&ca});
    EXPECT_EQ(a->chat_partner.get(), nullptr);

    // Sociability -1 weighs nothing: no attempt ever passes.
    UnitRoot* shy = yard.npc({-60, 0});
    UnitRoot* friend_ = yard.npc({-120, 0});
    // Both neighbours are close and idle, so the sociability of the one searching is all that can
    // hold the chat back.
    Chatter cs(shy, "general", -1.0);
    for (int i = 0; i < 600; ++i) yard.frame({&cs});
    EXPECT_EQ(shy->chat_partner.get(), nullptr);
    EXPECT_EQ(friend_->chat_partner.get(), nullptr);
}

TEST(Chatting, OneOfAPairStartsTheConversationAndBothWaitForItsEnd) {
    ChatYard yard;
    // Lets the dialogue lines move on without input; otherwise the conversation would wait and the
    // 60 s loop would run out.
    DiaGlob::get().set_auto_advance(true);
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({100, 0});
    Chatter ca(a, "general"), cb(b, "general");
    // Of the two, the one with the lower instance id opens the conversation. Both could otherwise
    // try to start it and take a slot each.
    UnitRoot* starter = a->get_instance_id() < b->get_instance_id() ? a : b;
    int frames = 0;
    while (!NpcGlob::get().is_in_conversation(starter) && frames++ < 900) yard.frame({&ca, &cb});
    ASSERT_TRUE(NpcGlob::get().is_in_conversation(a));
    EXPECT_TRUE(NpcGlob::get().is_in_conversation(b));
    EXPECT_EQ(yard.spawner->active_chats, 1) << "the pair holds the spawner's one slot";

    double held = 0.0;
    while (NpcGlob::get().is_in_conversation(a) && held < 60.0) {
        yard.frame({&ca, &cb});
        held += FieldFrame;
        if (NpcGlob::get().is_in_conversation(a)) {
            // While the conversation lasts, a is either still in its chat task or its tree is
            // idle; it must not be busy with an earlier step of the sequence.
            ASSERT_TRUE(ca.chatting() || !ca.tree->is_running());
        }
    }
    EXPECT_FALSE(NpcGlob::get().is_in_conversation(b));
    EXPECT_EQ(yard.spawner->active_chats, 0) << "the slot is back when the conversation ends";
    // The trees need one more tick after the conversation to notice its end and leave the chat.
    yard.frame({&ca, &cb});
    EXPECT_FALSE(ca.chatting());
    EXPECT_FALSE(cb.chatting());
}

TEST(SocialReactions, GreetingsAndLaughsFollowRangeAndSociability) {
    struct Case {
        const char* name;
        double sociability;
        double distance;
        int low, high;  // greetings out of 400 tries off cooldown
    };
    // 149 and 151 px lie on either side of the 150 px range. The bounds allow for chance around
    // roughly 100 and 50 greetings in 400 tries, about one in four for a friendly prisoner and one
    // in eight for an even-tempered one.
    const Case cases[] = {{"friendly, in range", 1.0, 149.0, 70, 130},
                          {"even-tempered", 0.0, 100.0, 25, 75},
                          {"shy never greets", -1.0, 100.0, 0, 0},
                          {"out of range", 1.0, 151.0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWorld yard;
        UnitRoot* a = yard.npc({0, 0});
        yard.npc({c.distance, 0});
        Solo<BtGreetNearby> greet(a);
        greet.vars().set("wander_sociability", c.sociability);
        int greeted = 0;
        for (int i = 0; i < 400; ++i) {
            // The tick answers SUCCESS whether or not it greets, so the cooldown it writes is the
            // sign of a greeting. It must be erased before every try, or the first greeting would
            // block the rest and be counted again each time.
            greet.vars().erase("greet_cooldown_until");
            EXPECT_EQ(greet.tick(), BtStatus::SUCCESS);
            greeted += greet.vars().has("greet_cooldown_until") ? 1 : 0;
        }
        EXPECT_GE(greeted, c.low);
        EXPECT_LE(greeted, c.high);
    }

    // A hero or a fallen prisoner next to it is not greeted.
    FieldWorld yard;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* fallen = yard.npc({50, 0});
    fallen->get_unit_info()->is_dead = true;
    Solo<BtGreetNearby> greet(a);
    greet.vars().set("wander_sociability", 1.0);
    // The cooldown is left alone this time, so one greeting anywhere in the 100 tries would stay
    // on the blackboard and fail the check.
    for (int i = 0; i < 100; ++i) greet.tick();
    EXPECT_FALSE(greet.vars().has("greet_cooldown_until"));
}

TEST(SocialReactions, ANeighbourOfAChattingPairLaughsOnceThenHoldsOff) {
    FieldWorld yard;
    UnitRoot* chatter = yard.npc({200, 0});
    UnitRoot* a = yard.npc({0, 0});
    Solo<LaughContagion> laugh(a);
    laugh.vars().set("wander_sociability", 1.0);
    EXPECT_EQ(laugh.tick(), BtStatus::FAILURE) << "nobody chats yet";
    // Even a try that comes to nothing sets a cooldown of about 2 s, here counted from a clock
    // just started.
    EXPECT_GT(laugh.vars().get("laugh_cooldown_until").as_float(), 1.9);

    auto bubble = std::make_unique<ChatBubble>();
    // The bubble alone makes its unit count as chatting, so no partner or running chat is needed.
    bubble->unit_root = eng::WeakRef<UnitRoot>(chatter);
    chatter->get_map_space_tracker()->add_child(std::move(bubble));
    yard.step();
    BtStatus status = BtStatus::FAILURE;
    int tries = 0;
    while (status == BtStatus::FAILURE && tries++ < 400) {
        // Each failed try sets the short cooldown again, and with it in place the next tick would
        // fail without trying its luck.
        laugh.vars().erase("laugh_cooldown_until");
        status = laugh.tick();
    }
    ASSERT_EQ(status, BtStatus::RUNNING) << "about one try in three laughs";
    EXPECT_EQ(a->get_skeleton()->current_facing, UnitFacing::RIGHT) << "turned to the chatter";
    // Starts at one frame to count the tick that began the laugh.
    double held = FieldFrame;
    while (laugh.tick() == BtStatus::RUNNING) held += FieldFrame;
    EXPECT_NEAR(held, LaughContagion::_HOLD, 2 * FieldFrame);
    const double now = static_cast<double>(yard.world.tree.get_ticks_msec()) / 1000.0;
    EXPECT_NEAR(laugh.vars().get("laugh_cooldown_until").as_float(), now + 20.0, 0.01);
    EXPECT_EQ(laugh.tick(), BtStatus::FAILURE) << "not again for 20 s";
}

TEST(SocialReactions, LookingAroundOnlyAfterARestAndNeverOnceChosenForAChat) {
    FieldWorld yard;
    UnitRoot* a = yard.npc({0, 0});
    UnitRoot* b = yard.npc({60, 0});
    Solo<IdleLookAround> look(a);
    // Two legs since the last rest means the stroll is still going on. Skipping the glance answers
    // SUCCESS, so it does not read as a failed step.
    look.vars().set("wander_legs_since_rest", 2);
    const UnitFacing before = a->get_skeleton()->current_facing;
    EXPECT_EQ(look.tick(), BtStatus::SUCCESS) << "mid-stroll: no glance";
    EXPECT_EQ(a->get_skeleton()->current_facing, before);

    look.vars().set("wander_legs_since_rest", 0);
    look.vars().set("wander_laziness", 1.0);  // looks with chance 0.9
    BtStatus status = BtStatus::SUCCESS;
    // At a chance of 0.9 a try, twenty misses in a row are practically impossible, so the loop is
    // bounded without making the test unsteady.
    for (int i = 0; i < 20 && status != BtStatus::RUNNING; ++i) status = look.tick();
    ASSERT_EQ(status, BtStatus::RUNNING);
    // Set while the glance is running: the task has to watch for a partner on every tick, and it
    // breaks off with FAILURE where a skipped glance gave SUCCESS.
    a->chat_partner = eng::WeakRef<UnitRoot>(b);
    EXPECT_EQ(look.tick(), BtStatus::FAILURE) << "a chosen partner leaves its glances";
}

}  // namespace
}  // namespace quib::test
