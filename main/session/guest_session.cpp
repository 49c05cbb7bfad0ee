/*
 * Lends the hero in the second loadout slot to a connected guest and takes it back. Claiming marks
 * the hero as the guest's and puts a remote input controller on its body; releasing removes that
 * controller and returns ownership to the host. The connected flag and the held hero live in the
 * session system, so this singleton carries no state of its own about them. Move requests and
 * direct input are both kept within a leash around the led hero.
 */
#include "main/session/guest_session.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "main/battle/battle_glob.h"
#include "main/net/net_glob.h"
#include "main/party/party_glob.h"
#include "main/session/session_system.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

SessionSystem* host_side(const char* call) {
    return Glob::get().owner<SessionSystem>(NetGlob::GuestSessionLog, call);
}

}  // namespace

GuestSession& GuestSession::get() {
    static GuestSession session;
    return session;
}

bool GuestSession::is_guest_connected() const {
    const SessionSystem* session = Glob::get().system<SessionSystem>();
    return session && session->guest_connected;
}

UnitRoot* GuestSession::claimed_hero() const {
    const SessionSystem* session = Glob::get().system<SessionSystem>();
    return session ? session->guest_hero.get() : nullptr;
}

void GuestSession::on_guest_joined() {
    SessionSystem* session = host_side("on_guest_joined");
    if (!session) return;
    // Set before the claim and kept even if the claim finds too few heroes:
    // on_heroes_added_to_map() tests it and tries again at the next placement.
    session->guest_connected = true;
    claim();
}

// Runs both when the guest leaves and when the network session ends. A second run is harmless,
// because release() then finds no held hero and returns.
void GuestSession::on_guest_left() {
    SessionSystem* session = host_side("on_guest_left");
    if (!session) return;
    session->guest_connected = false;
    release();
}

void GuestSession::on_heroes_added_to_map() {
    SessionSystem* session = Glob::get().system<SessionSystem>();
    if (!session || !session->guest_connected) return;
    // At the end of the frame, once every listener of the placement has run.
    session->call_deferred([] { GuestSession::get().claim(); });
}

void GuestSession::claim() {
    SessionSystem* session = host_side("claim");
    if (!session) return;
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    // Index 1 needs at least two heroes: a size of 1 stops here, a size of 2 goes on.
    if (static_cast<int>(heroes.size()) <= GUEST_SLOT_INDEX) return;
    UnitRoot* hero = heroes[GUEST_SLOT_INDEX];
    // Claiming the hero already held changes nothing, so repeated placements do not rebuild its
    // controller.
    if (hero == session->guest_hero.get()) return;
    // Has to come before guest_hero is set below, since release() acts on that field and clears
    // it.
    release();
    if (hero->unit_data) hero->unit_data->owner_player_id = NetGlob::PLAYER_GUEST;
    if (FollowNodeController* follow = hero->follow_node_controller.get()) follow->kill_node();
    UnitBody* body = hero->get_unit_body();
    // A hero without a body is still claimed, only without a controller; one that already has a
    // remote controller gets no second one.
    if (body && !hero->remote_input_controller) {
        auto controller = std::make_unique<RemoteInputController>();
        controller->unit_body = eng::WeakRef<UnitBody>(body);
        // The body owns the controller as its child. The hero keeps a weak reference, through
        // which release() finds the node to remove.
        hero->remote_input_controller = eng::WeakRef<InputController>(
            static_cast<InputController*>(body->add_child(std::move(controller))));
    }
    session->guest_hero = eng::WeakRef<UnitRoot>(hero);
    NetGlob::GuestSessionLog.info(eng::strf("claimed slot %d hero (id=%d)", GUEST_SLOT_INDEX,
                                            hero->unit_data ? hero->unit_data->id : 0));
}

void GuestSession::release() {
    SessionSystem* session = Glob::get().system<SessionSystem>();
    UnitRoot* hero = session ? session->guest_hero.get() : nullptr;
    // The hero is read first and the field cleared afterwards, even when the hero itself is
    // already gone.
    if (session) session->guest_hero.reset();
    if (!hero) return;
    if (InputController* remote = hero->remote_input_controller.get()) remote->kill_node();
    hero->remote_input_controller.reset();
    if (hero->unit_data) hero->unit_data->owner_player_id = NetGlob::PLAYER_HOST;
    NetGlob::GuestSessionLog.info(
        eng::strf("released hero (id=%d)", hero->unit_data ? hero->unit_data->id : 0));
}

void GuestSession::on_guest_move_to(eng::Vector2 target_pos) {
    UnitRoot* hero = claimed_hero();
    if (!hero || BattleGlob::get().is_active()) return;
    if (UnitRoot* led = PartyGlob::get().get_active_hero_root()) {
        const UnitBody* led_body = led->get_unit_body();
        const eng::Vector2 l = led_body ? led_body->get_global_position() : eng::Vector2();
        const eng::Vector2 offset = target_pos - l;
        // With the led hero at (0, 0), a target of (800, 0) becomes (500, 0), while (300, 0) stays
        // as it is. With no led hero the target is used unchanged.
        if (offset.length() > LEASH_RADIUS) target_pos = l + offset.normalized() * LEASH_RADIUS;
    }
    UnitGlob::add_move_to_controller_to_unit(hero, target_pos);
}

// Leaves input alone up to 410 from the leader (500 - 90), then fades out its outward part and
// finally pulls inward. At a distance of 455, s is 0.5, so full input straight away from the
// leader is halved. Movement sideways or towards the leader is not reduced by the fade.
eng::Vector2 GuestSession::soft_leash_clamp(eng::Vector2 m, eng::Vector2 body, eng::Vector2 leader) {
    const double inner = LEASH_RADIUS - LEASH_SOFT_RANGE;
    const eng::Vector2 to_leader = leader - body;
    const double d = to_leader.length();
    if (d <= inner) return m;
    // The distance is above 410 here, so the division cannot be by zero.
    const eng::Vector2 u = to_leader / d;
    const double s = std::clamp((d - inner) / LEASH_SOFT_RANGE, 0.0, 1.0);
    if (m != eng::Vector2()) {
        const double k = m.dot(-u);
        // The outward part of the input goes in proportion to how deep into the soft zone the body is.
        if (k > 0.0) m = m + u * (k * s);
    }
    // From 500 outwards the pull applies even with no input, so an idle hero is drawn back too.
    if (s >= 1.0) m = m + u;
    // The pull can lengthen the vector: sideways input of length 1 plus u has length 1.41 and is
    // scaled back to 1.
    return m.length() > 1.0 ? m.normalized() : m;
}

}  // namespace quib
