/*
 * Turns skill library JSON into skill definitions and definitions back into JSON. On loading, the
 * file's text is parsed to a dictionary, each entry of its skills array goes through read_skill,
 * and a builder local to that call gathers events, passives and metadata until finish_skill hands
 * back the definition. The readers of one skill share a single error string: the first problem
 * ends that skill, its half-built parts are abandoned, and the library goes on with its next
 * entry. Saving walks the definitions the other way and leaves out values that the reader would
 * fill in by itself, such as the default cast range.
 */
#include "main/skill/skill_def_serializer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "main/skill/skill_card.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_library.h"

namespace quib {

namespace {

// Ends in a slash because get_json_path appends the file name to it directly.
constexpr const char* SkillsFolder = "data/skills/";
// Bases closer than this to the library's own count as no override.
constexpr double WeightOverrideTolerance = 0.01;

// Reads typed values out of one object; the first problem is kept with where it was found.
class Fields {
public:
    // Keeps references to the dictionary and the error string, so both must outlive this object.
    // The string must start out empty, since ok() reads any content as a failure; nested readers
    // are given the same string, so a problem deep inside a sub-event is also seen by the reader
    // of the whole skill.
    Fields(const eng::Dictionary& data, std::string where, std::string& error)
        : data_(data), where_(std::move(where)), error_(error) {}

    // Tells an optional key that is absent from one that was refused: both leave the caller
    // without a value, but only the second has recorded an error.
    bool ok() const { return error_.empty(); }

    // An absent optional key leaves `out` as it was, so callers put the default in the variable
    // before the call. The same holds for the other readers that take an `out` argument.
    bool number(const char* key, double& out, bool required) {
        const eng::Variant* v = find(key, required);
        if (!v) return ok();
        if (!v->is_num()) return fail(key, "must be a number");
        out = v->as_float();
        return true;
    }
    // The key is always required here, and the value must be held as an integer: a real is refused
    // even when it has no fraction.
    bool integer(const char* key, int64_t& out) {
        const eng::Variant* v = find(key, true);
        if (!v) return false;
        if (v->get_type() != eng::Variant::INT) return fail(key, "must be a whole number");
        out = v->as_int();
        return true;
    }
    bool text(const char* key, std::string& out, bool required) {
        const eng::Variant* v = find(key, required);
        if (!v) return ok();
        if (v->get_type() != eng::Variant::STRING) return fail(key, "must be a text");
        out = v->as_string();
        return true;
    }
    bool boolean(const char* key, bool& out) {
        const eng::Variant* v = find(key, false);
        if (!v) return true;
        if (v->get_type() != eng::Variant::BOOL) return fail(key, "must be true or false");
        out = v->as_bool();
        return true;
    }
    // Reads the name as text, then looks it up among the names of E. The separate presence test is
    // needed because text() also succeeds for an absent optional key, and the empty name left
    // behind would otherwise be looked up and reported as unknown.
    template <typename E>
    bool enumeration(const char* key, E& out, bool required) {
        std::string name;
        const bool present = data_.has(key);
        if (!text(key, name, required) || !present) return ok();
        auto value = enum_from_name<E>(name);
        if (!value) return fail(key, "names no value: \"" + name + "\"");
        out = *value;
        return true;
    }
    // Nothing when absent and not required.
    std::optional<eng::Array> array(const char* key, bool required) {
        // An absent optional key and a value of the wrong type both give nothing, so a caller that
        // treats the array as optional has to ask ok() which of the two it was.
        const eng::Variant* v = find(key, required);
        if (!v) return std::nullopt;
        if (v->get_type() != eng::Variant::ARRAY) {
            fail(key, "must be an array");
            return std::nullopt;
        }
        return v->as_array();
    }
    bool has(const char* key) const { return data_.has(key); }
    const std::string& where() const { return where_; }

    // Returns false so that a reader can record the problem and leave in one statement. With the
    // prefix events[0]: and the key "weight", the message reads: events[0]: "weight" is required
    // but missing. A later problem does not replace an earlier one.
    bool fail(const char* key, const std::string& problem) {
        if (error_.empty()) error_ = where_ + "\"" + key + "\" " + problem;
        return false;
    }

private:
    const eng::Variant* find(const char* key, bool required) {
        const eng::Variant* v = data_.find(key);
        if (!v && required) fail(key, "is required but missing");
        return v;
    }

    const eng::Dictionary& data_;
    std::string where_;
    std::string& error_;
};

// The caller must keep `i` below the list's size. `where` already names the position, so the
// message only adds what is wrong with it.
std::optional<eng::Dictionary> object_at(const eng::Array& list, size_t i, const std::string& where,
                                         std::string& error) {
    const eng::Variant& item = list[i];
    if (item.get_type() != eng::Variant::DICTIONARY) {
        if (error.empty()) error = where + "must be an object";
        return std::nullopt;
    }
    return item.as_dictionary();
}

// Reads the common fields first, because the type decides which further keys are looked at. On
// failure the builder may still hold a started sub-event; read_skill clears it by abandoning the
// whole skill.
bool read_sub_event(SkillDefBuilder& build, const eng::Dictionary& data, const std::string& where,
                    std::string& error) {
    Fields f(data, where, error);
    SubEventType type = SubEventType::DAMAGE;
    double weight = 0.0;
    if (!f.enumeration("type", type, true) || !f.number("weight", weight, true)) return false;
    Hitmask hitmask = Hitmask::ENEMY;
    if (!f.enumeration("hitmask", hitmask, false)) return false;

    // The working sub-event has to exist before any setter below runs, and its kind must match the
    // case taken, since the setters for buffs, debuffs, heat and camera effects change only a
    // sub-event of their own kind.
    build.create_sub_event(type, weight);
    build.set_sub_event_hitmask(hitmask);
    switch (type) {
        case SubEventType::BUFF: {
            Buff buff = Buff::TOUGH;
            if (!f.enumeration("buff_type", buff, true)) return false;
            build.set_buff_type(buff);
            break;
        }
        case SubEventType::DEBUFF: {
            Debuff debuff = Debuff::TOXIN;
            if (!f.enumeration("debuff_type", debuff, true)) return false;
            build.set_debuff_type(debuff);
            break;
        }
        case SubEventType::HEAT: {
            bool increase = true;
            if (!f.boolean("increase_heat", increase)) return false;
            // Set only when the file has the key, so that the sub-event's own initial value
            // decides otherwise, not the local one above.
            if (f.has("increase_heat")) build.set_heat_increase(increase);
            break;
        }
        case SubEventType::CAMERA_SHAKE: {
            // The locals start at the kind's defaults, so a file may give any subset of the three
            // numbers and the setter still receives a full set.
            double amplitude = CameraShakeSubEventDef::DefaultAmplitude;
            double duration = CameraShakeSubEventDef::DefaultDuration;
            double frequency = CameraShakeSubEventDef::DefaultFrequency;
            if (!f.number("amplitude", amplitude, false) || !f.number("duration", duration, false) ||
                !f.number("frequency", frequency, false))
                return false;
            build.set_camera_shake_params(amplitude, duration, frequency);
            break;
        }
        case SubEventType::CAMERA_ZOOM_PUNCH: {
            double amount = CameraZoomPunchSubEventDef::DefaultAmount;
            double duration = CameraZoomPunchSubEventDef::DefaultDuration;
            if (!f.number("amount", amount, false) || !f.number("duration", duration, false)) return false;
            build.set_camera_zoom_punch_params(amount, duration);
            break;
        }
        case SubEventType::CAMERA_FOCUS: {
            CameraFocusOn focus_on = CameraFocusOn::TARGET;
            eng::Vector2 zoom{CameraFocusSubEventDef::DefaultZoom, CameraFocusSubEventDef::DefaultZoom};
            double duration = CameraFocusSubEventDef::DefaultDuration;
            double tween_in = CameraFocusSubEventDef::DefaultTweenIn;
            if (!f.enumeration("focus_on", focus_on, false) || !f.number("duration", duration, false) ||
                !f.number("tween_in", tween_in, false))
                return false;
            // Three outcomes are kept apart: a pair of numbers replaces the default zoom, an
            // absent key keeps it, and a value that is no array has already recorded its error and
            // ends the read. An array of one or three numbers fails as well.
            if (auto pair = f.array("zoom", false)) {
                if (pair->size() != 2 || !(*pair)[0].is_num() || !(*pair)[1].is_num())
                    return f.fail("zoom", "must be an array of two numbers");
                zoom = {(*pair)[0].as_float(), (*pair)[1].as_float()};
            } else if (!f.ok()) {
                return false;
            }
            build.set_camera_focus_params(focus_on, zoom, duration, tween_in);
            break;
        }
        // These kinds have no keys beyond type, weight and hitmask.
        case SubEventType::DAMAGE:
        case SubEventType::STAGGER: break;
    }
    build.finish_sub_event();
    return true;
}

// Events are optional, so a skill without the key is accepted. Both the number of events and the
// number of sub-events within each event are held to MaxPartsPerSkill, and each limit is tested
// before its elements are read. A list beyond the limit refuses the whole skill; it is not cut
// short.
bool read_events(SkillDefBuilder& build, Fields& skill, std::string& error) {
    auto events = skill.array("events", false);
    if (!events) return skill.ok();
    if (events->size() > SkillDefSerializer::MaxPartsPerSkill)
        return skill.fail("events", eng::strf("holds %zu events, more than %zu", events->size(),
                                              SkillDefSerializer::MaxPartsPerSkill));
    for (size_t i = 0; i < events->size(); ++i) {
        // The prefix grows with each level, so a bad third sub-event of the first event is
        // reported under events[0]: sub_events[2]: after the skill's name. Indexes count from 0.
        const std::string where = skill.where() + eng::strf("events[%zu]: ", i);
        auto event = object_at(*events, i, where, error);
        if (!event) return false;
        Fields f(*event, where, error);
        double weight = 0.0;
        if (!f.number("balance_weight", weight, true)) return false;
        auto subs = f.array("sub_events", true);
        if (!subs) return false;
        if (subs->size() > SkillDefSerializer::MaxPartsPerSkill)
            return f.fail("sub_events", eng::strf("holds %zu sub-events, more than %zu", subs->size(),
                                                  SkillDefSerializer::MaxPartsPerSkill));
        // The event must be open before its sub-events are read, because finish_sub_event appends
        // each one to the working event.
        build.create_event(weight);
        for (size_t s = 0; s < subs->size(); ++s) {
            const std::string sub_where = where + eng::strf("sub_events[%zu]: ", s);
            auto sub = object_at(*subs, s, sub_where, error);
            if (!sub || !read_sub_event(build, *sub, sub_where, error)) return false;
        }
        // Passing true marks the weights as coming from a file: a sum away from 1 is logged as a
        // warning and the event is still added.
        build.finish_event(true);
    }
    return true;
}

// Follows the same pattern as read_events, but a passive has no nested list. Its type may be left
// out and is then DAMAGE, while the weight is required.
bool read_passives(SkillDefBuilder& build, Fields& skill, std::string& error) {
    auto passives = skill.array("passives", false);
    if (!passives) return skill.ok();
    if (passives->size() > SkillDefSerializer::MaxPartsPerSkill)
        return skill.fail("passives", eng::strf("holds %zu passives, more than %zu", passives->size(),
                                                SkillDefSerializer::MaxPartsPerSkill));
    for (size_t i = 0; i < passives->size(); ++i) {
        const std::string where = skill.where() + eng::strf("passives[%zu]: ", i);
        auto passive = object_at(*passives, i, where, error);
        if (!passive) return false;
        Fields f(*passive, where, error);
        double weight = 0.0;
        SkillPassiveType type = SkillPassiveType::DAMAGE;
        if (!f.number("balance_weight", weight, true) || !f.enumeration("passive_type", type, false))
            return false;
        build.create_passive(weight);
        // Written straight to the working passive, which has to happen before finish_passive, as
        // that call lets go of the pointer.
        build.working_passive->passive_type = type;
        build.finish_passive();
    }
    return true;
}

// A card's metadata value that holds one of the chief's kinds, stored by name in the files.
bool read_named_metadata(SkillDefBuilder& build, const std::string& where, const std::string& key,
                         std::span<const std::string_view> names, const eng::Variant& value,
                         std::string& error) {
    // A value that is no string is treated like an unknown name, so both end in the same error;
    // to_string below lets the message show a value of another type too.
    const auto found = value.get_type() == eng::Variant::STRING
                           ? std::find(names.begin(), names.end(), value.as_string())
                           : names.end();
    if (found == names.end()) {
        error = where + "metadata \"" + key + "\" names no value: " + value.to_string();
        return false;
    }
    // The definition holds the position of the name, not the name. With the names red, green and
    // blue, "blue" is stored as 2; named() turns the 2 back into "blue" on saving.
    build.add_metadata(key, static_cast<int64_t>(found - names.begin()));
    return true;
}

// Metadata numbers read back as reals, whatever their form in the file.
eng::Variant reals_for_numbers(const eng::Variant& value) {
    // Works through arrays and dictionaries at any depth: 3 becomes 3.0 and [1, [2]] becomes [1.0,
    // [2.0]]. Dictionary keys, texts, booleans and numbers that are already real pass through
    // unchanged.
    switch (value.get_type()) {
        case eng::Variant::INT: return static_cast<double>(value.as_int());
        case eng::Variant::ARRAY: {
            eng::Array out;
            for (const auto& item : value.as_array()) out.push_back(reals_for_numbers(item));
            return out;
        }
        case eng::Variant::DICTIONARY: {
            eng::Dictionary out;
            for (const auto& entry : value.as_dictionary())
                out.set(entry.key, reals_for_numbers(entry.value));
            return out;
        }
        default: return value;
    }
}

// Metadata is optional, but when present it must be an object. Each key takes one of two routes,
// and a bad named value refuses the whole skill.
bool read_metadata(SkillDefBuilder& build, const eng::Dictionary& skill, const std::string& where,
                   std::string& error) {
    const eng::Variant* meta = skill.find("metadata");
    if (!meta) return true;
    if (meta->get_type() != eng::Variant::DICTIONARY) {
        error = where + "\"metadata\" must be an object";
        return false;
    }
    for (const auto& entry : meta->as_dictionary()) {
        const std::string key = entry.key.as_string();
        // An empty list of names means that the key is not one of the named kinds. The split
        // matters for the stored type: a named value is kept as an integer index, which must not
        // go through reals_for_numbers, because named() only converts integers back.
        if (const auto names = card_metadata_names(key); !names.empty()) {
            if (!read_named_metadata(build, where, key, names, entry.value, error)) return false;
        } else {
            build.add_metadata(key, reals_for_numbers(entry.value));
        }
    }
    return true;
}

// Reads and checks the skill's own fields before the builder is started, then adds events,
// passives and metadata in that order. Gives null with the reason in `error`, which must be empty
// on entry. The library id comes from the caller and decides the base weight in finish_skill.
SkillDefPtr read_skill(const eng::Dictionary& data, int library_id, std::string& error) {
    std::string name;
    {
        // Name the skill in every later message when it has one.
        const eng::Variant* v = data.find("skill_name");
        // Only a look ahead for the error prefix. A missing name or one of the wrong type is
        // passed over here and reported by the text() call below.
        if (v && v->get_type() == eng::Variant::STRING) name = v->as_string();
    }
    const std::string where = name.empty() ? std::string() : "\"" + name + "\": ";
    Fields f(data, where, error);
    SkillCast cast = SkillCast::ON_CAST;
    if (!f.text("skill_name", name, true) || !f.enumeration("cast_type", cast, true)) return nullptr;
    // Checked before a definition is made, so no definition comes out of here with a name outside
    // the rules. The message gives the name's length, not the name.
    if (!SkillDefSerializer::is_valid_skill_name(name)) {
        error = eng::strf(
            "\"skill_name\" of %zu characters is not a valid skill name (letters, digits, "
            "blanks, _ - ' and at most %zu of them)",
            name.size(), SkillDefSerializer::MaxSkillNameLength);
        return nullptr;
    }
    Hitmask hitmask = Hitmask::ENEMY;
    // A negative override means none: finish_skill uses the library's base weight unless the value
    // is 0 or more, so an override of exactly 0 does count.
    double cooldown = 0.0, overcast = 0.0, range = SkillDef::DefaultRange, weight_override = -1.0;
    std::string description;
    if (!f.enumeration("casting_hitmask", hitmask, false) || !f.number("cooldown", cooldown, false) ||
        !f.number("overcast", overcast, false) || !f.number("cast_range", range, false) ||
        !f.text("description", description, false) || !f.number("weight_override", weight_override, false))
        return nullptr;

    SkillDefBuilder build;
    build.new_def(library_id, name, cast);
    build.set_skill_hitmask(hitmask);
    auto& def = *build.working_def;
    // A cooldown or overcast of 0 or below leaves the skill without one.
    if (cooldown > 0.0) def.set_cooldown(cooldown);
    if (overcast > 0.0) def.set_overcast(overcast);
    if (f.has("cast_range")) def.set_cast_range(range);
    if (f.has("description")) def.set_description(description);
    // Has to be set before finish_skill, which works out the power points from it and then clears
    // it. The same order holds for the cooldown and overcast above, which also enter that sum.
    if (f.has("weight_override")) build.working_weight = weight_override;

    // Stops at the first reader that fails, and that reader has already filled in `error`.
    if (!read_events(build, f, error) || !read_passives(build, f, error) ||
        !read_metadata(build, data, where, error)) {
        build.abandon_skill();
        return nullptr;
    }
    return build.finish_skill();
}

// A number outside the kind's names stays a number.
eng::Variant named(const eng::Variant& value, std::span<const std::string_view> names) {
    if (value.get_type() != eng::Variant::INT) return value;
    // A negative value turns into a very large size_t here, so the single upper bound below also
    // keeps it from being used as an index.
    const auto index = static_cast<size_t>(value.as_int());
    return index < names.size() ? eng::Variant(names[index]) : value;
}

// Writes the sub-event's own balance weight. The total weight is left out, because finish_skill
// derives it again from the event's and the sub-event's weights on loading.
eng::Dictionary serialize_sub_event(const SkillSubEventDef& sub) {
    eng::Dictionary out;
    out.set("type", enum_name(sub.event_type));
    out.set("weight", sub.balance_weight);
    out.set("hitmask", enum_name(sub.hitmask));
    // The kind is found from the object's class, and the keys written must match those that
    // read_sub_event looks for under the same type. A new kind with fields of its own needs a
    // branch in both places, or its values are lost between saving and loading.
    if (auto* buff = dynamic_cast<const BuffSubEventDef*>(&sub)) {
        out.set("buff_type", enum_name(buff->buff_type));
    } else if (auto* debuff = dynamic_cast<const DebuffSubEventDef*>(&sub)) {
        out.set("debuff_type", enum_name(debuff->debuff_type));
    } else if (auto* heat = dynamic_cast<const HeatSubEventDef*>(&sub)) {
        out.set("increase_heat", heat->increase_heat);
    } else if (auto* shake = dynamic_cast<const CameraShakeSubEventDef*>(&sub)) {
        out.set("amplitude", shake->amplitude);
        out.set("duration", shake->duration);
        out.set("frequency", shake->frequency);
    } else if (auto* punch = dynamic_cast<const CameraZoomPunchSubEventDef*>(&sub)) {
        out.set("amount", punch->amount);
        out.set("duration", punch->duration);
    } else if (auto* focus = dynamic_cast<const CameraFocusSubEventDef*>(&sub)) {
        out.set("focus_on", enum_name(focus->focus_on));
        out.set("zoom", eng::Array{focus->zoom.x, focus->zoom.y});
        out.set("duration", focus->duration);
        out.set("tween_in", focus->tween_in);
    }
    return out;
}

std::filesystem::path file_path(const std::string& library_display_name) {
    return eng::res_path(SkillDefSerializer::get_json_path(library_display_name));
}

}  // namespace

// Compares against plain character ranges, so the result does not depend on the locale and
// accented letters are refused. The length is counted in bytes. An empty name is not valid.
bool SkillDefSerializer::is_valid_skill_name(std::string_view name) {
    if (name.empty() || name.size() > MaxSkillNameLength) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '_' || c == '-' || c == '\'';
        if (!ok) return false;
    }
    return true;
}

std::string SkillDefSerializer::get_json_path(const std::string& library_display_name) {
    std::string file;
    for (char c : library_display_name) {
        // The cast to unsigned char is required, since tolower is undefined for negative values
        // other than EOF, and a plain char may be negative. "Iron Fist" gives
        // data/skills/iron_fist.json.
        file.push_back(c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return std::string(SkillsFolder) + file + ".json";
}

bool SkillDefSerializer::json_exists(const std::string& library_display_name) {
    std::error_code ec;
    // The form with an error code does not throw for a path that cannot be examined; it gives
    // false, as it does for a directory.
    return std::filesystem::is_regular_file(file_path(library_display_name), ec);
}

std::vector<SkillDefPtr> SkillDefSerializer::load_library_from_json(const std::string& library_display_name,
                                                                    int library_index) {
    // A missing file returns silently, unlike the failures further down, which are logged. An
    // empty result therefore does not tell the caller which of them happened.
    if (!json_exists(library_display_name)) return {};
    const auto path = file_path(library_display_name);
    auto text = eng::read_file_text(path, MaxFileBytes);
    if (!text) {
        SkillGlob::Log.error("SkillDefSerializer: Failed to read " + path.string());
        return {};
    }
    eng::JsonParseResult parsed = eng::parse_json(*text);
    if (!parsed.ok) {
        SkillGlob::Log.error("SkillDefSerializer: JSON parse error in " + path.string() + ": " +
                             parsed.error);
        return {};
    }
    if (parsed.value.get_type() != eng::Variant::DICTIONARY) {
        SkillGlob::Log.error("SkillDefSerializer: " + path.string() + ": the library must be a JSON object");
        return {};
    }
    return deserialize_library(parsed.value.as_dictionary(), library_index, path.string());
}

// Has two levels of failure: a missing or mistyped library_id or skills array refuses the whole
// library, while a bad entry inside the array costs only that entry. The order of the entries is
// kept, with skipped ones leaving no gap.
std::vector<SkillDefPtr> SkillDefSerializer::deserialize_library(const eng::Dictionary& data,
                                                                 int library_index,
                                                                 const std::string& source) {
    std::string error;
    Fields f(data, "", error);
    int64_t library_id = library_index;
    std::optional<eng::Array> skills;
    // The skills are looked up only once the id has been read, so `error` holds the id's problem
    // if there was one, and an unset `skills` covers both failures below.
    if (f.integer("library_id", library_id)) skills = f.array("skills", true);
    if (!skills) {
        SkillGlob::Log.error("SkillDefSerializer: " + source + ": " + error);
        return {};
    }
    if (library_id != library_index)
        SkillGlob::Log.warning(
            eng::strf("SkillDefSerializer: %s: library_id %lld is not its library %d; %d is used",
                      source.c_str(), static_cast<long long>(library_id), library_index, library_index));
    // Too many skills is not fatal here, unlike too many parts within one skill: the count is
    // lowered and the first entries are still read.
    size_t count = skills->size();
    if (count > MaxSkillsPerLibrary) {
        SkillGlob::Log.error(
            eng::strf("SkillDefSerializer: %s: %zu skills, more than %zu; only the first %zu are read",
                      source.c_str(), count, MaxSkillsPerLibrary, MaxSkillsPerLibrary));
        count = MaxSkillsPerLibrary;
    }
    std::vector<SkillDefPtr> out;
    for (size_t i = 0; i < count; ++i) {
        // A fresh string for each entry, because a message left over from an earlier skill would
        // make ok() false and refuse the ones after it.
        std::string skill_error;
        SkillDefPtr def;
        if (auto object = object_at(*skills, i, "", skill_error)) {
            def = read_skill(*object, library_index, skill_error);
        }
        if (def) {
            out.push_back(std::move(def));
        } else {
            SkillGlob::Log.error(eng::strf("SkillDefSerializer: %s: skills[%zu] skipped: %s", source.c_str(),
                                           i, skill_error.c_str()));
        }
    }
    return out;
}

SkillDefPtr SkillDefSerializer::deserialize_skill(const eng::Dictionary& data, int library_id,
                                                  std::string* error) {
    // A local string is used because read_skill needs one that starts empty, while the caller's
    // may be null or hold old text. On success the caller's string is overwritten with an empty
    // one.
    std::string problem;
    SkillDefPtr def = read_skill(data, library_id, problem);
    if (error) *error = problem;
    return def;
}

// The enums are written by name, the form in which enumeration() reads them. Cooldown and overcast
// are written even at 0, which the reader takes as having none.
eng::Dictionary SkillDefSerializer::serialize_skill(const SkillDef& def) {
    eng::Dictionary out;
    out.set("skill_name", def.skill_name);
    out.set("cast_type", enum_name(def.cast_type));
    out.set("casting_hitmask", enum_name(def.casting_hitmask));
    out.set("cooldown", def.cooldown);
    out.set("overcast", def.overcast);
    if (def.cast_range != SkillDef::DefaultRange) out.set("cast_range", def.cast_range);
    if (!def.description.empty()) out.set("description", def.description);

    // The file holds no power points, only what is needed to work them out. Taking the cooldown
    // and overcast shares back out leaves the base that went in. With neither of these, a library
    // base of 20 and 25 points, an override of 25 is written; with 20.005 points the difference is
    // below the tolerance and nothing is written, so rounding noise does not turn into an
    // override.
    const double expected = SkillDefs::library_base_weight(def.library_id);
    const double actual = def.power_points - SkillDefs::CooldownWeightRatio * def.cooldown -
                          SkillDefs::OvercastWeightRatio * def.overcast;
    if (std::abs(actual - expected) > WeightOverrideTolerance) out.set("weight_override", actual);

    if (!def.events.empty()) {
        eng::Array events;
        for (const auto& event : def.events) {
            // Written even when empty, because read_events requires the sub_events key in each
            // event.
            eng::Array subs;
            for (const auto& sub : event->sub_events) subs.push_back(serialize_sub_event(*sub));
            events.push_back(
                eng::Dictionary{{"balance_weight", event->balance_weight}, {"sub_events", subs}});
        }
        out.set("events", events);
    }
    if (!def.passives.empty()) {
        eng::Array passives;
        for (const auto& passive : def.passives) {
            passives.push_back(eng::Dictionary{{"balance_weight", passive->balance_weight},
                                               {"passive_type", enum_name(passive->passive_type)}});
        }
        out.set("passives", passives);
    }
    if (!def.metadata.empty()) {
        eng::Dictionary meta;
        for (const auto& [key, value] : def.metadata) {
            // Undoes the index made by read_named_metadata, so that the file shows a name where
            // the definition holds a number.
            const auto names = card_metadata_names(key);
            meta.set(key, names.empty() ? value : named(value, names));
        }
        out.set("metadata", meta);
    }
    return out;
}

// The display name is written for people reading the file; deserialize_library does not look at
// it. Entries of skill_defs must not be null, as each one is dereferenced.
eng::Dictionary SkillDefSerializer::serialize_library(const SkillLibrary& library) {
    eng::Array skills;
    for (const auto& def : library.skill_defs) skills.push_back(serialize_skill(*def));
    eng::Dictionary out;
    out.set("library_id", static_cast<int64_t>(library.library_index));
    out.set("display_name", library.display_name);
    out.set("skills", skills);
    return out;
}

std::string SkillDefSerializer::library_to_text(const SkillLibrary& library) {
    // Text files end with a newline; the writer gives tab indentation and sorted keys.
    return eng::write_json(serialize_library(library)) + "\n";
}

bool SkillDefSerializer::save_library_to_json(const SkillLibrary& library) {
    const auto path = file_path(library.display_name);
    std::error_code ec;
    // The result is not examined: if the folder could not be made, the write below fails and is
    // logged there.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string text = library_to_text(library);
    if (!eng::write_file_atomic(path, text)) {
        SkillGlob::Log.error("SkillDefSerializer: Failed to write " + path.string());
        return false;
    }
    SkillGlob::Log.info("SkillDefSerializer: Saved " + library.display_name + " to " + path.string());
    return true;
}

void SkillDefSerializer::export_all_libraries() {
    const auto folder = eng::res_path(SkillsFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int count = 0;
    for (int index : SkillGlob::LibraryIndexes) {
        // An index without a library is passed over and not counted.
        if (const SkillLibrary* library = SkillGlob::get().get_skill_library_for(index)) {
            save_library_to_json(*library);
            ++count;
        }
    }
    SkillGlob::Log.info(
        eng::strf("SkillDefSerializer: Exported all %d libraries to %s", count, folder.string().c_str()));
}

}  // namespace quib
