#pragma once

namespace quib {

class UnitData;

// What the unit model asks of the balance rules when it makes a preset record; the balance folder
// defines it, so the records need not know the growth numbers.
namespace unit_growth {

constexpr int MaxLevel = 40;

// Starting health, stagger, resist and stat points for the record's rank, levelled up to its level.
void balance_record(UnitData& data);

}  // namespace unit_growth

}  // namespace quib
