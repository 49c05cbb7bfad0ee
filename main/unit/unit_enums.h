#pragma once

#include "engine/core/enum_range.h"

namespace quib {

// Numbered from 0 in declaration order; the numbers are stored in save files and co-op messages.
enum class UnitType { HERO, FOE, NPC, SUMMON, COMPANION, MERC };
enum class UnitRank { PATHETIC, WEAK, LESSER, TRAINED, RENOWNED, ELITE, BOSS };
enum class UnitFacing { UP, DOWN, LEFT, RIGHT };
enum class UnitTeam { PARTY, FOE };
enum class UnitStat { STRENGTH, AGILITY, CUNNING };
enum class UnitStatArchetype { BALANCED, BRUISER, STRIKER, TRICKSTER, SPIRIT, SCOUT, HARBINGER };
enum class UnitGearSlot { HEAD, HAND, FEET };

// Fields of these kinds take only these numbers from a file or a peer.
constexpr eng::EnumRange<UnitType> enum_range(UnitType) { return {UnitType::HERO, UnitType::MERC}; }
constexpr eng::EnumRange<UnitRank> enum_range(UnitRank) { return {UnitRank::PATHETIC, UnitRank::BOSS}; }
constexpr eng::EnumRange<UnitFacing> enum_range(UnitFacing) { return {UnitFacing::UP, UnitFacing::RIGHT}; }
constexpr eng::EnumRange<UnitTeam> enum_range(UnitTeam) { return {UnitTeam::PARTY, UnitTeam::FOE}; }
constexpr eng::EnumRange<UnitStat> enum_range(UnitStat) { return {UnitStat::STRENGTH, UnitStat::CUNNING}; }
constexpr eng::EnumRange<UnitStatArchetype> enum_range(UnitStatArchetype) {
    return {UnitStatArchetype::BALANCED, UnitStatArchetype::HARBINGER};
}
constexpr eng::EnumRange<UnitGearSlot> enum_range(UnitGearSlot) {
    return {UnitGearSlot::HEAD, UnitGearSlot::FEET};
}

constexpr int RANK_COUNT = 7;
constexpr int STAT_COUNT = 3;
constexpr int ARCHETYPE_COUNT = 7;
constexpr int GEAR_SLOT_COUNT = 3;

}  // namespace quib
