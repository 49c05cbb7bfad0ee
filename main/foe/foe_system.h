#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace quib {

class UnitRoot;

// The foe file's field, with the value a new session starts from; the field table takes its default
// from here.
struct FoeSavedFields {
    int foes_slain = 0;
};

// The foes of the running session by encounter, the slain count and the last victory's experience.
class FoeSystem : public eng::Node, public eng::Reflected, public FoeSavedFields {
    ENG_CLASS(FoeSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "FoeSystem";
    // Encounter identifier to its foes in registration order; encounters in first-registration order.
    std::vector<std::pair<int, std::vector<eng::WeakRef<UnitRoot>>>> active_foes;
    int last_battle_xp = 0;

    bool has_encounter(int encounter_id) const;
    std::vector<UnitRoot*> foes_of(int encounter_id) const;
    void register_foe(UnitRoot* foe, int encounter_id);
    void unregister_foe(UnitRoot* foe, int encounter_id);
    // Announces the won encounter's experience bounty, which the chief takes as a reward.
    // `fought` lists every foe of the battle, those freed since as nullptr.
    virtual void on_battle_victory(int encounter, const std::vector<UnitRoot*>& fought);
    // The foes go with the map.
    void clear_foes() {
        active_foes.clear();
        registrations_.clear();
    }
    // A foe's place among every foe registered under its encounter on this map (those taken off since
    // keep theirs), which tells apart foes of one kind; -1 for a foe never registered.
    static int registration_index(const UnitRoot* foe);

    // The saved field back to its starting value.
    void reset_saved_fields() { static_cast<FoeSavedFields&>(*this) = FoeSavedFields(); }
    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();

private:
    // Encounter identifier to the number of foes registered under it since the map loaded.
    std::map<int, int> registrations_;
};

}  // namespace quib
