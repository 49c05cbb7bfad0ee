/*
 * Turns a SkeletonData into the indented JSON text of a figure. The work has two stages:
 * write_figure and its helpers first build a tree of Dictionary and Array values, then print lays
 * that tree out, using compact for whatever fits on one line. Bones, slots and events are referred
 * to by name in the text although the data holds indices, so names must be unique within their
 * list, and the indices must be in range because they are used unchecked. Many values that equal a
 * default are left out. The result is returned as a string; nothing here opens a file.
 */
#include <cmath>

#include "engine/anim/figure_codec.h"
#include "engine/anim/figure_format.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace eng {

namespace {

using figure_file::hex_color;

// Lines of the written file stay one-liners up to this width.
constexpr size_t InlineWidth = 100;

// Interleaves the coordinates: (1, 2), (3, 4) becomes [1, 2, 3, 4]. The array has two entries per
// point, and no points give an empty array.
Array flat(const std::vector<Vector2>& points) {
    Array a;
    for (Vector2 p : points) {
        a.push_back(p.x);
        a.push_back(p.y);
    }
    return a;
}

// Nil stands for a linear curve, and the caller then writes no curve key at all. A stepped curve
// becomes a word, and a Bezier becomes its two control points as four numbers.
Variant curve_value(const KeyCurve& c) {
    switch (c.kind) {
        case KeyCurve::LINEAR: return Variant();
        case KeyCurve::STEPPED: return Variant("stepped");
        case KeyCurve::BEZIER: break;
    }
    Array a;
    a.push_back(c.cx1);
    a.push_back(c.cy1);
    a.push_back(c.cx2);
    a.push_back(c.cy2);
    return a;
}

// The comparison is exact, and the value to skip differs by field: 0 for lengths, offsets and
// angles but 1 for scales, so a scale of 0 is still written.
void put(Dictionary& d, const char* key, double v, double skip) {
    if (v != skip) d.set(key, v);
}

// The skeleton data is needed only to turn the bone indices in mesh weights into names.
Dictionary attachment_value(const Attachment& a, const SkeletonData& data) {
    Dictionary d;
    // Indexed by a.kind, so the words must stay in the order of the enum's values; a new kind
    // needs a word here as well as a case below.
    static const char* kinds[] = {"shape", "region", "mesh"};
    d.set("type", kinds[a.kind]);
    if (a.color != Color()) d.set("color", hex_color(a.color));
    switch (a.kind) {
        case Attachment::SHAPE: {
            Array parts;
            for (const ShapePart& p : a.parts) {
                Dictionary pd;
                pd.set("fill", hex_color(p.fill));
                // Without a width the outline colour is dropped too, so such a part keeps only its
                // fill and points.
                if (p.outline_width > 0) {
                    pd.set("outline", hex_color(p.outline));
                    pd.set("outline_width", p.outline_width);
                }
                pd.set("points", flat(p.points));
                parts.push_back(pd);
            }
            d.set("parts", parts);
            break;
        }
        case Attachment::REGION: {
            d.set("path", a.texture_path);
            // A region whose width is not positive counts as not set, and the key is left out.
            if (a.region.size.x > 0) {
                Array r;
                r.push_back(a.region.position.x);
                r.push_back(a.region.position.y);
                r.push_back(a.region.size.x);
                r.push_back(a.region.size.y);
                d.set("region", r);
            }
            // The size is written even when it is zero, unlike the offset and rotation after it.
            d.set("width", a.size.x);
            d.set("height", a.size.y);
            put(d, "x", a.offset.x, 0);
            put(d, "y", a.offset.y, 0);
            put(d, "rotation", a.rotation, 0);
            break;
        }
        case Attachment::MESH: {
            if (!a.texture_path.empty()) d.set("path", a.texture_path);
            // A mesh gets either plain vertices or weights, never both. Once weights exist, the
            // positions come from the influences and a.vertices is not written.
            if (a.weights.empty()) {
                d.set("vertices", flat(a.vertices));
            } else {
                Array ws;
                for (const auto& influences : a.weights) {
                    // Each influence adds four entries (bone name, x, y, weight), so a vertex held
                    // by two bones gives a run of eight. The array per vertex marks where one
                    // ends, since the number of influences can differ.
                    Array w;
                    for (const VertexWeight& vw : influences) {
                        w.push_back(data.bones[size_t(vw.bone)].name);
                        w.push_back(vw.position.x);
                        w.push_back(vw.position.y);
                        w.push_back(vw.weight);
                    }
                    ws.push_back(w);
                }
                d.set("weights", ws);
            }
            if (!a.uvs.empty()) d.set("uvs", flat(a.uvs));
            Array tris;
            // The cast keeps the indices integers, so they do not pass through number_text, which
            // would print 7 as 7.0.
            for (int32_t t : a.triangles) tris.push_back(int64_t(t));
            d.set("triangles", tris);
            break;
        }
    }
    return d;
}

// Sorts the flat timeline list into four groups. Bone and slot timelines are nested under their
// target's name, while draw order and event keys are pooled into one list each, in timeline order
// and not sorted by time. Groups that end up empty are left out.
Dictionary animation_value(const Animation& a, const SkeletonData& data) {
    Dictionary d;
    d.set("name", a.name);
    d.set("duration", a.duration);
    Dictionary bones, slots;
    Array orders, events;
    for (const Timeline& t : a.timelines) {
        auto key_base = [](const TimelineKey& k) {
            Dictionary kd;
            kd.set("time", k.time);
            return kd;
        };
        auto with_curve = [](Dictionary kd, const TimelineKey& k) {
            Variant c = curve_value(k.curve);
            if (!c.is_nil()) kd.set("curve", c);
            return kd;
        };
        switch (t.type) {
            case Timeline::ROTATE:
            case Timeline::TRANSLATE:
            case Timeline::SCALE: {
                const std::string& bone = data.bones[size_t(t.target)].name;
                // The rotate, translate and scale timelines of one bone arrive separately, so the
                // entry built so far is fetched, extended and stored back. Starting afresh would
                // lose the channels already written.
                Dictionary bd = bones.has(bone) ? bones.get(bone).as_dictionary() : Dictionary();
                Array keys;
                for (const TimelineKey& k : t.keys) {
                    Dictionary kd = key_base(k);
                    if (t.type == Timeline::ROTATE) {
                        kd.set("angle", k.v[0]);
                    } else {
                        kd.set("x", k.v[0]);
                        kd.set("y", k.v[1]);
                    }
                    keys.push_back(with_curve(kd, k));
                }
                static const char* names[] = {"rotate", "translate", "scale"};
                // Only the three cases above reach this table, which needs ROTATE, TRANSLATE and
                // SCALE to have the values 0, 1 and 2.
                bd.set(names[t.type], keys);
                bones.set(bone, bd);
                break;
            }
            case Timeline::COLOR:
            case Timeline::ATTACHMENT: {
                const std::string& slot = data.slots[size_t(t.target)].name;
                Dictionary sd = slots.has(slot) ? slots.get(slot).as_dictionary() : Dictionary();
                Array keys;
                for (size_t i = 0; i < t.keys.size(); ++i) {
                    const TimelineKey& k = t.keys[i];
                    Dictionary kd = key_base(k);
                    if (t.type == Timeline::COLOR) {
                        kd.set("color", hex_color(Color(k.v[0], k.v[1], k.v[2], k.v[3])));
                        keys.push_back(with_curve(kd, k));
                    } else {
                        // The names run parallel to the keys, and a key past their end gets an
                        // empty name, which Skeleton takes as no attachment. These keys carry no
                        // curve.
                        kd.set("name", i < t.names.size() ? t.names[i] : std::string());
                        keys.push_back(kd);
                    }
                }
                sd.set(t.type == Timeline::COLOR ? "color" : "attachment", keys);
                slots.set(slot, sd);
                break;
            }
            case Timeline::DRAW_ORDER:
                for (size_t i = 0; i < t.keys.size(); ++i) {
                    Dictionary kd = key_base(t.keys[i]);
                    Array order;
                    if (i < t.orders.size())
                        for (int s : t.orders[i]) order.push_back(data.slots[size_t(s)].name);
                    kd.set("order", order);
                    orders.push_back(kd);
                }
                break;
            case Timeline::EVENT:
                // Stops at the shorter of the two lists, because a key without a fired event has
                // no name to write.
                for (size_t i = 0; i < t.keys.size() && i < t.events.size(); ++i) {
                    const Timeline::Fired& f = t.events[i];
                    const EventData& e = data.events[size_t(f.event)];
                    Dictionary kd = key_base(t.keys[i]);
                    kd.set("name", e.name);
                    // Compared with the event's own defaults, not with zero: if the event declares
                    // 3, firing it with 3 writes nothing, while firing it with 0 writes the 0.
                    if (f.int_value != e.int_value) kd.set("int", f.int_value);
                    if (f.float_value != e.float_value) kd.set("float", f.float_value);
                    if (f.string_value != e.string_value) kd.set("string", f.string_value);
                    events.push_back(kd);
                }
                break;
        }
    }
    if (!bones.empty()) d.set("bones", bones);
    if (!slots.empty()) d.set("slots", slots);
    if (!orders.empty()) d.set("draw_order", orders);
    if (!events.empty()) d.set("events", events);
    return d;
}

std::string number_text(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15) return strf("%.1f", v);
    std::string s = strf("%.9g", v);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// Builds the one-line form recursively. Floats go through number_text at any depth, which is why
// containers are walked here instead of being handed whole to write_json_compact.
std::string compact(const Variant& v) {
    switch (v.get_type()) {
        case Variant::FLOAT: return number_text(v.as_float());
        case Variant::ARRAY: {
            std::string s = "[";
            bool first = true;
            for (const Variant& e : v.as_array()) {
                if (!first) s += ", ";
                first = false;
                s += compact(e);
            }
            return s + "]";
        }
        case Variant::DICTIONARY: {
            std::string s = "{";
            Dictionary d = v.as_dictionary();
            bool first = true;
            for (const Variant& k : d.keys()) {
                if (!first) s += ", ";
                first = false;
                s += write_json_compact(k) + ": " + compact(d.get(k));
            }
            return s + "}";
        }
        default: return write_json_compact(v);
    }
}

// Tries the one-line form first and breaks a container up only if that form plus its indent
// exceeds InlineWidth: at depth 2 the indent takes 4 columns, leaving 96. Scalars stay on one line
// however long they are. Since this test is repeated for the children, a broken outer container
// can still hold one-line inner ones.
void print(const Variant& v, int depth, std::string& out) {
    std::string one = compact(v);
    if (!v.is_container() || one.size() + size_t(depth) * 2 <= InlineWidth) {
        out += one;
        return;
    }
    std::string pad(size_t(depth + 1) * 2, ' ');
    if (v.get_type() == Variant::ARRAY) {
        Array a = v.as_array();
        // Long number lists wrap by lines of numbers instead of one number per line.
        bool numbers_only = true;
        for (const Variant& e : a) numbers_only = numbers_only && e.is_num();
        out += "[\n";
        std::string line;
        for (size_t i = 0; i < a.size(); ++i) {
            std::string item;
            print(a[i], depth + 1, item);
            if (i + 1 < a.size()) item += ",";
            if (numbers_only) {
                // The 1 is the space between items. At depth 3 the pad is 8 columns, so a line
                // holds up to 92 characters of numbers and commas. An empty line takes its item
                // whatever the width, so the loop always moves on.
                if (!line.empty() && line.size() + item.size() + pad.size() + 1 > InlineWidth) {
                    out += pad + line + "\n";
                    line.clear();
                }
                line += line.empty() ? item : " " + item;
            } else {
                out += pad + item + "\n";
            }
        }
        // The last line of numbers never triggers the wrap above, so it is flushed here.
        if (!line.empty()) out += pad + line + "\n";
        out += std::string(size_t(depth) * 2, ' ') + "]";
        return;
    }
    Dictionary d = v.as_dictionary();
    Array keys = d.keys();
    out += "{\n";
    for (size_t i = 0; i < keys.size(); ++i) {
        out += pad + write_json_compact(keys[i]) + ": ";
        print(d.get(keys[i]), depth + 1, out);
        out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(depth) * 2, ' ') + "}";
}

}  // namespace

// Lists keep the order of the data, which matters for bones, as Skeleton computes parents before
// children, and for slots, whose order is the setup draw order. The top-level lists are written
// even when empty, unlike the groups of an animation.
std::string write_figure(const SkeletonData& data) {
    Dictionary root;
    root.set("figure", int64_t(figure_file::FormatVersion));
    root.set("name", data.name);
    root.set("default_mix", data.default_mix);
    Array bones;
    for (const BoneData& b : data.bones) {
        Dictionary d;
        d.set("name", b.name);
        // A negative parent marks a root bone, shown in the text by the missing key.
        if (b.parent >= 0) d.set("parent", data.bones[size_t(b.parent)].name);
        put(d, "length", b.length, 0);
        put(d, "x", b.position.x, 0);
        put(d, "y", b.position.y, 0);
        put(d, "rotation", b.rotation, 0);
        put(d, "scale_x", b.scale.x, 1);
        put(d, "scale_y", b.scale.y, 1);
        if (!b.inherit_rotation) d.set("inherit_rotation", false);
        if (!b.inherit_scale) d.set("inherit_scale", false);
        // The spring is written whole or not at all; the settings of a disabled one are not kept.
        if (b.spring.enabled) {
            Dictionary s;
            s.set("stiffness", b.spring.stiffness);
            s.set("damping", b.spring.damping);
            s.set("gravity_x", b.spring.gravity.x);
            s.set("gravity_y", b.spring.gravity.y);
            s.set("mix", b.spring.mix);
            d.set("spring", s);
        }
        bones.push_back(d);
    }
    root.set("bones", bones);
    Array slots;
    for (const SlotData& s : data.slots) {
        Dictionary d;
        d.set("name", s.name);
        d.set("bone", data.bones[size_t(s.bone)].name);
        if (s.color != Color()) d.set("color", hex_color(s.color));
        if (!s.attachment.empty()) d.set("attachment", s.attachment);
        slots.push_back(d);
    }
    root.set("slots", slots);
    Array events;
    for (const EventData& e : data.events) {
        Dictionary d;
        d.set("name", e.name);
        if (e.int_value) d.set("int", e.int_value);
        if (e.float_value != 0) d.set("float", e.float_value);
        if (!e.string_value.empty()) d.set("string", e.string_value);
        events.push_back(d);
    }
    root.set("events", events);
    Array skins;
    for (const SkinRef& skin : data.skins) {
        Dictionary d, by_slot;
        d.set("name", skin->get_name());
        // The skin's entries are keyed by slot index and attachment name. They are regrouped as
        // slot name, then attachment name, fetching and storing back each slot's dictionary
        // because one slot can have several attachments.
        for (const auto& [key, attachment] : skin->entries()) {
            const std::string& slot = data.slots[size_t(key.first)].name;
            Dictionary named = by_slot.has(slot) ? by_slot.get(slot).as_dictionary() : Dictionary();
            named.set(key.second, attachment_value(*attachment, data));
            by_slot.set(slot, named);
        }
        d.set("attachments", by_slot);
        skins.push_back(d);
    }
    root.set("skins", skins);
    Array animations;
    for (const Animation& a : data.animations) animations.push_back(animation_value(a, data));
    root.set("animations", animations);
    std::string out;
    print(root, 0, out);
    return out + "\n";
}

}  // namespace eng
