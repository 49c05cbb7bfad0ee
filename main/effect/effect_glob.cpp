/*
 * Converts between effect types, kind numbers and text keys, and makes effects, names and icons
 * from them. A key is the type's number and a bar, then for buffs and debuffs the kind's row
 * number and another bar, so "1|5|" is WARP_MIND. Text keys go through parse_key, which checks the
 * ranges before a table is indexed; trait and name lookups by enum index directly and expect a
 * real kind. The factories call makers held in tables built from the kind rows. Kind keys and
 * pretty names are built on first use and kept in function statics, so they can be returned by
 * reference.
 */
#include "main/effect/effect_glob.h"

#include <cctype>
#include <charconv>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "main/effect/buffs.h"
#include "main/effect/debuffs.h"
#include "main/effect/effect.h"
#include "main/effect/effect_icon.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// Indexed by the number of EffectType, so the order must match the enum. Icon folders and wiki
// keys are made from these texts too, so a changed name changes those as well.
constexpr const char* TYPE_NAMES[] = {"BUFF", "DEBUFF", "STAGGERED", "HEAT_TARGET"};

// One text per number below N, each written once for the whole run.
template <size_t N, class Write>
std::array<std::string, N> written_once(Write write) {
    // The callers keep this array in a function static. It never grows, so references to its
    // strings stay valid.
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = write(i);
    return out;
}

// A kind's class made with the duration when its row's shape takes one; a row whose shape disagrees with its
// class's constructor does not compile.
template <typename Kind, typename Base, EffectKindTraits Shape>
std::shared_ptr<Base> make_kind(eng::Object* source, double duration) {
    // Asks the class itself whether it can be built from a source and a duration; the assert below
    // then compares that answer with the row's shape.
    constexpr bool timed = std::is_constructible_v<Kind, eng::Object*, double>;
    static_assert(timed == Shape.duration_given, "a timed kind's class takes a duration, a stacking one not");
    if constexpr (timed) {
        return std::make_shared<Kind>(source, duration);
    } else {
        return std::make_shared<Kind>(source);
    }
}

using BuffMakers = std::shared_ptr<BuffEffect> (*[])(eng::Object*, double);
using DebuffMakers = std::shared_ptr<DebuffEffect> (*[])(eng::Object*, double);
// One function pointer per row: QUICK becomes &make_kind<QuickBuff, BuffEffect,
// effect_shape::TIMED>. The price and icon cells fall into the variadic part and are ignored.
#define QUIB_KIND_BUFF_MAKER(name, kind, shape, ...) &make_kind<kind, BuffEffect, effect_shape::shape>,
#define QUIB_KIND_DEBUFF_MAKER(name, kind, shape, ...) &make_kind<kind, DebuffEffect, effect_shape::shape>,
// Cells follow row order, as the enum does, so a kind's number is the index of its maker.
constexpr auto BUFF_MAKERS = per_kind<BuffKindCount>(BuffMakers{QUIB_BUFF_KINDS(QUIB_KIND_BUFF_MAKER)});
constexpr auto DEBUFF_MAKERS =
    per_kind<DebuffKindCount>(DebuffMakers{QUIB_DEBUFF_KINDS(QUIB_KIND_DEBUFF_MAKER)});
#undef QUIB_KIND_BUFF_MAKER
#undef QUIB_KIND_DEBUFF_MAKER

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

EffectGlob& EffectGlob::get() {
    static EffectGlob glob;
    return glob;
}

// StaggerKey is a written constant, while real keys follow the enum. If STAGGERED moved from
// number 2, its key would no longer be "2|", and this check compares the two when get() first
// builds the object.
EffectGlob::EffectGlob() {
    ENG_DEV_CHECK(get_effect_key(Type::STAGGERED) == StaggerKey,
                  "EffectGlob: StaggerKey must be the number of STAGGERED followed by |");
}

const EffectGlob::KindTraits& EffectGlob::buff_traits(Buff buff) {
    return effect_kinds::BuffTraits[static_cast<int>(buff)];
}

const EffectGlob::KindTraits& EffectGlob::debuff_traits(Debuff debuff) {
    return effect_kinds::DebuffTraits[static_cast<int>(debuff)];
}

// Finds the highest threshold reached. With 10 stacks, 1, 4 and 8 are passed and 13 stops the
// loop, giving tier 2. The early break needs the thresholds in ascending order. Counts below 1
// also give tier 0.
int EffectGlob::get_cascade_tier(int stack_count) {
    int tier = 0;
    for (size_t i = 0; i < CascadeThresholds.size(); ++i) {
        if (stack_count < CascadeThresholds[i]) break;
        tier = static_cast<int>(i);
    }
    return tier;
}

// Gives the threshold of the tier reached, not the whole count: 10 stacks are in tier 2 and give
// 8. A count of 0 still gives 1, the threshold of tier 0.
int EffectGlob::get_cascade_consume(int stack_count) {
    return CascadeThresholds[get_cascade_tier(stack_count)];
}

// Takes its own share of the effect and moves it on to the unit's info. With no unit or no info
// nothing is applied, and that share is simply released.
void EffectGlob::apply_to_unit(std::shared_ptr<Effect> effect, UnitRoot* unit_root) {
    if (!unit_root) return;
    if (UnitInfo* info = unit_root->get_unit_info()) info->add_effect(std::move(effect));
}

void EffectGlob::DEBUG_add_5_surge(const std::vector<UnitRoot*>& heroes) const {
    if (heroes.empty() || !heroes.front()) {
        EffectGlob::Log.warning("DEBUG_add_5_surge: no hero in the active loadout");
        return;
    }
    apply_to_unit(create_buff_effect(nullptr, Buff::AMPED, Effect::ENDLESS), heroes.front());
}

std::shared_ptr<BuffEffect> EffectGlob::create_buff_effect(eng::Object* source, Buff buff_type,
                                                           double duration) const {
    // The traits decide whether the request counts: QUICK asked for 3.0 gets 3.0, while TOUGH gets
    // ENDLESS here and its maker passes no duration to the class.
    const KindTraits& traits = buff_traits(buff_type);
    const double d = traits.duration_given ? duration : Effect::ENDLESS;
    return BUFF_MAKERS[static_cast<int>(buff_type)](source, d);
}

std::shared_ptr<DebuffEffect> EffectGlob::create_debuff_effect(eng::Object* source, Debuff deb_type,
                                                               double duration) const {
    const KindTraits& traits = debuff_traits(deb_type);
    const double d = traits.duration_given ? duration : Effect::ENDLESS;
    return DEBUFF_MAKERS[static_cast<int>(deb_type)](source, d);
}

// Makes an effect from plain numbers. Timed kinds come out with a duration of 0.0 and stacking
// kinds are endless, as the factories above decide. The source is not used for STAGGERED and
// HEAT_TARGET, and a subtype outside the kind table gives nullptr.
std::shared_ptr<Effect> EffectGlob::get_effect_by_type(eng::Object* source, Type effect_type,
                                                       int subtype) const {
    switch (effect_type) {
        case Type::STAGGERED: return std::make_shared<StaggeredEffect>(0.0);
        case Type::HEAT_TARGET: return std::make_shared<HeatTargetEffect>();
        case Type::BUFF:
            if (subtype < 0 || subtype >= BUFF_COUNT) return nullptr;
            return create_buff_effect(source, static_cast<Buff>(subtype), 0.0);
        case Type::DEBUFF:
            if (subtype < 0 || subtype >= DEBUFF_COUNT) return nullptr;
            return create_debuff_effect(source, static_cast<Debuff>(subtype), 0.0);
    }
    return nullptr;
}

std::shared_ptr<Effect> EffectGlob::get_effect_by_key(eng::Object* source,
                                                      std::string_view effect_key) const {
    Type type{};
    int subtype = -1;
    if (!parse_key(effect_key, type, subtype)) return nullptr;
    return get_effect_by_type(source, type, subtype);
}

// Accepts "2|" and "0|3|", but not "2", "2|0|" or "0|3". The outputs count only when it returns
// true: "0|99|" fails after type and subtype have already been written.
bool EffectGlob::parse_key(std::string_view key, Type& type, int& subtype) {
    auto read_number = [](std::string_view text, int& out) {
        if (text.empty()) return false;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole text must be used up, so "3x" is refused; a number too large for int is
        // refused through the error code.
        return ec == std::errc() && ptr == text.data() + text.size();
    };
    size_t bar = key.find('|');
    int t = -1;
    // The upper bound 3 is the number of HEAT_TARGET, the last type, and has to follow the enum
    // when a type is added.
    if (bar == std::string_view::npos || !read_number(key.substr(0, bar), t) || t < 0 || t > 3) return false;
    type = static_cast<Type>(t);
    subtype = -1;
    // Types without kinds end right after their first bar, and subtype stays -1.
    if (type == Type::STAGGERED || type == Type::HEAT_TARGET) return bar + 1 == key.size();
    std::string_view rest = key.substr(bar + 1);
    size_t bar2 = rest.find('|');
    // The second bar must be the last character, so nothing may follow the kind's number.
    if (bar2 == std::string_view::npos || bar2 + 1 != rest.size() ||
        !read_number(rest.substr(0, bar2), subtype))
        return false;
    const int count = type == Type::BUFF ? BUFF_COUNT : DEBUFF_COUNT;
    return subtype >= 0 && subtype < count;
}

std::string EffectGlob::get_effect_key(Type effect_type, int subtype) {
    // Every look-up of a unit's effects makes a key: short enough for the string's own buffer.
    std::string key;
    auto put = [&key](int number) {
        // Twelve characters hold the longest int, "-2147483648", which takes eleven. to_chars
        // writes no terminator, so the end pointer it returns bounds the append.
        char digits[12];
        key.append(digits, std::to_chars(digits, digits + sizeof(digits), number).ptr);
        key += '|';
    };
    put(static_cast<int>(effect_type));
    // A buff or debuff asked for without a subtype yields "0|-1|" or "1|-1|", which parse_key
    // refuses.
    if (effect_type == Type::BUFF || effect_type == Type::DEBUFF) put(subtype);
    return key;
}

const std::string& EffectGlob::get_buff_key(Buff buff_type) {
    static const auto keys =
        written_once<BUFF_COUNT>([](size_t i) { return get_effect_key(Type::BUFF, static_cast<int>(i)); });
    // A negative number turns into a huge size_t, so the single comparison below covers both ends
    // of the range.
    const auto at = static_cast<size_t>(buff_type);
    // No kind has such a number: a key that no effect holds.
    static const std::string none;
    return at < keys.size() ? keys[at] : none;
}

const std::string& EffectGlob::get_debuff_key(Debuff debuff_type) {
    static const auto keys = written_once<DEBUFF_COUNT>(
        [](size_t i) { return get_effect_key(Type::DEBUFF, static_cast<int>(i)); });
    const auto at = static_cast<size_t>(debuff_type);
    // No kind has such a number: a key that no effect holds.
    static const std::string none;
    return at < keys.size() ? keys[at] : none;
}

std::string EffectGlob::type_name(Type type) { return TYPE_NAMES[static_cast<int>(type)]; }
std::string EffectGlob::buff_name(Buff buff) {
    return std::string(effect_kinds::BuffNames[static_cast<int>(buff)]);
}
std::string EffectGlob::debuff_name(Debuff debuff) {
    return std::string(effect_kinds::DebuffNames[static_cast<int>(debuff)]);
}

const std::string& EffectGlob::type_pretty_name(Type type) {
    static const auto names =
        written_once<std::size(TYPE_NAMES)>([](size_t i) { return pretty_name(TYPE_NAMES[i]); });
    return names[static_cast<size_t>(type)];
}

const std::string& EffectGlob::buff_pretty_name(Buff buff) {
    static const auto names =
        written_once<BUFF_COUNT>([](size_t i) { return pretty_name(effect_kinds::BuffNames[i]); });
    return names[static_cast<size_t>(buff)];
}

const std::string& EffectGlob::debuff_pretty_name(Debuff debuff) {
    static const auto names =
        written_once<DEBUFF_COUNT>([](size_t i) { return pretty_name(effect_kinds::DebuffNames[i]); });
    return names[static_cast<size_t>(debuff)];
}

// Only an underscore starts a new word; each becomes one space, and letters inside a word are
// lowered.
std::string EffectGlob::pretty_name(std::string_view enum_name) {
    std::string out;
    bool word_start = true;
    for (char c : enum_name) {
        if (c == '_') {
            out += ' ';
            word_start = true;
            continue;
        }
        out += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                          : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        word_start = false;
    }
    return out;
}

// The lowered enum name: "1|5|" gives "warp_mind" and "2|" gives "staggered". Text that is no key
// gives an empty string.
std::string EffectGlob::get_wiki_key_from_unique_key(std::string_view unique_key) {
    Type type{};
    int subtype = -1;
    if (!parse_key(unique_key, type, subtype)) return {};
    if (type == Type::BUFF) return lower(effect_kinds::BuffNames[subtype]);
    if (type == Type::DEBUFF) return lower(effect_kinds::DebuffNames[subtype]);
    return lower(TYPE_NAMES[static_cast<int>(type)]);
}

std::string EffectGlob::get_icon_scene_path(std::string_view unique_key) {
    Type type{};
    int subtype = -1;
    if (!parse_key(unique_key, type, subtype)) return {};
    // Kinds have a folder of their own below the type's: "1|5|" gives
    // "main/effect/icon/debuff/warp_mind/warp_mind", while "3|" gives
    // "main/effect/icon/heat_target/heat_target".
    const std::string type_folder = lower(TYPE_NAMES[static_cast<int>(type)]);
    std::string kind;
    if (type == Type::BUFF)
        kind = effect_kinds::BuffIcons[subtype];
    else if (type == Type::DEBUFF)
        kind = effect_kinds::DebuffIcons[subtype];
    if (kind.empty()) return "main/effect/icon/" + type_folder + "/" + type_folder;
    return "main/effect/icon/" + type_folder + "/" + kind + "/" + kind;
}

std::unique_ptr<eng::Node2D> EffectGlob::get_icon_inst_from_key(std::string_view unique_key) {
    Type type{};
    int subtype = -1;
    // Parsed here only to tell a bad key, which is logged and gives nullptr, from a good key whose
    // scene is missing, which gives an empty node.
    if (!parse_key(unique_key, type, subtype)) {
        EffectGlob::Log.error(eng::strf("no icon for effect key '%s'", std::string(unique_key).c_str()));
        return nullptr;
    }
    return instance_icon_scene(get_icon_scene_path(unique_key));
}

std::unique_ptr<eng::Node2D> EffectGlob::instance_icon_scene(const std::string& path) {
    std::shared_ptr<eng::PackedScene> scene =
        eng::ResourceLoader::exists(path) ? eng::ResourceLoader::load_scene(path) : nullptr;
    std::unique_ptr<eng::Node> node = scene ? scene->instantiate() : nullptr;
    // The cast of a null node is null, so a missing scene, a failed instance and a root that is no
    // Node2D all reach the fallback below.
    if (auto* as_2d = dynamic_cast<eng::Node2D*>(node.get())) {
        // Ownership passes from the Node pointer to the Node2D pointer; without the release both
        // would delete the same node.
        node.release();
        std::unique_ptr<eng::Node2D> icon(as_2d);
        if (auto* effect_icon = dynamic_cast<EffectIcon*>(as_2d)) effect_icon->scene_path = path;
        return icon;
    }
    // A missing icon is a packaging fault; an empty node keeps the plate or popup standing.
    EffectGlob::Log.error(eng::strf("the icon scene '%s' is missing", path.c_str()));
    auto empty = std::make_unique<eng::Node2D>();
    // Named after the last part of the path. Without a slash, rfind gives npos, which wraps to 0
    // when 1 is added, so the whole path is the name.
    empty->set_name(path.substr(path.rfind('/') + 1));
    return empty;
}

}  // namespace quib
