#include "main/save/serializers/system_serializers.h"

#include "main/act/act_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/rng/rng_system.h"
#include "main/zone/zone_system.h"

// Each file's fields are its owner's field table, declared beside the owner.

namespace quib {

ENG_DEFINE_CLASS(ActSerializer, "ActSerializer") {
    declare_saved_fields(c, ActSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ChiefSerializer, "ChiefSerializer") {
    declare_saved_fields(c, ChiefSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(FoeSerializer, "FoeSerializer") {
    declare_saved_fields(c, FoeSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(PartySerializer, "PartySerializer") {
    declare_saved_fields(c, PartySystem::static_class_info());
    c.base<SaveFileSerializer>();
}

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

ENG_DEFINE_CLASS(QuestSerializer, "QuestSerializer") {
    declare_saved_fields(c, QuestSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(RNGSerializer, "RNGSerializer") {
    declare_saved_fields(c, RNGSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ZoneSerializer, "ZoneSerializer") {
    declare_saved_fields(c, ZoneSystem::static_class_info());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
