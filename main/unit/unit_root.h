/*
 * Declares the node through which a unit's parts find one another, as the mount does to reach the
 * body, skeleton and tracker. The parts are held by weak reference, so a part can be freed on its
 * own and its getter then returns null. The unit record is shared, so it can outlive the unit.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "main/passive/passive_holder.h"

namespace quib {

// The parts are only declared here, so code that calls into one through a getter must include that
// part's own header.
class UnitBody;
class UnitInfo;
class SkillDeck;
class PassiveManager;
class UnitMapSpaceTracker;
class UnitSkeleton;
class UnitData;
class InputController;
class MoveToController;
class FollowNodeController;
class UnitArrow;
class UnitMount;
class UnitClickable;

// The hub of a unit's parts. It owns them; every other system reaches a part through it.
class UnitRoot : public eng::Node, public PassiveHolder {
public:
    UnitRoot();
    ~UnitRoot() override;

    std::vector<std::string> saved_passive_ids() const override;
    eng::Signal<>* casting_exited_signal() override;
    std::string get_class_name() const override { return "UnitRoot"; }

    eng::WeakRef<UnitBody> unit_body;
    eng::WeakRef<UnitInfo> unit_info;
    eng::WeakRef<SkillDeck> skill_deck;
    eng::WeakRef<PassiveManager> passive_manager;
    eng::WeakRef<UnitMapSpaceTracker> map_space_tracker;
    eng::WeakRef<UnitSkeleton> skeleton;
    // The record points back through its own unit_root; the destructor and destroy_unit clear that
    // link, provided it still names this unit.
    std::shared_ptr<UnitData> unit_data;
    eng::WeakRef<InputController> input_controller;
    eng::WeakRef<InputController> remote_input_controller;
    eng::WeakRef<MoveToController> move_to_controller;
    eng::WeakRef<FollowNodeController> follow_node_controller;
    eng::WeakRef<UnitArrow> unit_arrow;
    eng::WeakRef<UnitMount> unit_mount;
    eng::WeakRef<UnitClickable> unit_clickable;
    eng::WeakRef<UnitRoot> master;
    // An entry whose unit is gone stays in the list as a null reference, so test get() when
    // walking it.
    std::vector<eng::WeakRef<UnitRoot>> companions;
    // Meant to be set on both units of a chat; destroy_unit clears both ends.
    eng::WeakRef<UnitRoot> chat_partner;

    // The body's world position.
    eng::Vector2 get_global_position() const;

    UnitBody* get_unit_body() const;
    UnitInfo* get_unit_info() const;
    SkillDeck* get_skill_deck() const;
    UnitMapSpaceTracker* get_map_space_tracker() const;
    UnitSkeleton* get_skeleton() const;
    UnitArrow* get_unit_arrow() const;

    void destroy_unit();
};

}  // namespace quib
