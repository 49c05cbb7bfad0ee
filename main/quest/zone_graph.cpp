/*
 * Reads which maps lead to which from the packaged map files and answers which neighbouring map to
 * enter first on the way to a distant one. Baking fills the adjacency lists, and the route search
 * walks them breadth first and remembers its answers. Those answers hold only for the lists they
 * were found in, so baking drops them.
 */
#include "main/quest/zone_graph.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/core/files.h"
#include "engine/scene/resource_loader.h"

namespace quib {

namespace {

// The map scene file that the zone system loads from each map folder.
constexpr const char* MapSceneName = "map.scene.json";

// The part after the last slash: "a/b/glade" gives "glade", and a name without a slash is returned
// whole.
std::string last_component(const std::string& folder) {
    const size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

void ZoneGraph::bake_from_disk() {
    // The packaged maps do not change while the game runs: each world after the first copies the
    // exits read for the same resource root.
    struct Baked {
        std::filesystem::path root;
        std::map<std::string, std::vector<std::string>> adj;
    };
    static std::optional<Baked> baked;
    routes_.clear();
    const std::filesystem::path root = eng::resource_root();
    if (baked && baked->root == root) {
        adj = baked->adj;
        return;
    }
    adj.clear();
    bake_folder(ZonesRoot);
    // One root is remembered at a time; baking under another root replaces it.
    baked = Baked{root, adj};
}

void ZoneGraph::bake_folder(const std::string& folder) {
    for (const std::string& entry : eng::ResourceLoader::list_folder(folder, eng::ListFilter::FILES)) {
        if (entry != MapSceneName) continue;
        std::vector<std::string> exits;
        if (std::optional<eng::Dictionary> root =
                eng::ResourceLoader::read_root_properties(folder + "/" + entry)) {
            const eng::Variant list = root->get("exit_maps");
            if (list.get_type() == eng::Variant::ARRAY) {
                for (const eng::Variant& name : list.as_array()) {
                    const std::string text = name.as_string();
                    if ((name.get_type() == eng::Variant::STRING ||
                         name.get_type() == eng::Variant::STRING_NAME) &&
                        !text.empty())
                        exits.push_back(text);
                }
            }
        }
        // Maps are keyed by their folder's name alone: a name met twice keeps the list read last.
        adj[last_component(folder)] = std::move(exits);
    }
    for (const std::string& sub : eng::ResourceLoader::list_folder(folder, eng::ListFilter::DIRS)) {
        if (sub.empty() || sub.front() == '.') continue;
        bake_folder(folder + "/" + sub);
    }
}

// Returns an empty string when either name is empty, the maps are the same or no route exists. If
// A leads to B and C, and B leads to D, then going from A to D gives B.
std::string ZoneGraph::next_hop_from(const std::string& current_map, const std::string& target_map) const {
    if (current_map.empty() || target_map.empty() || current_map == target_map) return "";
    const std::string key = current_map + "|" + target_map;
    if (auto it = routes_.find(key); it != routes_.end()) return it->second;

    std::string answer;
    if (adj.count(current_map)) {
        // Each map records the one it was first reached from, which also marks it as visited, so
        // loops between maps end. Among equally short routes the exit listed first wins.
        std::unordered_map<std::string, std::string> parent{{current_map, ""}};
        std::deque<std::string> queue{current_map};
        while (!queue.empty()) {
            const std::string map = queue.front();
            queue.pop_front();
            if (map == target_map) {
                // Walks back from the target until the step whose parent is the starting map. This
                // ends because the two maps differ.
                std::string step = map;
                while (parent[step] != current_map) step = parent[step];
                answer = step;
                break;
            }
            const auto exits = adj.find(map);
            if (exits == adj.end()) continue;
            for (const std::string& next : exits->second) {
                if (parent.count(next)) continue;
                parent[next] = map;
                queue.push_back(next);
            }
        }
    }
    // Failed searches are stored too, so an unreachable target is not searched for on every frame
    // that the arrow asks.
    routes_[key] = answer;
    return answer;
}

}  // namespace quib
