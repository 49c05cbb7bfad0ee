/*
 * Turns a save id into a descriptor built from a serializer type and, for six of the eight kinds,
 * the system whose state it saves. The zone and act records are made with per_record instead,
 * which takes no system type. An id outside the switch gives null, so a caller has to check the
 * result before using it.
 */
#include "main/save/save_kinds.h"

#include "main/act/act_files.h"
#include "main/act/act_system.h"
#include "main/chief/chief_file.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_file.h"
#include "main/foe/foe_system.h"
#include "main/party/party_file.h"
#include "main/party/party_system.h"
#include "main/quest/quest_file.h"
#include "main/quest/quest_system.h"
#include "main/save/save_glob.h"
#include "main/zone/zone_files.h"
#include "main/zone/zone_system.h"

namespace quib {

const SaveKind* system_save_kind(int id) {
    // The descriptors are built together on the first call, whatever the id, and live until the
    // program ends, so a returned pointer stays valid.
    static const SaveKind chief = SaveKind::in_slot_of<ChiefSerializer, ChiefSystem>();
    static const SaveKind party = SaveKind::in_slot_of<PartySerializer, PartySystem>();
    static const SaveKind foe = SaveKind::in_slot_of<FoeSerializer, FoeSystem>();
    static const SaveKind zone = SaveKind::in_slot_of<ZoneSerializer, ZoneSystem>();
    static const SaveKind zone_data = SaveKind::per_record<ZoneDataSerializer>();
    static const SaveKind act = SaveKind::in_slot_of<ActSerializer, ActSystem>();
    static const SaveKind act_data = SaveKind::per_record<ActDataSerializer>();
    static const SaveKind quest = SaveKind::in_slot_of<QuestSerializer, QuestSystem>();
    switch (id) {
        case SaveGlob::CHIEF: return &chief;
        case SaveGlob::PARTY: return &party;
        case SaveGlob::FOE: return &foe;
        case SaveGlob::ZONE: return &zone;
        case SaveGlob::ZONE_DATA: return &zone_data;
        case SaveGlob::ACT: return &act;
        case SaveGlob::ACT_DATA: return &act_data;
        case SaveGlob::QUEST: return &quest;
        default: return nullptr;
    }
}

}  // namespace quib
