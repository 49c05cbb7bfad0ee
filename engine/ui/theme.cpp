#include "engine/ui/theme.h"

namespace eng {

template <class T>
const T* Theme::find_in(const Table<T>& table, std::string_view name, std::string_view type) {
    auto t = table.find(type);
    if (t == table.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : &it->second;
}

template <class T>
void Theme::put(Table<T>& table, std::string_view name, std::string_view type, T value) {
    auto t = table.find(type);
    if (t == table.end()) t = table.emplace(std::string(type), std::map<std::string, T, std::less<>>{}).first;
    auto it = t->second.find(name);
    if (it == t->second.end())
        t->second.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

void Theme::emit_changed() {
    if (bulk_ > 0) {
        pending_ = true;
        return;
    }
    changed.emit();
}

void Theme::end_bulk_update() {
    if (bulk_ > 0) --bulk_;
    if (bulk_ == 0 && pending_) {
        pending_ = false;
        changed.emit();
    }
}

void Theme::set_color(std::string_view name, std::string_view type, Color c) {
    if (auto* old = find_in(colors_, name, type); old && *old == c) return;
    put(colors_, name, type, c);
    emit_changed();
}
std::optional<Color> Theme::find_color(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(colors_, name, type)) return *v;
    return std::nullopt;
}
void Theme::set_constant(std::string_view name, std::string_view type, double v) {
    put(constants_, name, type, v);
    emit_changed();
}
std::optional<double> Theme::find_constant(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(constants_, name, type)) return *v;
    return std::nullopt;
}
void Theme::set_font(std::string_view name, std::string_view type, FontRef font) {
    put(fonts_, name, type, std::move(font));
    emit_changed();
}
FontRef Theme::find_font(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(fonts_, name, type)) return *v;
    return nullptr;
}
void Theme::set_font_size(std::string_view name, std::string_view type, int size) {
    put(font_sizes_, name, type, size);
    emit_changed();
}
std::optional<int> Theme::find_font_size(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(font_sizes_, name, type)) return *v;
    return std::nullopt;
}
void Theme::set_icon(std::string_view name, std::string_view type, TextureRef icon) {
    put(icons_, name, type, std::move(icon));
    emit_changed();
}
TextureRef Theme::find_icon(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(icons_, name, type)) return *v;
    return nullptr;
}
void Theme::set_stylebox(std::string_view name, std::string_view type, StyleBoxRef box) {
    put(styleboxes_, name, type, std::move(box));
    emit_changed();
}
StyleBoxRef Theme::find_stylebox(std::string_view name, std::string_view type) const {
    if (auto* v = find_in(styleboxes_, name, type)) return *v;
    return nullptr;
}

std::vector<std::string> Theme::get_color_names(std::string_view type) const {
    std::vector<std::string> out;
    auto t = colors_.find(type);
    if (t != colors_.end())
        for (auto& [name, c] : t->second) out.push_back(name);
    return out;
}

void Theme::set_type_variation(std::string_view variation, std::string_view base) {
    variations_[std::string(variation)] = std::string(base);
    emit_changed();
}
std::string Theme::get_type_variation_base(std::string_view variation) const {
    auto it = variations_.find(variation);
    return it == variations_.end() ? std::string() : it->second;
}

void Theme::set_default_font(FontRef font) {
    default_font_ = std::move(font);
    emit_changed();
}
void Theme::set_default_font_size(int size) {
    default_font_size_ = size;
    emit_changed();
}

}  // namespace eng
