/*
 * Keeps the game's settings in the user data folder, outside the save slots, with one file per
 * group and one encoded dictionary in each. Saving goes through write_settings_value; loading goes
 * through read_settings_value and read_dictionary, and then the small getters convert each key on
 * its own. One bad entry therefore costs only that entry, while an unusable file gives the whole
 * group its defaults. The load_and_apply functions pass the results on to settings_apply;
 * interface settings are only returned to the caller.
 */
#include "main/save/settings/settings_serializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/keys.h"
#include "main/save/save_file_format.h"
#include "main/save/save_glob.h"

namespace quib {

ENG_DEFINE_CLASS(SettingsSerializer, "SettingsSerializer") { c.base<SaveFileSerializer>(); }

// These field names are also the keys in the interface settings file, since saving and loading
// both walk this table. A new toggle needs only a line here; a renamed one no longer finds its
// stored value and starts from its default.
ENG_DEFINE_CLASS(SettingsSerializer::UiSettings, "UiSettings") {
    using S = SettingsSerializer::UiSettings;
    c.field("show_initiative_queue", &S::show_initiative_queue)
        .field("show_unit_plates", &S::show_unit_plates);
}

namespace {

// Missing, unreadable, damaged and wrongly typed files all come back as nothing, so callers have
// one fallback path. Only the missing file goes unlogged.
std::optional<eng::Dictionary> read_dictionary(const char* file_name) {
    const std::filesystem::path path = SettingsSerializer::path_of(file_name);
    auto value = SettingsSerializer::read_settings_value(path);
    if (!value) return std::nullopt;
    if (value->get_type() != eng::Variant::DICTIONARY) {
        SaveGlob::Log.error(eng::strf("%s holds a %s, not a dictionary; using the defaults",
                                      path.string().c_str(), value->type_name()));
        return std::nullopt;
    }
    return value->as_dictionary();
}

// An integer value, or a real with no fraction; nothing for NaN, infinities and other kinds.
std::optional<int64_t> whole_number(const eng::Variant& v) {
    if (auto i = v.get_if<int64_t>()) return *i;
    if (v.get_type() == eng::Variant::BOOL) return v.as_int();
    if (!v.is_num()) return std::nullopt;
    const double d = v.as_float();
    // The size limit keeps the cast below within int64_t, where an out-of-range real would be
    // undefined behaviour. So 3.0 gives 3, while 3.5 and 1e300 give nothing.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(d);
}

// Integers as the game converts them: numbers directly, texts by their leading decimal digits.
int64_t to_int(const eng::Variant& v, int64_t def) {
    if (v.is_num() || v.get_type() == eng::Variant::BOOL) return v.as_int(def);
    if (v.get_type() == eng::Variant::STRING || v.get_type() == eng::Variant::STRING_NAME) {
        std::string text = v.as_string();
        int64_t out = 0;
        // std::from_chars accepts neither leading spaces nor a plus sign, so both are stepped over
        // by hand. It stops at the first character that does not fit: " +12abc" gives 12.
        const char* begin = text.data();
        while (begin < text.data() + text.size() && *begin == ' ') ++begin;
        if (begin < text.data() + text.size() && *begin == '+') ++begin;
        auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), out);
        // A text never falls back to `def`: one without leading digits, or with a number too large
        // for int64_t, gives 0.
        return ec == std::errc() ? out : 0;
    }
    return def;
}

bool is_text(const eng::Variant& v) {
    return v.get_type() == eng::Variant::STRING || v.get_type() == eng::Variant::STRING_NAME;
}

// A real from a text: its leading decimal number, 0 when it has none.
double text_to_real(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    if (begin < end && *begin == '+') ++begin;
    double out = 0.0;
    // std::from_chars also reads "inf" and "nan", so the result can be non-finite and a caller
    // that needs a finite number has to check. A number outside the range of double gives 0.
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() ? out : 0.0;
}

// A value of another kind is converted to the key's type; only kinds that have no conversion
// (containers, colours, vectors) give the default.
double get_real(const eng::Dictionary& d, const char* key, double def) {
    const eng::Variant* v = d.find(key);
    if (!v) return def;
    if (v->is_num() || v->get_type() == eng::Variant::BOOL) return v->as_float(def);
    if (is_text(*v)) return text_to_real(v->as_string());
    return def;
}
int64_t get_int(const eng::Dictionary& d, const char* key, int64_t def) {
    const eng::Variant* v = d.find(key);
    if (!v) return def;
    // Numbers go through whole_number rather than to_int so that a fraction is refused instead of
    // cut: a stored 1.5 gives `def`, not 1. Below this line to_int sees only texts and kinds
    // without a conversion.
    if (v->is_num() || v->get_type() == eng::Variant::BOOL) return whole_number(*v).value_or(def);
    return to_int(*v, def);
}

// A linear volume: finite, clamped to silence..full; NaN and infinities keep the default.
double get_volume(const eng::Dictionary& d, const char* key, double def, const char* file_name) {
    const double v = get_real(d, key, def);
    // This has to come before the clamp, which would turn infinity into full volume and cannot
    // catch NaN. Finite values are pulled in without a warning: 1.7 becomes 1.0 and -0.2 becomes
    // 0.0. A text with no number reads as 0.0, which is silence rather than the default.
    if (!std::isfinite(v)) {
        SaveGlob::Log.warning(eng::strf("%s: '%s' is not a finite volume; using %.2f", file_name, key, def));
        return def;
    }
    return std::clamp(v, 0.0, 1.0);
}

// One of `count` enumeration numbers starting at 0; any other number keeps the default.
int64_t get_enum(const eng::Dictionary& d, const char* key, int64_t def, int64_t count,
                 const char* file_name) {
    // A missing key or a fractional number already comes back as `def`, which passes the range
    // check silently as long as `def` itself is in range. A text without digits comes back as 0
    // and so selects the first enumerator.
    const int64_t v = get_int(d, key, def);
    if (v >= 0 && v < count) return v;
    SaveGlob::Log.warning(eng::strf("%s: '%s' %lld is out of range; using %lld", file_name, key,
                                    static_cast<long long>(v), static_cast<long long>(def)));
    return def;
}
bool get_bool(const eng::Dictionary& d, const char* key, bool def) {
    const eng::Variant* v = d.find(key);
    if (!v) return def;
    if (v->is_num() || v->get_type() == eng::Variant::BOOL) return v->as_bool(def);
    // A text is true unless it is empty or spells false.
    if (is_text(*v)) {
        const std::string text = v->as_string();
        return !text.empty() && text != "false" && text != "False" && text != "0";
    }
    return def;
}

}  // namespace

std::filesystem::path SettingsSerializer::path_of(const char* file_name) {
    return eng::user_data_dir() / file_name;
}

bool SettingsSerializer::write_settings_value(const std::filesystem::path& path, const eng::Variant& value) {
    std::vector<uint8_t> bytes;
    std::string error;
    // The value is encoded fully in memory first, so one that cannot be encoded leaves the
    // existing file untouched.
    if (!save_format::encode_value_record(value, bytes, error)) {
        SaveGlob::Log.error(eng::strf("cannot encode %s: %s", path.string().c_str(), error.c_str()));
        return false;
    }
    if (!eng::write_file_atomic(path, bytes)) {
        SaveGlob::Log.error(eng::strf("failed to write %s", path.string().c_str()));
        return false;
    }
    return true;
}

std::optional<eng::Variant> SettingsSerializer::read_settings_value(const std::filesystem::path& path) {
    // No file is the normal state before a setting is first saved, so it is not logged as an
    // error.
    if (!eng::file_exists(path)) return std::nullopt;
    auto bytes = eng::read_file_bytes(path, MaxFileBytes);
    if (!bytes) {
        SaveGlob::Log.error(eng::strf("cannot read %s; using the defaults", path.string().c_str()));
        return std::nullopt;
    }
    eng::Variant value;
    std::string error;
    if (!save_format::decode_value_record(*bytes, value, error)) {
        SaveGlob::Log.error(
            eng::strf("%s is damaged (%s); using the defaults", path.string().c_str(), error.c_str()));
        return std::nullopt;
    }
    return value;
}

// The values are stored as given; the limits are applied on loading. The two keys have to match
// those in load_audio_settings.
bool SettingsSerializer::save_audio_settings(double music_linear, double sfx_linear) {
    return write_settings_value(path_of(AUDIO_FILE_PATH),
                                eng::Dictionary{{"music", music_linear}, {"sfx", sfx_linear}});
}

SettingsSerializer::AudioSettings SettingsSerializer::load_audio_settings() {
    // Without a usable file the struct's own initial values are returned, while a single missing
    // key takes the DEFAULT constant, so the two sets of defaults have to agree.
    AudioSettings s;
    if (auto d = read_dictionary(AUDIO_FILE_PATH)) {
        s.music = get_volume(*d, "music", DEFAULT_MUSIC_VOLUME, AUDIO_FILE_PATH);
        s.sfx = get_volume(*d, "sfx", DEFAULT_SFX_VOLUME, AUDIO_FILE_PATH);
    }
    return s;
}

void SettingsSerializer::load_and_apply_audio_settings() {
    AudioSettings s = load_audio_settings();
    settings_apply::audio(s.music, s.sfx);
}

bool SettingsSerializer::save_display_settings(int64_t screen_mode, int64_t anti_aliasing) {
    return write_settings_value(
        path_of(DISPLAY_FILE_PATH),
        eng::Dictionary{{"screen_mode", screen_mode}, {"anti_aliasing", anti_aliasing}});
}

SettingsSerializer::DisplaySettings SettingsSerializer::load_display_settings() {
    DisplaySettings s;
    if (auto d = read_dictionary(DISPLAY_FILE_PATH)) {
        // WINDOWED + 1 is the number of modes only while WINDOWED is the last one, counted from 0.
        // A mode added after it would be rejected until this bound moves, and the same holds for
        // MSAA_8X below.
        s.screen_mode = get_enum(*d, "screen_mode", DEFAULT_SCREEN_MODE, WINDOWED + 1, DISPLAY_FILE_PATH);
        s.anti_aliasing =
            get_enum(*d, "anti_aliasing", DEFAULT_ANTI_ALIASING, MSAA_8X + 1, DISPLAY_FILE_PATH);
    }
    return s;
}

void SettingsSerializer::apply_screen_mode(int64_t mode) {
    // Callers can pass a mode that did not come through load_display_settings. An unknown one
    // leaves the window as it is, because settings_apply::screen_mode casts without checking.
    if (mode != FULLSCREEN && mode != BORDERLESS && mode != WINDOWED) return;
    settings_apply::screen_mode(mode);
}

// Turns the stored setting number into the sample count that settings_apply::anti_aliasing
// expects; an unknown number gives 0, which means off there.
int SettingsSerializer::msaa_samples(int64_t anti_aliasing) {
    switch (anti_aliasing) {
        case MSAA_2X: return 2;
        case MSAA_4X: return 4;
        case MSAA_8X: return 8;
        default: return 0;
    }
}

void SettingsSerializer::load_and_apply_display_settings() {
    DisplaySettings s = load_display_settings();
    apply_screen_mode(s.screen_mode);
    settings_apply::anti_aliasing(msaa_samples(s.anti_aliasing));
}

bool SettingsSerializer::save_ui_settings(const UiSettings& settings) {
    return write_settings_value(path_of(UI_FILE_PATH), UiSettings::static_class_info().get_all(&settings));
}

SettingsSerializer::UiSettings SettingsSerializer::load_ui_settings() {
    UiSettings s;
    auto d = read_dictionary(UI_FILE_PATH);
    if (!d) return s;
    // Every interface field is a toggle, read as leniently as the other settings' flags; a missing one
    // keeps the value a fresh UiSettings holds.
    for (const eng::FieldInfo& field : UiSettings::static_class_info().fields()) {
        // The set below stores a bool whatever the field's type, so a field of another kind needs
        // its own reader before it joins UiSettings.
        ENG_DEV_CHECK(field.type.type == eng::Variant::BOOL, "load_ui_settings: every field is a toggle");
        field.set(&s, get_bool(*d, field.name.c_str(), field.get(&s).as_bool()));
    }
    return s;
}

bool SettingsSerializer::save_theme(int64_t preset_id, const eng::Dictionary& custom_overrides) {
    eng::Dictionary custom;
    // Slot keys are brought to integers, so "3" and 3 name the same slot and the later entry wins.
    // A text key without digits lands on slot 0. Loading converts keys the same way.
    for (const eng::KeyValue& kv : custom_overrides) custom.set(to_int(kv.key, 0), kv.value);
    return write_settings_value(path_of(THEME_FILE_PATH),
                                eng::Dictionary{{"preset", preset_id}, {"custom", custom}});
}

SettingsSerializer::ThemeSettings SettingsSerializer::load_theme() {
    ThemeSettings s;
    // Presets and palette slots are checked where the theme is applied.
    if (auto d = read_dictionary(THEME_FILE_PATH)) {
        s.preset = get_int(*d, "preset", DEFAULT_THEME_PRESET);
        const eng::Variant* custom = d->find("custom");
        if (custom && custom->get_type() == eng::Variant::DICTIONARY) {
            for (const eng::KeyValue& kv : custom->as_dictionary()) {
                // An override that is not a colour is dropped alone; the others still load.
                if (auto colour = kv.value.get_if<eng::Color>()) s.custom[to_int(kv.key, 0)] = *colour;
            }
        }
    }
    return s;
}

void SettingsSerializer::load_and_apply_theme() {
    ThemeSettings s = load_theme();
    settings_apply::theme(s.preset, s.custom);
}

bool SettingsSerializer::save_keybindings(const eng::Dictionary& bindings) {
    return write_settings_value(path_of(FILE_PATH), bindings);
}

// Nothing means there was no usable file, whereas an empty list means the file was read but held
// no usable binding. Neither changes a key when applied.
std::optional<SettingsSerializer::KeyBindings> SettingsSerializer::load_keybindings() {
    auto d = read_dictionary(FILE_PATH);
    if (!d) return std::nullopt;
    KeyBindings bindings;
    size_t refused = 0;
    for (const eng::KeyValue& kv : *d) {
        if (kv.key.get_type() != eng::Variant::STRING && kv.key.get_type() != eng::Variant::STRING_NAME)
            continue;
        // Entries with a non-text action or a non-numeric code are skipped without being counted;
        // the warning covers only numbers that are not key codes.
        if (!kv.value.is_num()) continue;
        std::optional<int64_t> code = whole_number(kv.value);
        // The order matters: the code must exist before it is read, and must fit a positive 32-bit
        // integer before it is cast to eng::Key. A code for which key_name has no name is refused
        // too, as is a fractional one such as 65.5.
        if (!code || *code <= 0 || *code > INT32_MAX || eng::key_name(static_cast<eng::Key>(*code)).empty()) {
            ++refused;
            continue;
        }
        bindings.emplace_back(kv.key.as_string(), *code);
    }
    if (refused > 0)
        SaveGlob::Log.warning(eng::strf(
            "%s: %zu binding(s) hold no valid key code; those actions keep their keys", FILE_PATH, refused));
    return bindings;
}

void SettingsSerializer::load_and_apply_keybindings() {
    if (auto bindings = load_keybindings()) settings_apply::keybindings(*bindings);
}

}  // namespace quib
