/*
 * Stores theme items in one table per kind, keyed by type and then by name, and announces changes
 * to them. Setters write through put and finish in emit_changed, which holds the signal back while
 * a bulk update is open. For saving and loading, a whole table is turned into a dictionary with
 * "Type/name" keys and back; the reading side fills a fresh table first, so a bad entry leaves the
 * theme as it was.
 */
#include "engine/ui/theme.h"

namespace eng {

namespace {

// "Button/font_color" -> "Button", "font_color".
bool split_item_key(const Variant& key, std::string& type, std::string& name) {
    if (key.get_type() != Variant::STRING && key.get_type() != Variant::STRING_NAME) return false;
    const std::string text = key.get_type() == Variant::STRING ? key.as_string() : key.as_string_name().str();
    const size_t slash = text.find('/');
    // Needs exactly one slash with text on both sides: "Button/", "/font_color" and "A/b/c" are
    // all refused.
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size() ||
        text.find('/', slash + 1) != std::string::npos)
        return false;
    type = text.substr(0, slash);
    name = text.substr(slash + 1);
    return true;
}

bool item_from(const Variant& v, Color& out) {
    if (auto c = v.get_if<Color>()) return out = *c, true;
    return false;
}
bool item_from(const Variant& v, double& out) {
    if (auto d = v.get_if<double>()) return out = *d, true;
    // Whole numbers are taken as well, so a constant given as 4 reads as 4.0.
    if (auto i = v.get_if<int64_t>()) return out = double(*i), true;
    return false;
}
// Used for font sizes, hence the range of 1 to 4096. The check is made on the 64-bit value, before
// narrowing could change it.
bool item_from(const Variant& v, int& out) {
    auto i = v.get_if<int64_t>();
    if (!i || *i < 1 || *i > 4096) return false;
    out = int(*i);
    return true;
}
template <class R>
bool item_from(const Variant& v, std::shared_ptr<R>& out) {
    if (v.get_type() != Variant::RECORD) return false;
    // The cast gives null for a record of another class and for a null record, so both are
    // refused.
    out = std::dynamic_pointer_cast<R>(v.as_record());
    return out != nullptr;
}

Variant item_to(const Color& c) { return c; }
Variant item_to(double d) { return d; }
Variant item_to(int i) { return Variant(int64_t(i)); }
template <class R>
Variant item_to(const std::shared_ptr<R>& r) {
    return Variant(std::static_pointer_cast<Record>(r));
}

// Loads all or nothing: out is replaced only after each entry has passed. An empty dictionary is
// valid and clears the table.
template <class Table>
bool read_items(const Dictionary& items, Table& out) {
    Table fresh;
    for (const KeyValue& kv : items) {
        std::string type, name;
        typename Table::mapped_type::mapped_type value{};
        if (!split_item_key(kv.key, type, name) || !item_from(kv.value, value)) return false;
        fresh[type][name] = std::move(value);
    }
    out = std::move(fresh);
    return true;
}

// Follows the maps' order, by type and then by name, so equal tables are written in the same
// order.
template <class Table>
Dictionary write_items(const Table& table, Variant::Type value_type) {
    Dictionary out = Dictionary::typed(Variant::STRING, value_type);
    for (const auto& [type, items] : table)
        for (const auto& [name, value] : items) out.set(type + "/" + name, item_to(value));
    return out;
}

}  // namespace

// The tables compare with std::less<>, so a string_view is looked up without building a
// std::string. The pointer leads into the table; copy the value before the entry can be
// overwritten or the table replaced.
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

// Inside a bulk update this only notes that something changed. The new values are already stored
// and can be read at once.
void Theme::emit_changed() {
    if (bulk_ > 0) {
        pending_ = true;
        return;
    }
    changed.emit();
}

// Updates nest: with two begins, the first end emits nothing and the second emits once if anything
// changed. An end without a begin leaves the count at 0.
void Theme::end_bulk_update() {
    if (bulk_ > 0) --bulk_;
    if (bulk_ == 0 && pending_) {
        // Cleared before emitting, so a listener that opens and closes a bulk update of its own
        // doesn't set off another signal from the old flag.
        pending_ = false;
        changed.emit();
    }
}

void Theme::set_color(std::string_view name, std::string_view type, Color c) {
    // Setting the same colour again is silent. The other setters don't compare and announce each
    // call.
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
    // An empty optional means the item isn't there, which keeps it apart from a stored 0.
    if (auto* v = find_in(constants_, name, type)) return *v;
    return std::nullopt;
}
void Theme::set_font(std::string_view name, std::string_view type, FontRef font) {
    put(fonts_, name, type, std::move(font));
    emit_changed();
}
FontRef Theme::find_font(std::string_view name, std::string_view type) const {
    // Null can mean that no entry exists or that a null font was stored. Icons and style boxes
    // read the same way.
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
    // A variation has one base; setting it again replaces the earlier one.
    variations_[std::string(variation)] = std::string(base);
    emit_changed();
}
std::string Theme::get_type_variation_base(std::string_view variation) const {
    auto it = variations_.find(variation);
    // A type that isn't a variation gives an empty string.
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

Dictionary Theme::get_items(ItemKind kind) const {
    switch (kind) {
        case ItemKind::COLOR: return write_items(colors_, Variant::COLOR);
        case ItemKind::CONSTANT: return write_items(constants_, Variant::FLOAT);
        case ItemKind::FONT: return write_items(fonts_, Variant::RECORD);
        case ItemKind::FONT_SIZE: return write_items(font_sizes_, Variant::INT);
        case ItemKind::ICON: return write_items(icons_, Variant::RECORD);
        case ItemKind::STYLEBOX: return write_items(styleboxes_, Variant::RECORD);
    }
    return {};
}

// A successful load counts as one change, however many items it holds. A refused one leaves the
// table alone and emits nothing.
bool Theme::set_items(ItemKind kind, const Dictionary& items) {
    bool ok = false;
    switch (kind) {
        case ItemKind::COLOR: ok = read_items(items, colors_); break;
        case ItemKind::CONSTANT: ok = read_items(items, constants_); break;
        case ItemKind::FONT: ok = read_items(items, fonts_); break;
        case ItemKind::FONT_SIZE: ok = read_items(items, font_sizes_); break;
        case ItemKind::ICON: ok = read_items(items, icons_); break;
        case ItemKind::STYLEBOX: ok = read_items(items, styleboxes_); break;
    }
    if (ok) emit_changed();
    return ok;
}

Dictionary Theme::get_type_variations() const {
    Dictionary out = Dictionary::typed(Variant::STRING, Variant::STRING);
    for (const auto& [variation, base] : variations_) out.set(variation, base);
    return out;
}

bool Theme::set_type_variations(const Dictionary& variations) {
    std::map<std::string, std::string, std::less<>> fresh;
    for (const KeyValue& kv : variations) {
        // Stricter than item keys: both sides must be plain strings, and a StringName is refused.
        // As in read_items, the old map stays until all pairs have passed.
        if (kv.key.get_type() != Variant::STRING || kv.value.get_type() != Variant::STRING) return false;
        if (kv.key.as_string().empty() || kv.value.as_string().empty()) return false;
        fresh[kv.key.as_string()] = kv.value.as_string();
    }
    variations_ = std::move(fresh);
    emit_changed();
    return true;
}

}  // namespace eng
