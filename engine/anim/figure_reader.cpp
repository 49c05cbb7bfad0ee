/*
 * Turns the JSON text of a figure into a `SkeletonData`, or into one error line saying where the
 * problem is. `parse_figure` checks the size, parses the JSON and hands the root object to a
 * `Reader`, which goes through bones, slots, events, skins and animations in that order. The order
 * matters because later sections name earlier ones, and those names are turned into list indices
 * through maps filled along the way. The small typed getters report through `fail`, and a false
 * result travels straight up to `read`. The data is given out only when the whole figure has been
 * read and prepared.
 */
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/anim/figure_codec.h"
#include "engine/anim/figure_format.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace eng {

namespace {

using figure_file::FormatVersion;
using figure_file::parse_hex_color;

// The caps are checked by `list` before the entries are walked, and a list of exactly the capped
// length still passes. `MaxSlots` also bounds each draw order key, since an order names a slot at
// most once.
constexpr size_t MaxBones = 1024;
constexpr size_t MaxSlots = 1024;
constexpr size_t MaxAnimations = 4096;
constexpr size_t MaxEvents = 1024;
constexpr size_t MaxSkins = 1024;
// Holds for one list at a time, not for a whole figure. Flat number lists count numbers, so 100000
// entries are at most 50000 x, y points or 33333 whole triangles.
constexpr size_t MaxListItems = 100000;
// Each shape part is triangulated as the figure loads: its points, and all parts' together, are capped
// so a damaged figure cannot hold the game's start.
constexpr size_t MaxPartPoints = 1024;
// Counted over all skins of one figure: 32 parts of 1024 points reach exactly 32768 and pass, and
// one more part of three points is refused.
constexpr size_t MaxFigurePoints = 32768;

// Reads one figure; the first problem found is kept with where it was found.
class Reader {
public:
    // Stays empty until something fails; `parse_figure` reads it once `read` has returned false.
    std::string error;

    // Returns false so that a check can report and leave in one statement. Only the first message
    // is stored: the innermost reader knows the exact place, and a broader message added by a
    // caller on the way out must not replace it.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where.empty() ? what : where + ": " + what;
        return false;
    }

    // An absent key succeeds and leaves `out` as it was, so whatever the caller put there
    // beforehand is the default. The finite check matters to later code too: a NaN makes every `<`
    // comparison false and would slip past the time order and range checks.
    bool number(const Dictionary& d, const char* key, double& out, const std::string& where) {
        Variant v = d.get(key);
        if (v.is_nil()) return true;
        if (!v.is_num()) return fail(where, strf("\"%s\" must be a number", key));
        double x = v.as_float();
        if (!std::isfinite(x)) return fail(where, strf("\"%s\" must be finite", key));
        out = x;
        return true;
    }
    // Goes by the stored type and not by the value, so a number held as a float is refused even
    // when it has no fraction.
    bool integer(const Dictionary& d, const char* key, int64_t& out, const std::string& where) {
        Variant v = d.get(key);
        if (v.is_nil()) return true;
        if (v.get_type() != Variant::INT) return fail(where, strf("\"%s\" must be a whole number", key));
        out = v.as_int();
        return true;
    }
    bool boolean(const Dictionary& d, const char* key, bool& out, const std::string& where) {
        Variant v = d.get(key);
        if (v.is_nil()) return true;
        if (v.get_type() != Variant::BOOL) return fail(where, strf("\"%s\" must be true or false", key));
        out = v.as_bool();
        return true;
    }
    // `required` only changes what an absent key does: with it the read fails, without it `out`
    // keeps its value.
    bool text(const Dictionary& d, const char* key, std::string& out, const std::string& where,
              bool required = false) {
        Variant v = d.get(key);
        if (v.is_nil()) return required ? fail(where, strf("\"%s\" is missing", key)) : true;
        if (v.get_type() != Variant::STRING) return fail(where, strf("\"%s\" must be text", key));
        out = v.as_string();
        return true;
    }
    bool color(const Dictionary& d, const char* key, Color& out, const std::string& where) {
        std::string t;
        if (!text(d, key, t, where)) return false;
        // `t` is still empty when the key is absent, and then the caller's colour stands.
        if (t.empty()) return true;
        if (!parse_hex_color(t, out))
            return fail(where, strf("\"%s\" must be a colour as rrggbb or rrggbbaa", key));
        return true;
    }
    // An absent key leaves `out` untouched, so callers pass a fresh array. Otherwise entries of an
    // earlier list would be read again under this key.
    bool list(const Dictionary& d, const char* key, Array& out, const std::string& where, size_t cap) {
        Variant v = d.get(key);
        if (v.is_nil()) return true;
        if (v.get_type() != Variant::ARRAY) return fail(where, strf("\"%s\" must be a list", key));
        out = v.as_array();
        if (out.size() > cap) return fail(where, strf("\"%s\" has more than %zu entries", key, cap));
        return true;
    }
    // Takes a value rather than a key, and nil is refused like any other type. Callers with an
    // optional object therefore test for nil before calling.
    bool object(const Variant& v, Dictionary& out, const std::string& where) {
        if (v.get_type() != Variant::DICTIONARY) return fail(where, "must be an object");
        out = v.as_dictionary();
        return true;
    }
    // Unlike `number`, this clears `out` first, so an absent key gives an empty vector and not the
    // old contents. One bad entry fails the whole list.
    bool numbers(const Dictionary& d, const char* key, std::vector<double>& out, const std::string& where) {
        Array a;
        if (!list(d, key, a, where, MaxListItems)) return false;
        out.clear();
        out.reserve(a.size());
        for (const Variant& v : a) {
            if (!v.is_num() || !std::isfinite(v.as_float()))
                return fail(where, strf("\"%s\" must hold numbers only", key));
            out.push_back(v.as_float());
        }
        return true;
    }
    // Pairs up a flat list: [0, 0, 4, 0, 4, 3] becomes the points (0, 0), (4, 0) and (4, 3). An
    // odd count is refused, as the last x would have no y.
    bool points(const Dictionary& d, const char* key, std::vector<Vector2>& out, const std::string& where) {
        std::vector<double> n;
        if (!numbers(d, key, n, where)) return false;
        if (n.size() % 2) return fail(where, strf("\"%s\" must hold x, y pairs", key));
        out.clear();
        for (size_t i = 0; i + 1 < n.size(); i += 2) out.emplace_back(n[i], n[i + 1]);
        return true;
    }

    // Accepts either a word or a list of four numbers; without the key the curve keeps the kind it
    // was constructed with.
    bool curve(const Dictionary& d, KeyCurve& out, const std::string& where) {
        Variant v = d.get("curve");
        if (v.is_nil()) return true;
        if (v.get_type() == Variant::STRING) {
            std::string s = v.as_string();
            if (s == "linear") return out.kind = KeyCurve::LINEAR, true;
            if (s == "stepped") return out.kind = KeyCurve::STEPPED, true;
            return fail(where, "\"curve\" must be \"linear\", \"stepped\" or four Bézier handle numbers");
        }
        std::vector<double> n;
        // When `numbers` has already reported a problem, that message is kept and this one is
        // dropped; this text shows up when the list is sound but does not hold four numbers.
        if (!numbers(d, "curve", n, where) || n.size() != 4)
            return fail(where, "\"curve\" must be \"linear\", \"stepped\" or four Bézier handle numbers");
        out.kind = KeyCurve::BEZIER;
        // The handles' x values run along time. Held within 0 to 1 they keep the curve from
        // turning back, so each moment has a single value. The y values stay free, which lets a
        // curve overshoot its end values and come back.
        out.cx1 = clamp(n[0], 0.0, 1.0);
        out.cy1 = n[1];
        out.cx2 = clamp(n[2], 0.0, 1.0);
        out.cy2 = n[3];
        return true;
    }

    // Fills `out` section by section and stops at the first problem, leaving `out` partly filled,
    // so the caller must drop it on false. The name maps and the point count carry over between
    // calls, so one `Reader` serves one figure.
    bool read(const Dictionary& root, SkeletonData& out);

private:
    // Names are looked up once per key of a timeline: indexed, so a figure reads in linear time.
    using NameIndex = std::unordered_map<std::string, int>;
    // Gives the position in the matching list of the skeleton, or -1 for an unknown name. Callers
    // must test for -1 before using the result as an index.
    static int index_of(const NameIndex& names, const std::string& name) {
        auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
    // Each map entry is the index its item has in `out.bones`, `out.slots` or `out.events`. This
    // holds only while an item is entered in its map with the list's size just before it is
    // appended, and nothing is reordered while reading.
    NameIndex bone_at_, slot_at_, event_at_;
    std::unordered_set<std::string> skin_names_, animation_names_;
    // Running total of shape points over all attachments read so far, compared with
    // `MaxFigurePoints`.
    size_t shape_points_ = 0;

    bool read_bone(const Dictionary& d, SkeletonData& out, const std::string& where);
    bool read_attachment(const Dictionary& d, Attachment& a, const std::string& where);
    bool read_animation(const Dictionary& d, const SkeletonData& data, Animation& a,
                        const std::string& where);
    bool read_keys(const Array& list, Timeline& t, int values, const std::string& where);
};

bool Reader::read(const Dictionary& root, SkeletonData& out) {
    int64_t version = 0;
    // The version is checked before anything else, so a figure of another format is refused for
    // that reason and not for some field that happens to differ. An absent key leaves 0, which is
    // compared like any other number.
    if (!integer(root, "figure", version, "")) return false;
    if (version != FormatVersion)
        return fail("", strf("\"figure\" must be the format version %d", FormatVersion));
    if (!text(root, "name", out.name, "") || !number(root, "default_mix", out.default_mix, "")) return false;

    Array bones, slots, events, skins, animations;
    if (!list(root, "bones", bones, "", MaxBones) || !list(root, "slots", slots, "", MaxSlots) ||
        !list(root, "events", events, "", MaxEvents) || !list(root, "skins", skins, "", MaxSkins) ||
        !list(root, "animations", animations, "", MaxAnimations))
        return false;
    if (bones.empty()) return fail("bones", "a figure needs at least one bone");

    for (size_t i = 0; i < bones.size(); ++i) {
        std::string where = strf("bones[%zu]", i);
        Dictionary d;
        if (!object(bones[i], d, where) || !read_bone(d, out, where)) return false;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string where = strf("slots[%zu]", i);
        Dictionary d;
        SlotData s;
        std::string bone;
        if (!object(slots[i], d, where) || !text(d, "name", s.name, where, true) ||
            !text(d, "bone", bone, where, true) || !color(d, "color", s.color, where) ||
            !text(d, "attachment", s.attachment, where))
            return false;
        // `emplace` does two jobs: it refuses a name already present, and it records the index the
        // slot gets when it is appended below. With two slots in the list, the third is recorded
        // as 2.
        if (!slot_at_.emplace(s.name, int(out.slots.size())).second)
            return fail(where, strf("slot \"%s\" is named twice", s.name.c_str()));
        s.bone = index_of(bone_at_, bone);
        if (s.bone < 0) return fail(where, strf("bone \"%s\" does not exist", bone.c_str()));
        out.slots.push_back(std::move(s));
    }
    for (size_t i = 0; i < events.size(); ++i) {
        std::string where = strf("events[%zu]", i);
        Dictionary d;
        EventData e;
        if (!object(events[i], d, where) || !text(d, "name", e.name, where, true) ||
            !integer(d, "int", e.int_value, where) || !number(d, "float", e.float_value, where) ||
            !text(d, "string", e.string_value, where))
            return false;
        // Same pairing as for slots: the recorded index is the place the event takes in
        // `out.events`, which `read_animation` later uses to fetch its default values.
        if (!event_at_.emplace(e.name, int(out.events.size())).second)
            return fail(where, strf("event \"%s\" is named twice", e.name.c_str()));
        out.events.push_back(std::move(e));
    }
    for (size_t i = 0; i < skins.size(); ++i) {
        std::string where = strf("skins[%zu]", i);
        Dictionary d, attachments;
        std::string name;
        if (!object(skins[i], d, where) || !text(d, "name", name, where, true)) return false;
        if (!skin_names_.insert(name).second)
            return fail(where, strf("skin \"%s\" is named twice", name.c_str()));
        auto skin = std::make_shared<Skin>(name);
        Variant av = d.get("attachments");
        if (!av.is_nil() && !object(av, attachments, where + ".attachments")) return false;
        // Attachments are nested as slot name, then attachment name. The slot is resolved once per
        // outer key, and the skin stores each attachment under the slot's index and its own name,
        // so two slots may use the same attachment name.
        for (const Variant& slot_key : attachments.keys()) {
            std::string slot_name = slot_key.as_string();
            std::string swhere = where + ".attachments." + slot_name;
            int slot = index_of(slot_at_, slot_name);
            if (slot < 0) return fail(swhere, "no such slot");
            Dictionary by_name;
            if (!object(attachments.get(slot_key), by_name, swhere)) return false;
            for (const Variant& name_key : by_name.keys()) {
                std::string aname = name_key.as_string();
                Dictionary ad;
                auto a = std::make_shared<Attachment>();
                a->name = aname;
                if (!object(by_name.get(name_key), ad, swhere + "." + aname) ||
                    !read_attachment(ad, *a, swhere + "." + aname))
                    return false;
                skin->set_attachment(slot, aname, std::move(a));
            }
        }
        out.skins.push_back(std::move(skin));
    }
    // Animations come last because their timelines are checked against finished lists: a draw
    // order is compared with the full slot count, and an event key copies defaults from the
    // declared event.
    for (size_t i = 0; i < animations.size(); ++i) {
        std::string where = strf("animations[%zu]", i);
        Dictionary d;
        Animation a;
        if (!object(animations[i], d, where) || !read_animation(d, out, a, where)) return false;
        // The name is known only after `read_animation` has run, so the reserved name and
        // duplicates are tested here.
        if (a.name == "<empty>" || !animation_names_.insert(a.name).second)
            return fail(where, strf("animation \"%s\" is named twice or reserved", a.name.c_str()));
        out.animations.push_back(std::move(a));
    }
    return true;
}

// Reads one bone and appends it to `out`. The defaults of `BoneData` stand for every field the
// figure leaves out.
bool Reader::read_bone(const Dictionary& d, SkeletonData& out, const std::string& where) {
    BoneData b;
    std::string parent;
    if (!text(d, "name", b.name, where, true) || !text(d, "parent", parent, where) ||
        !number(d, "length", b.length, where) || !number(d, "x", b.position.x, where) ||
        !number(d, "y", b.position.y, where) || !number(d, "rotation", b.rotation, where) ||
        !number(d, "scale_x", b.scale.x, where) || !number(d, "scale_y", b.scale.y, where) ||
        !boolean(d, "inherit_rotation", b.inherit_rotation, where) ||
        !boolean(d, "inherit_scale", b.inherit_scale, where))
        return false;
    if (bone_at_.count(b.name)) return fail(where, strf("bone \"%s\" is named twice", b.name.c_str()));
    if (!parent.empty()) {
        // The map holds only bones already appended, so a parent always has a smaller index than
        // its child. That rules out cycles and lets a single forward pass see each parent first. A
        // bone naming itself fails as well, since its own name is entered only at the end.
        b.parent = index_of(bone_at_, parent);
        if (b.parent < 0) return fail(where, strf("parent \"%s\" is not an earlier bone", parent.c_str()));
    } else if (!out.bones.empty()) {
        return fail(where, "only the first bone may have no parent");
    }
    Variant sv = d.get("spring");
    if (!sv.is_nil()) {
        Dictionary s;
        std::string swhere = where + ".spring";
        if (!object(sv, s, swhere) || !number(s, "stiffness", b.spring.stiffness, swhere) ||
            !number(s, "damping", b.spring.damping, swhere) ||
            !number(s, "gravity_x", b.spring.gravity.x, swhere) ||
            !number(s, "gravity_y", b.spring.gravity.y, swhere) || !number(s, "mix", b.spring.mix, swhere))
            return false;
        if (b.spring.stiffness < 0 || b.spring.damping < 0)
            return fail(swhere, "stiffness and damping must not be negative");
        // The presence of a "spring" object switches the spring on; even an empty object does so,
        // with the default settings.
        b.spring.enabled = true;
    }
    // Entered only after every check has passed, and before the append, so the size is this bone's
    // index.
    bone_at_.emplace(b.name, int(out.bones.size()));
    out.bones.push_back(std::move(b));
    return true;
}

// Fills `a` according to "type", which falls back to "shape" when absent. The colour is read for
// all types. Mesh weights name bones, so the bones must have been read before any skin.
bool Reader::read_attachment(const Dictionary& d, Attachment& a, const std::string& where) {
    std::string type = "shape";
    if (!text(d, "type", type, where) || !color(d, "color", a.color, where)) return false;
    if (type == "shape") {
        a.kind = Attachment::SHAPE;
        Array parts;
        if (!list(d, "parts", parts, where, MaxListItems)) return false;
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string pwhere = strf("%s.parts[%zu]", where.c_str(), i);
            Dictionary pd;
            ShapePart p;
            if (!object(parts[i], pd, pwhere) || !points(pd, "points", p.points, pwhere) ||
                !color(pd, "fill", p.fill, pwhere) || !color(pd, "outline", p.outline, pwhere) ||
                !number(pd, "outline_width", p.outline_width, pwhere))
                return false;
            if (p.points.size() < 3) return fail(pwhere, "a shape part needs at least three points");
            if (p.points.size() > MaxPartPoints)
                return fail(pwhere, strf("a shape part has more than %zu points", MaxPartPoints));
            shape_points_ += p.points.size();
            // Tested before `prepare`, so no triangulation is spent on a part that takes the
            // figure over its total.
            if (shape_points_ > MaxFigurePoints)
                return fail(pwhere, strf("the figure's shapes have more than %zu points", MaxFigurePoints));
            p.prepare();
            // `prepare` derives the triangle indices from the points, so this test has to follow
            // it. No indices means the outline could not be cut into triangles.
            if (p.indices.empty())
                return fail(pwhere, "the points cross or touch themselves, or enclose no area");
            a.parts.push_back(std::move(p));
        }
        return true;
    }
    if (type == "region") {
        a.kind = Attachment::REGION;
        std::vector<double> r;
        if (!text(d, "path", a.texture_path, where, true) || !numbers(d, "region", r, where) ||
            !number(d, "width", a.size.x, where) || !number(d, "height", a.size.y, where) ||
            !number(d, "x", a.offset.x, where) || !number(d, "y", a.offset.y, where) ||
            !number(d, "rotation", a.rotation, where))
            return false;
        // The region may be left out, which keeps the attachment's default; if given, it must be
        // all four numbers.
        if (!r.empty() && r.size() != 4) return fail(where, "\"region\" must be x, y, width, height");
        if (r.size() == 4) a.region = Rect2(r[0], r[1], r[2], r[3]);
        return true;
    }
    if (type == "mesh") {
        a.kind = Attachment::MESH;
        std::vector<double> tris;
        if (!text(d, "path", a.texture_path, where) || !points(d, "vertices", a.vertices, where) ||
            !points(d, "uvs", a.uvs, where) || !numbers(d, "triangles", tris, where))
            return false;
        Array weights;
        if (!list(d, "weights", weights, where, MaxListItems)) return false;
        // One entry of "weights" is one vertex, written as a flat list of bone, x, y, weight
        // groups. An entry of eight values is thus a vertex pulled by two bones, each group with
        // its own position.
        for (size_t i = 0; i < weights.size(); ++i) {
            std::string wwhere = strf("%s.weights[%zu]", where.c_str(), i);
            if (weights[i].get_type() != Variant::ARRAY) return fail(wwhere, "must be a list");
            Array w = weights[i].as_array();
            if (w.empty() || w.size() % 4) return fail(wwhere, "must hold bone, x, y, weight groups");
            std::vector<VertexWeight> influences;
            for (size_t k = 0; k + 3 < w.size(); k += 4) {
                VertexWeight vw;
                vw.bone = index_of(bone_at_, w[k].as_string());
                if (vw.bone < 0)
                    return fail(wwhere, strf("bone \"%s\" does not exist", w[k].as_string().c_str()));
                if (!w[k + 1].is_num() || !w[k + 2].is_num() || !w[k + 3].is_num())
                    return fail(wwhere, "x, y and weight must be numbers");
                vw.position = {w[k + 1].as_float(), w[k + 2].as_float()};
                vw.weight = w[k + 3].as_float();
                influences.push_back(vw);
            }
            a.weights.push_back(std::move(influences));
        }
        // Taken only after both "vertices" and "weights" have been read, because either may supply
        // the vertices. The uvs and triangles below are checked against this count.
        size_t n = a.vertex_count();
        if (!a.weights.empty() && !a.vertices.empty())
            return fail(where, "a mesh has either \"vertices\" or \"weights\"");
        if (!a.uvs.empty() && a.uvs.size() != n) return fail(where, "\"uvs\" must have one pair per vertex");
        if (tris.size() % 3) return fail(where, "\"triangles\" must hold whole triangles");
        for (double t : tris) {
            // Checked while still a double, so the cast to `int32_t` neither drops a fraction nor
            // goes out of range. With four vertices, 3 passes while 4, -1 and 1.5 are refused.
            if (t < 0 || t >= double(n) || t != std::floor(t))
                return fail(where, "\"triangles\" must name vertices of the mesh");
            a.triangles.push_back(int32_t(t));
        }
        return true;
    }
    return fail(where, strf("unknown attachment type \"%s\"", type.c_str()));
}

// Reads the keys of rotate, translate, scale and colour timelines into `t`, whose type must be set
// beforehand since it decides which fields are read. Attachment, draw order and event keys carry
// extra data beside the key and are read in `read_animation`.
bool Reader::read_keys(const Array& list, Timeline& t, int values, const std::string& where) {
    static const char* names[][4] = {{"angle"}, {"x", "y"}, {}, {"color"}};
    double last = -1e300;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string kwhere = strf("%s[%zu]", where.c_str(), i);
        Dictionary d;
        TimelineKey k;
        if (!object(list[i], d, kwhere) || !number(d, "time", k.time, kwhere) || !curve(d, k.curve, kwhere))
            return false;
        // Equal times pass, so two keys may share a moment to make a jump; only a step back is
        // refused. Times 0, 0.5, 0.5 are accepted, and 0, 0.5, 0.4 fails at the third key.
        if (k.time < last) return fail(kwhere, "keys must be in time order");
        last = k.time;
        switch (t.type) {
            case Timeline::ROTATE:
                if (!number(d, names[0][0], k.v[0], kwhere)) return false;
                break;
            case Timeline::TRANSLATE:
                if (!number(d, "x", k.v[0], kwhere) || !number(d, "y", k.v[1], kwhere)) return false;
                break;
            case Timeline::SCALE:
                // Scale multiplies, so its neutral value is 1. A key that gives only "x": 2 reads
                // as (2, 1) and leaves the other axis at its size.
                k.v[0] = k.v[1] = 1.0;
                if (!number(d, "x", k.v[0], kwhere) || !number(d, "y", k.v[1], kwhere)) return false;
                break;
            case Timeline::COLOR: {
                Color c;
                if (!color(d, "color", c, kwhere)) return false;
                // Colours share the four value slots of a key with the other types, in the order
                // r, g, b, a.
                k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
                break;
            }
            default: break;
        }
        (void)values;
        t.keys.push_back(k);
    }
    return true;
}

// Builds the timelines in a fixed order: bones, slots, draw order, then events. Names of bones,
// slots and events are resolved to indices here, and an unknown one fails the figure.
bool Reader::read_animation(const Dictionary& d, const SkeletonData& data, Animation& a,
                            const std::string& where) {
    // A negative value stands for "not given", so a negative duration in the figure is treated the
    // same as none.
    double duration = -1.0;
    if (!text(d, "name", a.name, where, true) || !number(d, "duration", duration, where)) return false;
    std::string awhere = where + " (" + a.name + ")";
    Dictionary bones, slots;
    if (Variant v = d.get("bones"); !v.is_nil() && !object(v, bones, awhere + ".bones")) return false;
    if (Variant v = d.get("slots"); !v.is_nil() && !object(v, slots, awhere + ".slots")) return false;
    double last = 0.0;
    // Keeps the latest key time over all timelines. Looking at the last key is enough because keys
    // are in time order. It has to be called before the timeline is moved into `a.timelines`,
    // which takes its keys away.
    auto note = [&](const Timeline& t) {
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    };
    for (const Variant& key : bones.keys()) {
        std::string bone_name = key.as_string();
        std::string bwhere = awhere + ".bones." + bone_name;
        int bone = index_of(bone_at_, bone_name);
        if (bone < 0) return fail(bwhere, "no such bone");
        Dictionary bd;
        if (!object(bones.get(key), bd, bwhere)) return false;
        const std::pair<const char*, Timeline::Type> kinds[] = {
            {"rotate", Timeline::ROTATE}, {"translate", Timeline::TRANSLATE}, {"scale", Timeline::SCALE}};
        for (const auto& [kname, ktype] : kinds) {
            // Declared inside the loop so that a bone with "rotate" but no "scale" does not get
            // its rotate keys read again as scale keys.
            Array keys;
            if (!list(bd, kname, keys, bwhere, MaxListItems)) return false;
            if (keys.empty()) continue;
            Timeline t;
            t.type = ktype;
            t.target = bone;
            if (!read_keys(keys, t, 0, bwhere + "." + kname)) return false;
            note(t);
            a.timelines.push_back(std::move(t));
        }
    }
    for (const Variant& key : slots.keys()) {
        std::string slot_name = key.as_string();
        std::string swhere = awhere + ".slots." + slot_name;
        int slot = index_of(slot_at_, slot_name);
        if (slot < 0) return fail(swhere, "no such slot");
        Dictionary sd;
        if (!object(slots.get(key), sd, swhere)) return false;
        Array colors, attachments;
        if (!list(sd, "color", colors, swhere, MaxListItems) ||
            !list(sd, "attachment", attachments, swhere, MaxListItems))
            return false;
        if (!colors.empty()) {
            Timeline t;
            t.type = Timeline::COLOR;
            t.target = slot;
            if (!read_keys(colors, t, 4, swhere + ".color")) return false;
            note(t);
            a.timelines.push_back(std::move(t));
        }
        if (!attachments.empty()) {
            Timeline t;
            t.type = Timeline::ATTACHMENT;
            t.target = slot;
            double prev = -1e300;
            for (size_t i = 0; i < attachments.size(); ++i) {
                std::string kwhere = strf("%s.attachment[%zu]", swhere.c_str(), i);
                Dictionary kd;
                TimelineKey k;
                std::string name;
                if (!object(attachments[i], kd, kwhere) || !number(kd, "time", k.time, kwhere) ||
                    !text(kd, "name", name, kwhere))
                    return false;
                if (k.time < prev) return fail(kwhere, "keys must be in time order");
                prev = k.time;
                t.keys.push_back(k);
                // `names` runs parallel to `keys`: entry i is the attachment name for key i, so
                // both must grow together. The name is stored as text and is not looked up in the
                // skins at this point.
                t.names.push_back(std::move(name));
            }
            note(t);
            a.timelines.push_back(std::move(t));
        }
    }
    Array orders, events;
    if (!list(d, "draw_order", orders, awhere, MaxListItems) ||
        !list(d, "events", events, awhere, MaxListItems))
        return false;
    if (!orders.empty()) {
        Timeline t;
        t.type = Timeline::DRAW_ORDER;
        double prev = -1e300;
        for (size_t i = 0; i < orders.size(); ++i) {
            std::string kwhere = strf("%s.draw_order[%zu]", awhere.c_str(), i);
            Dictionary kd;
            TimelineKey k;
            Array names;
            if (!object(orders[i], kd, kwhere) || !number(kd, "time", k.time, kwhere) ||
                !list(kd, "order", names, kwhere, MaxSlots))
                return false;
            if (k.time < prev) return fail(kwhere, "keys must be in time order");
            prev = k.time;
            std::vector<int> order;
            std::set<int> seen;
            for (const Variant& n : names) {
                int slot = index_of(slot_at_, n.as_string());
                // No repeats here and a full count below together make the list a permutation of
                // the slots. With three slots, [2, 0, 1] passes, [2, 0, 2] fails here, and [2, 0]
                // fails on its length.
                if (slot < 0 || !seen.insert(slot).second)
                    return fail(kwhere,
                                strf("\"%s\" is not a slot or is listed twice", n.as_string().c_str()));
                order.push_back(slot);
            }
            if (!order.empty() && order.size() != data.slots.size())
                return fail(kwhere, "an order lists every slot once, or none for the setup order");
            t.keys.push_back(k);
            // An empty order is stored too, so that `orders` keeps one entry for each key.
            t.orders.push_back(std::move(order));
        }
        note(t);
        a.timelines.push_back(std::move(t));
    }
    if (!events.empty()) {
        Timeline t;
        t.type = Timeline::EVENT;
        double prev = -1e300;
        for (size_t i = 0; i < events.size(); ++i) {
            std::string kwhere = strf("%s.events[%zu]", awhere.c_str(), i);
            Dictionary kd;
            TimelineKey k;
            std::string name;
            if (!object(events[i], kd, kwhere) || !number(kd, "time", k.time, kwhere) ||
                !text(kd, "name", name, kwhere, true))
                return false;
            if (k.time < prev) return fail(kwhere, "keys must be in time order");
            prev = k.time;
            Timeline::Fired f;
            f.event = index_of(event_at_, name);
            if (f.event < 0) return fail(kwhere, strf("event \"%s\" is not declared", name.c_str()));
            const EventData& e = data.events[size_t(f.event)];
            // The declared event's values go in first and the key then overrides the ones it
            // names. An event declared with int 5 and fired by a key holding only "float": 0.5
            // carries int 5, float 0.5 and the declared string.
            f.int_value = e.int_value;
            f.float_value = e.float_value;
            f.string_value = e.string_value;
            if (!integer(kd, "int", f.int_value, kwhere) || !number(kd, "float", f.float_value, kwhere) ||
                !text(kd, "string", f.string_value, kwhere))
                return false;
            t.keys.push_back(k);
            t.events.push_back(std::move(f));
        }
        note(t);
        a.timelines.push_back(std::move(t));
    }
    // A given duration wins even if keys lie beyond it. Without one the animation ends at its
    // latest key: timelines ending at 0.8 and 1.5 give 1.5, and an animation without keys gives 0.
    a.duration = duration >= 0.0 ? duration : last;
    return true;
}

}  // namespace

// On failure `error` is set and `data` is left unset; on success it is the other way round.
// `origin` only serves to label the error message and may be empty.
FigureParseResult parse_figure(std::string_view text, std::string_view origin) {
    FigureParseResult result;
    std::string prefix = origin.empty() ? std::string() : std::string(origin) + ": ";
    // Tested before parsing, so an oversized text costs neither parse time nor memory.
    if (text.size() > FigureMaxFileBytes) {
        result.error = prefix + "the file is larger than a figure may be";
        return result;
    }
    JsonParseResult json = parse_json(text);
    if (!json.ok) {
        result.error = prefix + json.error;
        return result;
    }
    if (json.value.get_type() != Variant::DICTIONARY) {
        result.error = prefix + "a figure file holds one JSON object";
        return result;
    }
    auto data = std::make_shared<SkeletonData>();
    Reader reader;
    if (!reader.read(json.value.as_dictionary(), *data)) {
        result.error = prefix + reader.error;
        return result;
    }
    // Runs once all sections are in place, and before the data is handed out, so callers receive a
    // skeleton that is already prepared.
    data->prepare();
    result.data = std::move(data);
    return result;
}

}  // namespace eng
