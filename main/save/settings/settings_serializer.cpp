#include "main/save/settings/settings_serializer.h"

#include <charconv>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/save/save_file_format.h"
#include "main/save/save_glob.h"

namespace quib {

ENG_DEFINE_CLASS(SettingsSerializer, "SettingsSerializer") { c.base<SaveFileSerializer>(); }

namespace {

std::optional<eng::Dictionary> read_dictionary(const char* file_name) {
    auto value = SettingsSerializer::read_settings_value(SettingsSerializer::path_of(file_name));
    if (!value || value->get_type() != eng::Variant::DICTIONARY) return std::nullopt;
    return value->as_dictionary();
}

// Integers as the game converts them: numbers directly, texts by their leading decimal digits.
int64_t to_int(const eng::Variant& v, int64_t def) {
    if (v.is_num() || v.get_type() == eng::Variant::BOOL) return v.as_int(def);
    if (v.get_type() == eng::Variant::STRING || v.get_type() == eng::Variant::STRING_NAME) {
        std::string text = v.as_string();
        int64_t out = 0;
        const char* begin = text.data();
        while (begin < text.data() + text.size() && *begin == ' ') ++begin;
        if (begin < text.data() + text.size() && *begin == '+') ++begin;
        auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), out);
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
    return v ? to_int(*v, def) : def;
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
    if (!eng::file_exists(path)) return std::nullopt;
    auto bytes = eng::read_file_bytes(path);
    if (!bytes) return std::nullopt;
    eng::Variant value;
    std::string error;
    if (!save_format::decode_value_record(*bytes, value, error)) return std::nullopt;
    return value;
}

bool SettingsSerializer::save_audio_settings(double music_linear, double sfx_linear) {
    return write_settings_value(path_of(AUDIO_FILE_PATH),
                                eng::Dictionary{{"music", music_linear}, {"sfx", sfx_linear}});
}

SettingsSerializer::AudioSettings SettingsSerializer::load_audio_settings() {
    AudioSettings s;
    if (auto d = read_dictionary(AUDIO_FILE_PATH)) {
        s.music = get_real(*d, "music", DEFAULT_MUSIC_VOLUME);
        s.sfx = get_real(*d, "sfx", DEFAULT_SFX_VOLUME);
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
        s.screen_mode = get_int(*d, "screen_mode", DEFAULT_SCREEN_MODE);
        s.anti_aliasing = get_int(*d, "anti_aliasing", DEFAULT_ANTI_ALIASING);
    }
    return s;
}

void SettingsSerializer::apply_screen_mode(int64_t mode) {
    if (mode != FULLSCREEN && mode != BORDERLESS && mode != WINDOWED) return;
    settings_apply::screen_mode(mode);
}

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

bool SettingsSerializer::save_ui_settings(bool show_initiative_queue, bool show_unit_plates) {
    return write_settings_value(path_of(UI_FILE_PATH),
                                eng::Dictionary{{"show_initiative_queue", show_initiative_queue},
                                                {"show_unit_plates", show_unit_plates}});
}

SettingsSerializer::UiSettings SettingsSerializer::load_ui_settings() {
    UiSettings s;
    if (auto d = read_dictionary(UI_FILE_PATH)) {
        s.show_initiative_queue = get_bool(*d, "show_initiative_queue", DEFAULT_SHOW_INITIATIVE_QUEUE);
        s.show_unit_plates = get_bool(*d, "show_unit_plates", DEFAULT_SHOW_UNIT_PLATES);
    }
    return s;
}

bool SettingsSerializer::save_theme(int64_t preset_id, const eng::Dictionary& custom_overrides) {
    eng::Dictionary custom;
    for (const eng::KeyValue& kv : custom_overrides) custom.set(to_int(kv.key, 0), kv.value);
    return write_settings_value(path_of(THEME_FILE_PATH),
                                eng::Dictionary{{"preset", preset_id}, {"custom", custom}});
}

SettingsSerializer::ThemeSettings SettingsSerializer::load_theme() {
    ThemeSettings s;
    if (auto d = read_dictionary(THEME_FILE_PATH)) {
        s.preset = get_int(*d, "preset", DEFAULT_THEME_PRESET);
        const eng::Variant* custom = d->find("custom");
        if (custom && custom->get_type() == eng::Variant::DICTIONARY) {
            for (const eng::KeyValue& kv : custom->as_dictionary()) {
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

std::optional<SettingsSerializer::KeyBindings> SettingsSerializer::load_keybindings() {
    auto d = read_dictionary(FILE_PATH);
    if (!d) return std::nullopt;
    KeyBindings bindings;
    for (const eng::KeyValue& kv : *d) {
        if (kv.key.get_type() != eng::Variant::STRING && kv.key.get_type() != eng::Variant::STRING_NAME)
            continue;
        if (!kv.value.is_num()) continue;
        bindings.emplace_back(kv.key.as_string(), kv.value.as_int());
    }
    return bindings;
}

void SettingsSerializer::load_and_apply_keybindings() {
    if (auto bindings = load_keybindings()) settings_apply::keybindings(*bindings);
}

}  // namespace quib
