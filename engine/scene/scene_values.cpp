/*
 * Converts property values between Variant and the JSON kinds a scene file can hold. Where the
 * expected type is known, a value is stored bare, such as [1, 2] for a Vector2; in an untyped
 * place it is wrapped in a one-key object that names its kind. Reading starts at read_typed, which
 * hands untyped places to read_untyped, and the two call each other down through lists and
 * dictionaries. Writing mirrors this with write_plain and write_tagged. Resources and nodes go
 * through the callbacks of the reader and writer, and a node reference is read only as a path,
 * flagged by node_path, for the caller to resolve.
 */
#include "engine/scene/scene_values.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace eng {

namespace {

// An integer is accepted where a real is wanted, so 3 reads as 3.0; a boolean or a text is not.
bool number(const Variant& v, double& out) {
    if (auto p = v.get_if<double>()) return out = *p, true;
    if (auto p = v.get_if<int64_t>()) return out = static_cast<double>(*p), true;
    return false;
}

// `out` must have room for `max` values. On failure some of them may already be overwritten, while
// `count` is left alone.
bool numbers(const Variant& v, size_t min, size_t max, double* out, size_t& count) {
    if (v.get_type() != Variant::ARRAY) return false;
    Array a = v.as_array();
    if (a.size() < min || a.size() > max) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!number(a[i], out[i])) return false;
    count = a.size();
    return true;
}

// Returns -1 for anything but a hex digit; callers must test for it before doing arithmetic with
// the result.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#" with six or eight hex digits, or a list of three or four numbers. "#ff8000" gives the
// parts 255, 128 and 0, with alpha left at 255. List values are used as they are, with no range
// check.
bool read_color(const Variant& v, Color& out) {
    if (auto s = v.get_if<std::string>()) {
        if (s->size() != 7 && s->size() != 9) return false;
        if ((*s)[0] != '#') return false;
        int parts[4] = {255, 255, 255, 255};
        // The length check above leaves six or eight digits, so this loop runs three or four times
        // and never writes past `parts`.
        for (size_t i = 0; i < (s->size() - 1) / 2; ++i) {
            int hi = hex_digit((*s)[1 + i * 2]), lo = hex_digit((*s)[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i] = hi * 16 + lo;
        }
        out = Color::from_rgba8(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    double c[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (!numbers(v, 3, 4, c, n)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// Names the expected kind for error messages; a record is called a resource because that is the
// one sort of record a file can refer to.
const char* kind_text(const ContainerType& type) {
    return type.type == Variant::RECORD ? "a resource" : variant_type_name(type.type);
}

const char* json_kind(const Variant& v) {
    switch (v.get_type()) {
        case Variant::NIL: return "null";
        case Variant::BOOL: return "a boolean";
        case Variant::INT: return "an integer";
        case Variant::FLOAT: return "a real";
        case Variant::STRING: return "a text";
        case Variant::ARRAY: return "a list";
        case Variant::DICTIONARY: return "an object";
        default: return v.type_name();
    }
}

// A tagged object: one key naming a kind the file format lacks.
bool tagged(const Variant& v, std::string& tag, Variant& payload) {
    if (v.get_type() != Variant::DICTIONARY) return false;
    Dictionary d = v.as_dictionary();
    if (d.size() != 1) return false;
    const KeyValue& kv = *d.begin();
    // An object with one of these as its only key is taken for a tag in untyped places. A new tag
    // must be added here, in the table of read_untyped and in write_tagged together, or values
    // will not read back as they were written. The payload is not checked here; that is left to
    // read_typed.
    static const char* tags[] = {"Vector2",         "Vector2i",           "Rect2",      "Color", "StringName",
                                 "PackedByteArray", "PackedVector2Array", "Dictionary", "res",   "node"};
    std::string key = kv.key.as_string();
    for (const char* t : tags) {
        if (key == t) {
            tag = key;
            payload = kv.value;
            return true;
        }
    }
    return false;
}

// Declared ahead because read_untyped and read_typed call each other.
bool read_typed(const Variant& json, Variant::Type kind, const ContainerType& element,
                const SceneValueReader& reader, SceneValue& out, std::string& error);

// Picks the kind from the JSON itself. {"Vector2": [1, 2]} is read as a Vector2 from its payload,
// while an object that is no tag stays a dictionary.
bool read_untyped(const Variant& json, const SceneValueReader& reader, SceneValue& out, std::string& error) {
    std::string tag;
    Variant payload;
    if (tagged(json, tag, payload)) {
        static const std::pair<const char*, Variant::Type> kinds[] = {
            {"Vector2", Variant::VECTOR2},
            {"Vector2i", Variant::VECTOR2I},
            {"Rect2", Variant::RECT2},
            {"Color", Variant::COLOR},
            {"StringName", Variant::STRING_NAME},
            {"PackedByteArray", Variant::PACKED_BYTE_ARRAY},
            {"PackedVector2Array", Variant::PACKED_VECTOR2_ARRAY},
            {"Dictionary", Variant::DICTIONARY}};
        for (auto& [name, kind] : kinds)
            if (tag == name) return read_typed(payload, kind, {}, reader, out, error);
        // The cases for resources and nodes unwrap the tag themselves, so they get the whole
        // object and not the payload. After this line "node" is the only tag left.
        if (tag == "res") return read_typed(json, Variant::RECORD, {}, reader, out, error);
        return read_typed(json, Variant::OBJECT, {}, reader, out, error);
    }
    switch (json.get_type()) {
        case Variant::ARRAY: return read_typed(json, Variant::ARRAY, {}, reader, out, error);
        case Variant::DICTIONARY: return read_typed(json, Variant::DICTIONARY, {}, reader, out, error);
        default: out.value = json; return true;
    }
}

// `node_path` (when given) takes an element that names a node; without it such an element is refused.
bool read_element(const Variant& json, const ContainerType& type, const SceneValueReader& reader,
                  Variant& out, std::string& error, bool* node_path = nullptr) {
    SceneValue v;
    // The empty element type means that whatever sits inside a nested list or dictionary is read
    // as untyped, even when the outer element type is known.
    bool ok = type.is_typed() ? read_typed(json, type.type, {}, reader, v, error)
                              : read_untyped(json, reader, v, error);
    if (!ok) return false;
    if (v.node_path && !node_path) {
        error = "node references are not allowed inside dictionaries";
        return false;
    }
    if (node_path) *node_path = v.node_path;
    out = v.value;
    return true;
}

// Reads `json` strictly as `kind`, where NIL stands for any kind; `element` matters only to lists
// and dictionaries. On failure it returns false and `out` is not to be used.
bool read_typed(const Variant& json, Variant::Type kind, const ContainerType& element,
                const SceneValueReader& reader, SceneValue& out, std::string& error) {
    out.node_path = false;
    double n[4] = {0, 0, 0, 0};
    size_t count = 0;
    auto wrong = [&] {
        // The message has no subject, so that the caller can put the name of the property or place
        // in front of it.
        error = strf("expects %s, not %s", kind_text({kind, {}}), json_kind(json));
        return false;
    };
    switch (kind) {
        case Variant::NIL: return read_untyped(json, reader, out, error);
        case Variant::BOOL:
            if (json.get_type() != Variant::BOOL) return wrong();
            out.value = json;
            return true;
        case Variant::INT:
            // No conversion from a real takes place here, although the FLOAT case does accept an
            // integer.
            if (json.get_type() != Variant::INT) return wrong();
            out.value = json;
            return true;
        case Variant::FLOAT:
            if (!number(json, n[0])) return wrong();
            out.value = n[0];
            return true;
        case Variant::STRING:
            if (json.get_type() != Variant::STRING) return wrong();
            out.value = json;
            return true;
        case Variant::STRING_NAME:
            if (json.get_type() != Variant::STRING) return wrong();
            out.value = StringName(json.as_string());
            return true;
        case Variant::VECTOR2:
            if (!numbers(json, 2, 2, n, count)) return wrong();
            out.value = Vector2(n[0], n[1]);
            return true;
        case Variant::VECTOR2I: {
            Array a = json.as_array();
            // The kind and the size are tested before the elements, so a[0] and a[1] are reached
            // only in a list of two. Reals are refused, since the parts are integers.
            if (json.get_type() != Variant::ARRAY || a.size() != 2 || a[0].get_type() != Variant::INT ||
                a[1].get_type() != Variant::INT)
                return wrong();
            out.value = Vector2i(a[0].as_int(), a[1].as_int());
            return true;
        }
        case Variant::RECT2:
            if (!numbers(json, 4, 4, n, count)) return wrong();
            out.value = Rect2(n[0], n[1], n[2], n[3]);
            return true;
        case Variant::COLOR: {
            Color c;
            if (!read_color(json, c)) return wrong();
            out.value = c;
            return true;
        }
        case Variant::PACKED_BYTE_ARRAY: {
            if (json.get_type() != Variant::ARRAY) return wrong();
            PackedByteArray bytes;
            for (const Variant& b : json.as_array()) {
                // One bad element refuses the whole list: 255 is accepted, 256 and -1 are not.
                if (b.get_type() != Variant::INT || b.as_int() < 0 || b.as_int() > 255) return wrong();
                bytes.push_back(static_cast<uint8_t>(b.as_int()));
            }
            out.value = std::move(bytes);
            return true;
        }
        case Variant::PACKED_VECTOR2_ARRAY: {
            if (json.get_type() != Variant::ARRAY) return wrong();
            PackedVector2Array points;
            points.reserve(json.as_array().size());
            for (const Variant& p : json.as_array()) {
                if (!numbers(p, 2, 2, n, count)) return wrong();
                points.push_back({n[0], n[1]});
            }
            out.value = std::move(points);
            return true;
        }
        case Variant::ARRAY: {
            if (json.get_type() != Variant::ARRAY) return wrong();
            // The result carries the declared element type, so a typed field gets a list of the
            // same type.
            Array a = element.is_typed() ? Array(element) : Array();
            // A list of node references is resolved once the scene is built, like a single one.
            Array node_paths;
            for (const Variant& e : json.as_array()) {
                Variant v;
                bool names_node = false;
                // Passing names_node is what permits node references here; the dictionary case
                // leaves it out and so refuses them.
                if (!read_element(e, element, reader, v, error, &names_node)) return false;
                if (names_node) {
                    // A flagged value that is not a text comes from an inner list of node
                    // references. In [[{"node": "A"}]] the inner list reads as a flagged list
                    // holding "A", and it is refused at this level.
                    if (v.get_type() != Variant::STRING) {
                        error = "node references are allowed only directly in a list";
                        return false;
                    }
                    node_paths.push_back(v);
                    // A path is a text standing in for a node, so it skips the element type check
                    // below, which would test it as the wrong kind.
                    continue;
                }
                if (!element.accepts(v)) {
                    error = strf("a list of %s holds %s", kind_text(element), v.type_name());
                    return false;
                }
                a.push_back(v);
            }
            // One flag covers the whole list, so the caller could not tell paths from ordinary
            // texts if both were present.
            if (!node_paths.empty() && !a.empty()) {
                error = "a list mixes node references with other values";
                return false;
            }
            // An empty list has no paths, so it comes out as an ordinary list with its element
            // type kept.
            out.node_path = !node_paths.empty();
            out.value = out.node_path ? Variant(node_paths) : Variant(a);
            return true;
        }
        case Variant::DICTIONARY: {
            if (json.get_type() != Variant::DICTIONARY) return wrong();
            Dictionary d;
            for (const KeyValue& kv : json.as_dictionary()) {
                Variant v;
                // A list of node references inside a dictionary is refused as well, because the
                // inner list passes its flag up to read_element.
                if (!read_element(kv.value, element, reader, v, error)) return false;
                d.set(kv.key, v);
            }
            out.value = d;
            return true;
        }
        case Variant::OBJECT: {
            // Null is a valid value here and means no node, with the flag left off so that nothing
            // is looked up.
            if (json.is_nil()) {
                out.value = Variant();
                return true;
            }
            std::string tag;
            Variant payload;
            if (!tagged(json, tag, payload) || tag != "node" || payload.get_type() != Variant::STRING) {
                error = strf("expects a node reference {\"node\": path}, not %s", json_kind(json));
                return false;
            }
            // Only the path is stored, since the node it names may not exist yet while values are
            // being read.
            out.value = payload;
            out.node_path = true;
            return true;
        }
        case Variant::RECORD: {
            if (json.is_nil()) {
                out.value = Variant();
                return true;
            }
            std::string tag;
            Variant payload;
            if (!tagged(json, tag, payload) || tag != "res" || payload.get_type() != Variant::STRING) {
                error = strf("expects a resource reference {\"res\": id}, not %s", json_kind(json));
                return false;
            }
            std::shared_ptr<Resource> res;
            // The reader's callback turns the id into the resource and reports its own error for
            // an id it cannot resolve.
            if (!reader.resource || !reader.resource(payload.as_string(), res, error)) return false;
            out.value = Variant(std::static_pointer_cast<Record>(res));
            return true;
        }
        default:
            error = strf("has a kind (%s) that files cannot hold", variant_type_name(kind));
            return false;
    }
}

Variant numbers_json(std::initializer_list<double> values) {
    Array a;
    for (double v : values) a.push_back(v);
    return a;
}

// Declared ahead because write_plain and write_element call each other for nested values.
Variant write_element(const Variant& value, const ContainerType& type, const SceneValueWriter& writer);

Variant tag_json(const char* tag, const Variant& payload) {
    Dictionary d;
    d.set(tag, payload);
    return d;
}

// Writes the bare value with no mark of its kind, so it can be read back only where the reader
// knows the type: a StringName becomes a plain text and a Vector2 a list of two numbers. `element`
// is used only for a list or dictionary that carries no type itself.
Variant write_plain(const Variant& value, const SceneValueWriter& writer, const ContainerType& element) {
    switch (value.get_type()) {
        case Variant::NIL:
        case Variant::BOOL:
        case Variant::INT:
        case Variant::FLOAT:
        case Variant::STRING: return value;
        case Variant::STRING_NAME: return value.as_string();
        case Variant::VECTOR2: {
            Vector2 v = value.as_vector2();
            return numbers_json({v.x, v.y});
        }
        case Variant::VECTOR2I: {
            Vector2i v = value.as_vector2i();
            // Built by hand because numbers_json would turn the parts into reals, which the reader
            // refuses for this kind.
            return Array{Variant(v.x), Variant(v.y)};
        }
        case Variant::RECT2: {
            Rect2 r = value.as_rect2();
            return numbers_json({r.position.x, r.position.y, r.size.x, r.size.y});
        }
        case Variant::COLOR: {
            Color c = value.as_color();
            // Numbers keep the full value of each channel, where the hex form that read_color also
            // takes has just 256 steps.
            return numbers_json({c.r, c.g, c.b, c.a});
        }
        case Variant::PACKED_BYTE_ARRAY: {
            Array a;
            // Widened so that each byte is stored as an integer, the one kind the reader accepts
            // in a byte list.
            for (uint8_t b : value.as_byte_array()) a.push_back(static_cast<int64_t>(b));
            return a;
        }
        case Variant::PACKED_VECTOR2_ARRAY: {
            Array a;
            for (Vector2 p : value.as_vector2_array()) a.push_back(numbers_json({p.x, p.y}));
            return a;
        }
        case Variant::ARRAY: {
            Array a;
            // The list's own element type wins over the one passed in, and it decides whether
            // elements are tagged. A list typed as Vector2 gives [[1, 2]], an untyped one
            // [{"Vector2": [1, 2]}]. The reader must be given the same element type to undo this.
            ContainerType et = value.as_array().is_typed() ? value.as_array().element_type() : element;
            for (const Variant& e : value.as_array()) a.push_back(write_element(e, et, writer));
            return a;
        }
        case Variant::DICTIONARY: {
            Dictionary d;
            Dictionary src = value.as_dictionary();
            ContainerType vt = src.is_typed() ? src.value_type() : element;
            for (const KeyValue& kv : src) {
                // JSON keys are texts, so an entry with any other key is dropped with a warning
                // and the rest are still written.
                if (kv.key.get_type() != Variant::STRING && kv.key.get_type() != Variant::STRING_NAME) {
                    log_warning(strf("[Scene] a dictionary key %s is not a text; it is left out of the file",
                                     kv.key.to_string().c_str()));
                    continue;
                }
                d.set(kv.key.as_string(), write_element(kv.value, vt, writer));
            }
            return d;
        }
        case Variant::OBJECT: return writer.node ? writer.node(value.as_object_id()) : Variant();
        case Variant::RECORD: {
            // A record that is not a resource gives a null pointer from the cast and is written as
            // null, as is a resource when the writer has no callback for it.
            auto res = std::dynamic_pointer_cast<Resource>(value.as_record());
            return res && writer.resource ? writer.resource(res) : Variant();
        }
        default: return Variant();
    }
}

// Untyped places need the kind written beside the value where JSON cannot tell it.
Variant write_tagged(const Variant& value, const SceneValueWriter& writer) {
    // The plain form is made first and then wrapped where needed. Lists and dictionaries have
    // already tagged their own contents by then.
    Variant plain = write_plain(value, writer, {});
    switch (value.get_type()) {
        case Variant::STRING_NAME: return tag_json("StringName", plain);
        case Variant::VECTOR2: return tag_json("Vector2", plain);
        case Variant::VECTOR2I: return tag_json("Vector2i", plain);
        case Variant::RECT2: return tag_json("Rect2", plain);
        case Variant::COLOR: return tag_json("Color", plain);
        case Variant::PACKED_BYTE_ARRAY: return tag_json("PackedByteArray", plain);
        case Variant::PACKED_VECTOR2_ARRAY: return tag_json("PackedVector2Array", plain);
        // The dictionary {"Color": 5} has one key that is also a tag, so it is written as
        // {"Dictionary": {"Color": 5}} and reads back with its key intact. With two keys it could
        // not be mistaken for a tag and stays bare.
        case Variant::DICTIONARY: {
            std::string tag;
            Variant payload;
            // A dictionary that would read back as a tag is wrapped.
            return tagged(plain, tag, payload) ? tag_json("Dictionary", plain) : plain;
        }
        default: return plain;
    }
}

Variant write_element(const Variant& value, const ContainerType& type, const SceneValueWriter& writer) {
    // The choice must match read_element, which expects bare values under a typed container and
    // tags under an untyped one.
    return type.is_typed() ? write_plain(value, writer, {}) : write_tagged(value, writer);
}

}  // namespace

// The element type is taken from the field's default value, so a field meant to hold a typed list
// needs a typed list as its default, even an empty one. Fields of other kinds get the empty type.
ContainerType field_element_type(const FieldInfo& field) {
    if (field.default_value.get_type() == Variant::ARRAY)
        return field.default_value.as_array().element_type();
    if (field.default_value.get_type() == Variant::DICTIONARY)
        return field.default_value.as_dictionary().value_type();
    return {};
}

// When this succeeds with out.node_path set, the value is a path or a list of paths, not yet the
// nodes, and the caller has to resolve it.
bool read_scene_value(const Variant& json, const ContainerType& type, const ContainerType& element,
                      const SceneValueReader& reader, SceneValue& out, std::string& error) {
    return read_typed(json, type.type, element, reader, out, error);
}

// `type` must be the declared type that the value will later be read with, because it decides
// between the bare and the tagged form.
Variant write_scene_value(const Variant& value, const ContainerType& type, const SceneValueWriter& writer) {
    if (!type.is_typed()) return write_tagged(value, writer);
    return write_plain(value, writer, {});
}

}  // namespace eng
