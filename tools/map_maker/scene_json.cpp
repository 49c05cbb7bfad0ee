/*
 * Builds JSON values in memory and prints them as indented text, and turns a tree of scene nodes
 * into such values. SceneNode::to_json walks a node and its children into one Json object, and
 * Json::write then prints it. Members and items keep the order they were added in, so the same
 * scene gives the same text each time.
 */
#include "tools/map_maker/scene_json.h"

#include <cmath>
#include <cstdio>

namespace map_maker {

Json::Json(eng::Vector2 p) : kind_(Kind::LIST) {
    items_.emplace_back(p.x);
    items_.emplace_back(p.y);
}

// Flattened to four numbers: x, y, width, height.
Json::Json(const eng::Rect2& r) : kind_(Kind::LIST) {
    for (double v : {r.position.x, r.position.y, r.size.x, r.size.y}) items_.emplace_back(v);
}

Json Json::points(const std::vector<eng::Vector2>& pts) {
    Json out = list();
    for (eng::Vector2 p : pts) out.add(p);
    return out;
}

Json Json::texts(const std::vector<std::string>& texts) {
    Json out = list();
    for (const std::string& t : texts) out.add(t);
    return out;
}

// Replacing a key keeps its old place: setting a, b and then a again leaves a first, with the new
// value. The search is linear, and returning the object lets calls be chained. Members are printed
// only if the value is an object.
Json& Json::set(const std::string& key, Json value) {
    for (auto& [k, v] : members_)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    members_.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::add(Json value) {
    items_.push_back(std::move(value));
    return *this;
}

// A list stays on one line if it holds numbers, texts, flags or lists of plain numbers, such as
// [[0, 0], [40, 0]] for points. A null, an object or deeper nesting spreads it over several lines.
bool Json::inline_list() const {
    for (const Json& item : items_) {
        if (item.kind_ == Kind::NUMBER || item.kind_ == Kind::TEXT || item.kind_ == Kind::BOOL) continue;
        if (item.kind_ != Kind::LIST) return false;
        for (const Json& inner : item.items_)
            if (inner.kind_ != Kind::NUMBER) return false;
    }
    return true;
}

namespace {

// Whole numbers without a point; others to a thousandth, trailing zeros cut.
void write_number(std::string& out, double n) {
    // Rounding comes first, so that 2.0004 counts as whole and prints as 2. It can also turn
    // -0.0004 into a negative zero, which the next line clears.
    double r = std::round(n * 1000) / 1000;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    if (r == std::floor(r) && std::abs(r) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", r);
    } else {
        // A fraction keeps a non-zero digit after the point, which stops the cutting: 1.25 prints
        // as 1.250 and loses one zero.
        std::snprintf(buf, sizeof buf, "%.3f", r);
        std::string s(buf);
        while (s.back() == '0') s.pop_back();
        out += s;
        return;
    }
    out += buf;
}

void write_text(std::string& out, const std::string& t) {
    out += '"';
    for (char c : t) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// The caller has already placed the cursor, so the first line gets no padding; only inner lines
// and the closing bracket are padded, two spaces a level. No newline follows the value.
void Json::write(std::string& out, int indent) const {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    switch (kind_) {
        case Kind::NUL: out += "null"; return;
        case Kind::BOOL: out += flag_ ? "true" : "false"; return;
        case Kind::NUMBER: write_number(out, number_); return;
        case Kind::TEXT: write_text(out, text_); return;
        case Kind::LIST:
            if (items_.empty()) {
                out += "[]";
                return;
            }
            if (inline_list()) {
                out += '[';
                for (size_t i = 0; i < items_.size(); ++i) {
                    if (i) out += ", ";
                    items_[i].write(out, indent);
                }
                out += ']';
                return;
            }
            out += "[\n";
            for (size_t i = 0; i < items_.size(); ++i) {
                out += inner;
                items_[i].write(out, indent + 1);
                out += i + 1 < items_.size() ? ",\n" : "\n";
            }
            out += pad + "]";
            return;
        case Kind::OBJECT:
            if (members_.empty()) {
                out += "{}";
                return;
            }
            // A reference ({"res": id}, {"node": path}) stays on its line.
            if (members_.size() == 1 && members_[0].second.kind_ == Kind::TEXT) {
                // Any object with a single text member takes this form, so a dialogue area's one
                // speaker path prints on one line too.
                out += "{";
                write_text(out, members_[0].first);
                out += ": ";
                write_text(out, members_[0].second.text_);
                out += "}";
                return;
            }
            out += "{\n";
            for (size_t i = 0; i < members_.size(); ++i) {
                out += inner;
                write_text(out, members_[i].first);
                out += ": ";
                members_[i].second.write(out, indent + 1);
                out += i + 1 < members_.size() ? ",\n" : "\n";
            }
            out += pad + "}";
            return;
    }
}

std::string Json::write() const {
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

SceneNode make_node(const std::string& name, const std::string& type) {
    SceneNode n;
    n.name = name;
    n.type = type;
    return n;
}

// A node with an instance is written without its type. Empty groups, properties, edits and
// children are left out, and children are converted recursively in their order.
Json SceneNode::to_json() const {
    Json n = Json::object();
    n.set("name", name);
    if (!instance.empty())
        n.set("instance", instance);
    else
        n.set("type", type);
    if (!groups.empty()) n.set("groups", Json::texts(groups));
    if (!properties.empty()) n.set("properties", properties);
    if (!edits.empty()) {
        // Edits reach into the instanced scene, so the node is marked editable whenever it has
        // some.
        n.set("editable", true);
        Json list = Json::list();
        for (const auto& [path, props] : edits)
            list.add(Json::object().set("path", path).set("properties", props));
        n.set("edits", std::move(list));
    }
    if (!children.empty()) {
        Json list = Json::list();
        for (const SceneNode& c : children) list.add(c.to_json());
        n.set("children", std::move(list));
    }
    return n;
}

Json res(const std::string& id) { return Json::object().set("res", id); }
Json node_ref(const std::string& path) { return Json::object().set("node", path); }

}  // namespace map_maker
