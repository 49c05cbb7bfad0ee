#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quib {

// Numbered from 0 in declaration order; the names are written into the skill library files.
enum class SubEventType {
    DAMAGE,
    STAGGER,
    BUFF,
    DEBUFF,
    HEAT,
    CAMERA_SHAKE,
    CAMERA_ZOOM_PUNCH,
    CAMERA_FOCUS
};
enum class Hitmask { SELF, FRIEND, ENEMY, OTHER_FRIEND, ALL_FRIENDS, OTHER_FRIENDS, ALL_ENEMIES };
enum class SkillCast { ON_CAST, AUTO, PASSIVE };
enum class SkillSubDefType { EVENT, PASSIVE };
enum class SkillPassiveType { DAMAGE, BUFF, DEBUFF };
enum class CameraFocusOn { CASTER, TARGET };

// Names of an enumeration's values, in declaration order, for the library files.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<SubEventType> {
    static constexpr std::array<std::string_view, 8> names{
        "DAMAGE", "STAGGER", "BUFF", "DEBUFF", "HEAT", "CAMERA_SHAKE", "CAMERA_ZOOM_PUNCH", "CAMERA_FOCUS"};
};
template <>
struct EnumNames<Hitmask> {
    static constexpr std::array<std::string_view, 7> names{
        "SELF", "FRIEND", "ENEMY", "OTHER_FRIEND", "ALL_FRIENDS", "OTHER_FRIENDS", "ALL_ENEMIES"};
};
template <>
struct EnumNames<SkillCast> {
    static constexpr std::array<std::string_view, 3> names{"ON_CAST", "AUTO", "PASSIVE"};
};
template <>
struct EnumNames<SkillSubDefType> {
    static constexpr std::array<std::string_view, 2> names{"EVENT", "PASSIVE"};
};
template <>
struct EnumNames<SkillPassiveType> {
    static constexpr std::array<std::string_view, 3> names{"DAMAGE", "BUFF", "DEBUFF"};
};
template <>
struct EnumNames<CameraFocusOn> {
    static constexpr std::array<std::string_view, 2> names{"CASTER", "TARGET"};
};

// The name of a value, or an empty text for a number outside the enumeration.
template <typename E>
constexpr std::string_view enum_name(E value) {
    const auto index = static_cast<size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

template <typename E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <typename E>
constexpr int enum_count() {
    return static_cast<int>(EnumNames<E>::names.size());
}

}  // namespace quib
