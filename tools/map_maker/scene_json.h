#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

// A small JSON value that keeps its keys in the order they are set, written the way the game's
// scene files read best: objects one key a line, lists of numbers and of points on one line.

namespace map_maker {

class Json {
public:
    enum class Kind { NUL, BOOL, NUMBER, TEXT, LIST, OBJECT };

    Json() = default;
    Json(bool b) : kind_(Kind::BOOL), flag_(b) {}
    Json(int n) : kind_(Kind::NUMBER), number_(n) {}
    Json(double n) : kind_(Kind::NUMBER), number_(n) {}
    Json(const char* t) : kind_(Kind::TEXT), text_(t) {}
    Json(std::string t) : kind_(Kind::TEXT), text_(std::move(t)) {}
    Json(eng::Vector2 p);
    Json(const eng::Rect2& r);

    static Json list() { return Json(Kind::LIST); }
    static Json object() { return Json(Kind::OBJECT); }
    static Json points(const std::vector<eng::Vector2>& pts);
    static Json texts(const std::vector<std::string>& texts);

    // Objects: sets a key (appended the first time).
    Json& set(const std::string& key, Json value);
    // Lists: appends.
    Json& add(Json value);
    bool empty() const { return items_.empty() && members_.empty(); }

    std::string write() const;

private:
    explicit Json(Kind k) : kind_(k) {}
    void write(std::string& out, int indent) const;
    bool inline_list() const;

    Kind kind_ = Kind::NUL;
    bool flag_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

// A node of a scene file: {"name", "type" or "instance", "groups", "properties", "children"}.
struct SceneNode {
    std::string name;
    std::string type;
    std::string instance;
    std::vector<std::string> groups;
    Json properties = Json::object();
    std::vector<SceneNode> children;
    // Property changes of an instance's own nodes, by path below its root; the instance is then editable.
    std::vector<std::pair<std::string, Json>> edits;

    SceneNode& prop(const std::string& key, Json value) {
        properties.set(key, std::move(value));
        return *this;
    }
    SceneNode& child(SceneNode node) {
        children.push_back(std::move(node));
        return children.back();
    }
    Json to_json() const;
};
SceneNode make_node(const std::string& name, const std::string& type);
// {"res": id} and {"node": path}.
Json res(const std::string& id);
Json node_ref(const std::string& path);

}  // namespace map_maker
