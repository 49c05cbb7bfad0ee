/*
 * Takes the party file's fields from PartySystem's own declarations, so the two cannot drift
 * apart, and adds the steps that bring older files up to date.
 */
#include "main/party/party_file.h"

#include "main/party/party_system.h"

namespace quib {

ENG_DEFINE_CLASS(PartySerializer, "PartySerializer") {
    declare_saved_fields(c, PartySystem::static_class_info());
    c.base<SaveFileSerializer>();
}

// Each key is the version a step starts from: a version 0 file needs m[0] and then m[1] to reach
// VERSION 2.
PartySerializer::Migrations PartySerializer::_get_migrations() const {
    Migrations m;
    // Files from before the second party-select hero.
    m[0] = [](eng::Dictionary data) {
        data.set("pending_hero_id", 0);
        return data;
    };
    // Files from before split parties.
    m[1] = [](eng::Dictionary data) {
        data.set("split_active", false);
        data.set("split_assignments", eng::Array());
        data.set("split_active_route", 0);
        data.set("split_route_completed", eng::Array());
        return data;
    };
    return m;
}

}  // namespace quib
