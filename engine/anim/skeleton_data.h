#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skin.h"
#include "engine/core/math.h"

namespace eng {

// A spring that lets a bone trail its parent: its tip is a weight pulled toward where the pose puts
// it, so hair, cloth and tails swing and settle.
struct SpringData {
    bool enabled = false;
    double stiffness = 60.0;  // pull per unit of distance
    double damping = 6.0;     // drag per unit of speed
    Vector2 gravity;          // pixels per second squared, in the figure's space
    double mix = 1.0;         // 0 keeps the animated pose, 1 follows the spring fully
};

struct BoneData {
    std::string name;
    int parent = -1;  // parents come before their children
    double length = 0.0;
    Vector2 position;
    double rotation = 0.0;  // degrees; y points down, so -90 points up
    Vector2 scale{1, 1};
    bool inherit_rotation = true;
    bool inherit_scale = true;
    SpringData spring;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;  // shown in the setup pose; "" shows nothing
};

struct EventData {
    std::string name;
    int64_t int_value = 0;
    double float_value = 0.0;
    std::string string_value;
};

// Everything a figure file holds. Shared read-only by every sprite showing that figure.
class SkeletonData {
public:
    std::string name;
    double default_mix = 0.16;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // setup draw order, back to front
    std::vector<EventData> events;
    std::vector<SkinRef> skins;  // "default" first when present
    std::vector<Animation> animations;

    int find_bone(std::string_view bone_name) const;
    int find_slot(std::string_view slot_name) const;
    int find_event(std::string_view event_name) const;
    const Animation* find_animation(std::string_view animation_name) const;
    SkinRef find_skin(std::string_view skin_name) const;
    SkinRef get_default_skin() const { return find_skin("default"); }
    std::vector<std::string> get_animation_names() const;

    // Fills the caches the runtime reads (triangles, outline rings, keyed-property lists).
    void prepare();
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

}  // namespace eng
