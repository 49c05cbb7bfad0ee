/*
 * Assembles a skeleton through calls that each append one bone, one slot or one shape, with
 * parents and slot bones looked up by name. So a bone has to be added before the bones and slots
 * that name it, and a slot before the shapes put on its index.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/attachment.h"
#include "tools/figure_maker/rig.h"

namespace figure_maker {

// A small rig put together bone by bone, for figures that are no unit (markers, mounts, icons).
class PropRig {
public:
    PropRig(std::string name, double default_mix) {
        rig.data = std::make_shared<eng::SkeletonData>();
        rig.data->name = std::move(name);
        rig.data->default_mix = default_mix;
        skin = std::make_shared<eng::Skin>("default");
        // The skeleton and this object share the one skin, so shapes attached later still reach
        // the figure.
        rig.data->skins.push_back(skin);
    }

    int bone(const char* name, const char* parent, eng::Vector2 at = {}, eng::Vector2 scale = {1, 1}) {
        eng::BoneData b;
        b.name = name;
        b.parent = parent ? rig.data->find_bone(parent) : -1;
        b.position = at;
        b.scale = scale;
        rig.data->bones.push_back(b);
        return int(rig.data->bones.size()) - 1;
    }
    // Slots are made back to front; `shown` is the attachment of the setup pose.
    int slot(const char* name, const char* bone, const std::string& shown = {}) {
        eng::SlotData s;
        s.name = name;
        s.bone = rig.data->find_bone(bone);
        // The name is just stored here; attach has to put a shape under that same name and slot
        // index.
        s.attachment = shown;
        rig.data->slots.push_back(s);
        return int(rig.data->slots.size()) - 1;
    }
    static void attach(eng::Skin& to, int slot, const std::string& name, std::vector<eng::ShapePart> parts) {
        auto a = std::make_shared<eng::Attachment>();
        a->kind = eng::Attachment::SHAPE;
        a->name = name;
        a->parts = std::move(parts);
        to.set_attachment(slot, name, a);
    }
    void attach(int slot, const std::string& name, std::vector<eng::ShapePart> parts) {
        attach(*skin, slot, name, std::move(parts));
    }

    Rig rig;
    std::shared_ptr<eng::Skin> skin;
};

}  // namespace figure_maker
