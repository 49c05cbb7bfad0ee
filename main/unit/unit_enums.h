#pragma once

namespace quib {

// Numbered from 0 in declaration order; the numbers are stored in save files and co-op messages.
enum class UnitType { HERO, FOE, NPC, SUMMON, COMPANION, MERC };
enum class UnitRank { PATHETIC, WEAK, LESSER, TRAINED, RENOWNED, ELITE, BOSS };
enum class UnitFacing { UP, DOWN, LEFT, RIGHT };
enum class UnitTeam { PARTY, FOE };
enum class UnitStat { STRENGTH, AGILITY, CUNNING };
enum class UnitStatArchetype { BALANCED, BRUISER, STRIKER, TRICKSTER, SPIRIT, SCOUT, HARBINGER };
enum class UnitGearSlot { HEAD, HAND, FEET };

constexpr int RANK_COUNT = 7;
constexpr int STAT_COUNT = 3;
constexpr int ARCHETYPE_COUNT = 7;
constexpr int GEAR_SLOT_COUNT = 3;

}  // namespace quib
