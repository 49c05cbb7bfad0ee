#pragma once

#include <string>

#include "main/save/save_file_serializer.h"

// The files of the root scene's systems, each in the active slot's folder. Their fields are the
// owners' saved fields, defaults included, so a missing or damaged file gives a fresh, playable state.

namespace quib {

class ActSerializer : public SaveFileSerializer {
    ENG_CLASS(ActSerializer)
public:
    static constexpr const char* FileName = "act.quibsave";
};

class ChiefSerializer : public SaveFileSerializer {
    ENG_CLASS(ChiefSerializer)
public:
    static constexpr const char* FileName = "chief.quibsave";
};

class FoeSerializer : public SaveFileSerializer {
    ENG_CLASS(FoeSerializer)
public:
    static constexpr const char* FileName = "foe.quibsave";
};

class PartySerializer : public SaveFileSerializer {
    ENG_CLASS(PartySerializer)
public:
    static constexpr const char* FileName = "party.quibsave";
    static constexpr int64_t VERSION = 2;

    int64_t _get_current_version() const override { return VERSION; }
    Migrations _get_migrations() const override;
};

class QuestSerializer : public SaveFileSerializer {
    ENG_CLASS(QuestSerializer)
public:
    static constexpr const char* FileName = "quest.quibsave";
};

class RNGSerializer : public SaveFileSerializer {
    ENG_CLASS(RNGSerializer)
public:
    static constexpr const char* FileName = "rng.quibsave";
};

class ZoneSerializer : public SaveFileSerializer {
    ENG_CLASS(ZoneSerializer)
public:
    static constexpr const char* FileName = "zone.quibsave";
};

}  // namespace quib
