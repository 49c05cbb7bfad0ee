/*
 * Checks how eng::Signal orders its handlers, finds and cuts connections, and copes when a handler
 * changes or destroys what is taking part in the emission. Handlers write into local vectors or
 * counters, and the tests compare that record with the expected sequence after emit(). Listener is
 * a receiver whose death ends its connections, and Emitter owns a signal that can vanish while it
 * is emitting. Tests using the DEFERRED flag also keep a SceneTree alive, because those handlers
 * run from tree.step() and not from emit().
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace {

// The record lives inside the receiver and dies with it, so tests that destroy a Listener and
// still need results write to locals instead.
struct Listener : eng::Object {
    std::vector<std::string> seen;
    void on_damage(int amount) { seen.push_back("damage " + std::to_string(amount)); }
    // Emitted arguments come first and bound ones after them: emit(3) on a connection bound to
    // "trap" records "trap 3".
    void on_damage_from(int amount, std::string source) {
        seen.push_back(source + " " + std::to_string(amount));
    }
};

struct Emitter : eng::Object {
    eng::Signal<int> hit;
};

TEST(Signal, HandlersRunAtOnceInConnectionOrder) {
    eng::Signal<int> hit;
    std::vector<std::string> order;
    hit.connect([&](int v) { order.push_back("a" + std::to_string(v)); });
    // A handler may take no parameters even though the signal carries an int; the value is simply
    // not passed on.
    hit.connect([&] { order.push_back("b"); });
    hit.connect([&](int v) { order.push_back("c" + std::to_string(v)); });
    hit.emit(7);
    EXPECT_EQ(order, (std::vector<std::string>{"a7", "b", "c7"}));
}

TEST(Signal, MemberConnectionsWithBoundArgumentsAreFoundAndDisconnected) {
    eng::Signal<int> hit;
    Listener l;
    hit.connect(&l, &Listener::on_damage);
    // Bound arguments follow the flags, so the flags have to be spelled out here even when there
    // are none.
    hit.connect(&l, &Listener::on_damage_from, eng::ConnectFlags::NONE, std::string("trap"));
    EXPECT_TRUE(hit.is_connected(&l, &Listener::on_damage));
    // Receiver and method are enough to find the connection; the bound string is not part of the
    // lookup.
    EXPECT_TRUE(hit.is_connected(&l, &Listener::on_damage_from));
    hit.emit(3);
    EXPECT_TRUE(hit.disconnect(&l, &Listener::on_damage));
    EXPECT_FALSE(hit.is_connected(&l, &Listener::on_damage));
    // Cutting a connection that is already gone reports false and does nothing else, so the other
    // method still hears emit(4).
    EXPECT_FALSE(hit.disconnect(&l, &Listener::on_damage));
    hit.emit(4);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"damage 3", "trap 3", "trap 4"}));
}

TEST(Signal, OneShotConnectionsFireOnceEvenWhenReemittedFromTheirHandler) {
    eng::Signal<> done;
    int calls = 0;
    eng::Connection c = done.connect(
        [&] {
            ++calls;
            // Emits again before this handler has returned. The connection must already be spent
            // when the handler is entered, otherwise this would recurse without end.
            done.emit();
        },
        eng::ConnectFlags::ONE_SHOT);
    done.emit();
    done.emit();
    EXPECT_EQ(calls, 1);
    // The handle can still be queried after its connection is gone.
    EXPECT_FALSE(done.is_connected(c));
}

TEST(Signal, ConnectionsBoundToAReceiverDieWithIt) {
    eng::Signal<int> hit;
    auto l = std::make_unique<Listener>();
    // The address is kept past the receiver's death, but the test uses it after that only as a
    // lookup key.
    Listener* raw = l.get();
    int lambda_calls = 0;
    // The lambda never touches the receiver; naming it ties the connection to the receiver's
    // lifetime.
    eng::Connection by_lambda = hit.connect(raw, [&](int) { ++lambda_calls; });
    eng::Connection by_method = hit.connect(raw, &Listener::on_damage);
    EXPECT_EQ(hit.get_connection_count(), 2u);
    EXPECT_TRUE(hit.is_connected(by_lambda));
    l.reset();
    EXPECT_FALSE(hit.is_connected(by_lambda));
    EXPECT_FALSE(hit.is_connected(by_method));
    EXPECT_FALSE(hit.is_connected(raw, &Listener::on_damage));
    // Both connections leave the count as soon as the receiver dies, with no emission needed to
    // notice it.
    EXPECT_EQ(hit.get_connection_count(), 0u);
    hit.emit(1);
    EXPECT_EQ(lambda_calls, 0);
}

// A theme's change signal rarely fires while every card drawn in every battle connects to it.
TEST(Signal, ASignalThatNeverFiresLetsGoOfItsDeadReceiversHandlers) {
    eng::Signal<int> theme_changed;
    // Each handler captures its own copy of this pointer, so use_count() - 1 is the number of
    // handler objects still stored, including those whose receiver is dead.
    auto held = std::make_shared<int>(0);
    std::vector<std::unique_ptr<Listener>> alive;
    std::vector<std::unique_ptr<Listener>> cards;
    for (int battle = 0; battle < 50; ++battle) {
        // Destroys the previous battle's 40 receivers, whose handlers would pile up if only an
        // emission cleared them out.
        cards.clear();
        for (int i = 0; i < 40; ++i) {
            cards.push_back(std::make_unique<Listener>());
            theme_changed.connect(cards.back().get(), [held](int) {});
        }
        // True for battles 0, 10, 20, 30 and 40, which leaves five long-lived receivers scattered
        // among the dead ones.
        if (battle % 10 == 0) {
            alive.push_back(std::make_unique<Listener>());
            theme_changed.connect(alive.back().get(), [held](int) {});
        }
    }
    // 2,000 handlers were connected; only the last battle's 40 and the 5 kept cards may be live.
    EXPECT_LE(held.use_count() - 1, 2 * (40 + 5) + 16);
    // Storage may lag behind, up to 2 * 45 + 16 = 106 handlers, but the reported count must leave
    // out dead receivers exactly.
    EXPECT_EQ(theme_changed.get_connection_count(), 40u + 5u);
    int order = 0;
    std::vector<int> seen;
    for (auto& l : alive) theme_changed.connect(l.get(), [&seen, &order](int) { seen.push_back(order++); });
    theme_changed.emit(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Signal, HandlersConnectedDuringEmissionWaitForTheNextOne) {
    eng::Signal<> tick;
    int late = 0;
    // Each emission adds one more handler. The first adds one that waits, the second runs it and
    // adds another that waits in turn, so late ends at 1 and not 2.
    tick.connect([&] { tick.connect([&] { ++late; }); });
    tick.emit();
    EXPECT_EQ(late, 0);
    tick.emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, AHandlerDisconnectingALaterOneStopsItInTheSameEmission) {
    eng::Signal<> tick;
    std::vector<int> ran;
    // Declared ahead of the first handler, which captures it by reference; it is filled in below,
    // before anything is emitted.
    eng::Connection second;
    tick.connect([&] {
        ran.push_back(1);
        tick.disconnect(second);
    });
    second = tick.connect([&] { ran.push_back(2); });
    tick.connect([&] { ran.push_back(3); });
    // Fixing the list of handlers at the start is not enough: each connection has to be checked
    // again just before its call, or 2 would be recorded.
    tick.emit();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(Signal, AReceiverFreedByAnEarlierHandlerIsSkipped) {
    eng::Signal<int> hit;
    auto l = std::make_unique<Listener>();
    hit.connect([&](int) { l.reset(); });
    hit.connect(l.get(), &Listener::on_damage);
    hit.emit(5);  // would touch the freed listener otherwise (ASan run)
    EXPECT_EQ(l, nullptr);
}

TEST(Signal, AReceiverFreeingItselfSkipsItsOtherConnectionsButNotTheRest) {
    eng::Signal<int> hit;
    auto l = std::make_unique<Listener>();
    std::vector<std::string> ran;
    // The receiver dies inside its own handler. Only captured locals are used here, so nothing
    // reads the receiver afterwards.
    hit.connect(l.get(), [&](int) {
        ran.push_back("first");
        l.reset();
    });
    hit.connect([&](int) { ran.push_back("unbound"); });
    hit.connect(l.get(), [&](int) { ran.push_back("second of the freed receiver"); });
    hit.connect([&](int) { ran.push_back("last"); });
    hit.emit(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "unbound", "last"}));
    // Both connections of the freed receiver are gone; the two unbound ones remain.
    EXPECT_EQ(hit.get_connection_count(), 2u);
}

TEST(Signal, TheEmitterMayBeFreedByAHandler) {
    auto e = std::make_unique<Emitter>();
    std::vector<int> ran;
    std::string captured = "kept alive while running";
    // The string is captured by value and lives in the handler object itself, so reading its size,
    // 24, after the reset shows that this object outlasts the signal.
    e->hit.connect([&, captured](int) {
        e.reset();
        // The running handler's captures stay valid after its signal is gone.
        ran.push_back(static_cast<int>(captured.size()));
    });
    // Must not run, since its signal is already destroyed when its turn comes; a -1 in the record
    // would give it away.
    e->hit.connect([&](int) { ran.push_back(-1); });
    e->hit.emit(1);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(ran, (std::vector<int>{static_cast<int>(captured.size())}));
}

// A handler that throws ends the emission there; the signal goes on working and can be freed.
TEST(Signal, AHandlerThrowingLeavesTheSignalUsable) {
    auto hit = std::make_unique<eng::Signal<int>>();
    std::vector<std::string> ran;
    eng::Connection faulty = hit->connect([&](int v) {
        if (v == 1) throw std::runtime_error("bad data");
        ran.push_back("first " + std::to_string(v));
    });
    // emit(1) ends at the throw before reaching this handler, so its single shot is not used up:
    // it fires on emit(2) and is gone by emit(3).
    hit->connect([&](int v) { ran.push_back("once " + std::to_string(v)); }, eng::ConnectFlags::ONE_SHOT);
    EXPECT_THROW(hit->emit(1), std::runtime_error);
    EXPECT_TRUE(ran.empty());
    hit->emit(2);
    hit->emit(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first 2", "once 2", "first 3"}));
    EXPECT_TRUE(hit->disconnect(faulty));
    EXPECT_EQ(hit->get_connection_count(), 0u);
    EXPECT_THROW(
        {
            hit->connect([](int) { throw std::runtime_error("again"); });
            hit->emit(4);
        },
        std::runtime_error);
    // Destroys the signal right after an emission that ended by an exception, so no state left
    // over from that emission may get in the way.
    hit.reset();
}

TEST(Signal, NestedEmissionsKeepTheirOwnSnapshot) {
    eng::Signal<int> s;
    std::vector<int> seen;
    s.connect([&](int v) {
        seen.push_back(v);
        if (v == 1) s.emit(2);
    });
    s.connect([&](int v) { seen.push_back(v * 10); });
    s.emit(1);
    // The outer handler records 1 and emits 2, which runs both handlers (2, 20) before the outer
    // emission goes on with its own value (10).
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST(Signal, DeferredConnectionsDeliverAtTheEndOfTheFrameInOrder) {
    eng::SceneTree tree;
    eng::Signal<int> s;
    std::vector<std::string> log;
    // Connected first but logged last: emit() only queues the call, along with the argument of
    // that emission.
    s.connect([&](int v) { log.push_back("deferred " + std::to_string(v)); }, eng::ConnectFlags::DEFERRED);
    s.connect([&](int v) { log.push_back("now " + std::to_string(v)); });
    tree.call_deferred([&] { log.push_back("call"); });
    s.emit(1);
    s.emit(2);
    EXPECT_EQ(log, (std::vector<std::string>{"now 1", "now 2"}));
    tree.step(1.0 / 60);
    // The plain deferred call was queued before either emission, so it comes out ahead of both
    // deliveries.
    EXPECT_EQ(log, (std::vector<std::string>{"now 1", "now 2", "call", "deferred 1", "deferred 2"}));
}

TEST(Signal, DeferredDeliveryIsDroppedWhenTheReceiverDiedFirst) {
    // Each witness writes into a journal that outlives it.
    struct Witness : eng::Object {
        std::vector<int>* heard;
        explicit Witness(std::vector<int>* h) : heard(h) {}
        void on_damage(int amount) { heard->push_back(amount); }
    };
    eng::SceneTree tree;
    eng::Signal<int> s;
    std::vector<int> heard_by_gone, heard_by_staying;
    auto gone = std::make_unique<Witness>(&heard_by_gone);
    Witness staying(&heard_by_staying);
    // emit(9) uses up the single shot, so emit(10) queues nothing for this receiver; the one
    // queued delivery must then be dropped when it dies.
    s.connect(gone.get(), &Witness::on_damage, eng::ConnectFlags::DEFERRED | eng::ConnectFlags::ONE_SHOT);
    s.connect(&staying, &Witness::on_damage, eng::ConnectFlags::DEFERRED);
    s.emit(9);
    s.emit(10);
    gone.reset();
    tree.step(1.0 / 60);
    EXPECT_TRUE(heard_by_gone.empty());
    EXPECT_EQ(heard_by_staying, (std::vector<int>{9, 10}));
    EXPECT_EQ(s.get_connection_count(), 1u);
}

TEST(Signal, DeferredOneShotDeliversOnlyTheFirstEmission) {
    eng::SceneTree tree;
    eng::Signal<int> s;
    Listener l;
    // The shot is spent on emission and not on delivery. Otherwise emit(2) would queue a second
    // call before the first had run.
    s.connect(&l, &Listener::on_damage, eng::ConnectFlags::DEFERRED | eng::ConnectFlags::ONE_SHOT);
    s.emit(1);
    s.emit(2);
    tree.step(1.0 / 60);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"damage 1"}));
}

TEST(Signal, DisconnectAllByReceiverLeavesOthers) {
    eng::Signal<int> s;
    Listener a, b;
    s.connect(&a, &Listener::on_damage);
    s.connect(&b, &Listener::on_damage);
    s.disconnect_all(&a);
    s.emit(1);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen.size(), 1u);
}

}  // namespace
