/*
 * Turns a sub-event kind into its definition object and each definition into an icon node.
 * `make_sub_event_def` picks the subclass, which reports its name and icon path through virtual
 * calls, and the base's `get_icon_scene` builds the node from that path. Buff and debuff paths are
 * worked out from the current type field, so changing the field changes the icon at the next call.
 */
#include "main/skill/sub_event_defs.h"

#include <cctype>

#include "engine/core/node2d.h"
#include "main/effect/effect_glob.h"

namespace quib {

namespace {

// The cast to unsigned char matters: `std::tolower` is undefined for a negative char.
std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Effect icons live at main/effect/icon/<type>/<kind>/<kind>.
std::string effect_icon_path(std::string_view type, std::string_view kind) {
    // A buff kind named "TOUGH" gives "main/effect/icon/buff/tough/tough"; folder and scene share
    // the lowercased name.
    const std::string k = lower(kind);
    return "main/effect/icon/" + std::string(type) + "/" + k + "/" + k;
}

}  // namespace

// The camera kinds keep the base's empty path, so they take the plain node branch.
std::unique_ptr<eng::Node2D> SkillSubEventDef::get_icon_scene() const {
    const std::string path = get_icon_scene_path();
    if (path.empty()) return std::make_unique<eng::Node2D>();
    return EffectGlob::instance_icon_scene(path);
}

std::string BuffSubEventDef::get_sub_event_enum_name() const { return std::string(enum_name(buff_type)); }
std::string BuffSubEventDef::get_icon_scene_path() const {
    return effect_icon_path("buff", enum_name(buff_type));
}

std::string DebuffSubEventDef::get_sub_event_enum_name() const { return std::string(enum_name(debuff_type)); }
std::string DebuffSubEventDef::get_icon_scene_path() const {
    return effect_icon_path("debuff", enum_name(debuff_type));
}

std::shared_ptr<SkillSubEventDef> make_sub_event_def(SubEventType type, double balance_weight) {
    switch (type) {
        case SubEventType::DAMAGE: return std::make_shared<DamageSubEventDef>(balance_weight);
        case SubEventType::STAGGER: return std::make_shared<StaggerSubEventDef>(balance_weight);
        case SubEventType::BUFF: return std::make_shared<BuffSubEventDef>(balance_weight);
        case SubEventType::DEBUFF: return std::make_shared<DebuffSubEventDef>(balance_weight);
        case SubEventType::HEAT: return std::make_shared<HeatSubEventDef>(balance_weight);
        case SubEventType::CAMERA_SHAKE: return std::make_shared<CameraShakeSubEventDef>(balance_weight);
        case SubEventType::CAMERA_ZOOM_PUNCH:
            return std::make_shared<CameraZoomPunchSubEventDef>(balance_weight);
        case SubEventType::CAMERA_FOCUS: return std::make_shared<CameraFocusSubEventDef>(balance_weight);
    }
    // Reached only by a type without a case above; the base class then reports an empty name and
    // no icon.
    return std::make_shared<SkillSubEventDef>(type, balance_weight);
}

}  // namespace quib
