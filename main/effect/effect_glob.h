#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/effect/effect_kind_table.h"
#include "main/glob.h"

namespace eng {
class Node2D;
class Object;
}  // namespace eng

namespace quib {

class Effect;
class BuffEffect;
class DebuffEffect;
class UnitRoot;
class EffectIcon;

enum class EffectType { BUFF, DEBUFF, STAGGERED, HEAT_TARGET };

// Effect types and keys, cascade tiers, factories, and the one way to put an effect on a unit.
class EffectGlob {
public:
    static constexpr LogTag Log{"[Effect]"};
    using Type = EffectType;
    using Buff = BuffType;
    using Debuff = DebuffType;

    static constexpr int BUFF_COUNT = BuffKindCount;
    static constexpr int DEBUFF_COUNT = DebuffKindCount;
    static constexpr std::array<Type, 2> NonSubTypeTypes{Type::STAGGERED, Type::HEAT_TARGET};
    static constexpr const char* StaggerKey = "2|";
    static constexpr std::array<int, 5> CascadeThresholds{1, 4, 8, 13, 19};

    using KindTraits = EffectKindTraits;
    static const KindTraits& buff_traits(Buff buff);
    static const KindTraits& debuff_traits(Debuff debuff);

    static EffectGlob& get();

    DebugCommands DEBUG_COMMANDS;

    static int get_cascade_tier(int stack_count);
    static int get_cascade_consume(int stack_count);

    static void apply_to_unit(std::shared_ptr<Effect> effect, UnitRoot* unit_root);

    std::shared_ptr<BuffEffect> create_buff_effect(eng::Object* source, Buff buff_type,
                                                   double duration) const;
    std::shared_ptr<DebuffEffect> create_debuff_effect(eng::Object* source, Debuff deb_type,
                                                       double duration) const;
    std::shared_ptr<Effect> get_effect_by_type(eng::Object* source, Type effect_type, int subtype = -1) const;
    std::shared_ptr<Effect> get_effect_by_key(eng::Object* source, std::string_view effect_key) const;

    static std::string get_effect_key(Type effect_type, int subtype = -1);
    // Each kind's key, written once (units look their effects up by key at every hit).
    static const std::string& get_buff_key(Buff buff_type);
    static const std::string& get_debuff_key(Debuff debuff_type);

    static std::string type_name(Type type);
    static std::string buff_name(Buff buff);
    static std::string debuff_name(Debuff debuff);
    // "WARP_MIND" -> "Warp Mind".
    static std::string pretty_name(std::string_view enum_name);
    // The pretty names of a type without kinds and of each buff and debuff kind, written once: they
    // last for the whole run, so a log line may name one and be written later.
    static const std::string& type_pretty_name(Type type);
    static const std::string& buff_pretty_name(Buff buff);
    static const std::string& debuff_pretty_name(Debuff debuff);
    static std::string get_wiki_key_from_unique_key(std::string_view unique_key);
    // Scene path of the key's icon, empty for an unknown key.
    static std::string get_icon_scene_path(std::string_view unique_key);
    // A new instance of the key's icon scene; an empty node when the scene is missing, nullptr for
    // text that is no effect key.
    static std::unique_ptr<eng::Node2D> get_icon_inst_from_key(std::string_view unique_key);
    // An instance of an icon scene by path, or an empty node when it is missing.
    static std::unique_ptr<eng::Node2D> instance_icon_scene(const std::string& path);

    // Developer aid: one endless Amped stack without source on the first hero of the active loadout
    // the caller hands in (the party's, in the game).
    void DEBUG_add_5_surge(const std::vector<UnitRoot*>& active_loadout_heroes) const;

    // Splits a key into type and subtype; false for text that is no effect key.
    static bool parse_key(std::string_view key, Type& type, int& subtype);

private:
    EffectGlob();
};

}  // namespace quib
