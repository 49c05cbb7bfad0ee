#include "engine/scene/scene_connections.h"

#include <unordered_map>

namespace eng::scene_detail {

namespace {

struct Entry {
    WeakRef<Node> root;
    std::vector<PackedScene::ConnectionData> connections;
};

struct Book {
    std::unordered_map<ObjectId, Entry> entries;
    size_t prune_at = 64;
};

Book& book() {
    static Book b;
    return b;
}

}  // namespace

void remember_connections(Node& root, const std::vector<PackedScene::ConnectionData>& connections) {
    if (connections.empty()) return;
    Book& b = book();
    // Roots that are gone leave their entries behind; sweep them now and then.
    if (b.entries.size() >= b.prune_at) {
        for (auto it = b.entries.begin(); it != b.entries.end();)
            it = it->second.root ? std::next(it) : b.entries.erase(it);
        b.prune_at = std::max<size_t>(64, b.entries.size() * 2);
    }
    Entry& e = b.entries[root.get_instance_id()];
    e.root = WeakRef<Node>(&root);
    // An inherited scene's base connects first; the inheriting file's connections follow.
    e.connections.insert(e.connections.end(), connections.begin(), connections.end());
}

std::vector<PackedScene::ConnectionData> remembered_connections(const Node& root) {
    auto it = book().entries.find(root.get_instance_id());
    if (it == book().entries.end() || it->second.root.get() != &root) return {};
    return it->second.connections;
}

}  // namespace eng::scene_detail
