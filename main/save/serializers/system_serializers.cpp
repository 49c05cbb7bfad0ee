#include "main/save/serializers/system_serializers.h"

#include "main/save/system_field_tables.h"

namespace quib {

namespace tables = system_field_tables;

ENG_DEFINE_CLASS(ActSerializer, "ActSerializer") {
    declare_saved_fields(c, tables::act());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ChiefSerializer, "ChiefSerializer") {
    declare_saved_fields(c, tables::chief());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(FoeSerializer, "FoeSerializer") {
    declare_saved_fields(c, tables::foe());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(PartySerializer, "PartySerializer") {
    declare_saved_fields(c, tables::party());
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
    declare_saved_fields(c, tables::quest());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(RNGSerializer, "RNGSerializer") {
    declare_saved_fields(c, tables::rng());
    c.base<SaveFileSerializer>();
}

ENG_DEFINE_CLASS(ZoneSerializer, "ZoneSerializer") {
    declare_saved_fields(c, tables::zone());
    c.base<SaveFileSerializer>();
}

}  // namespace quib
