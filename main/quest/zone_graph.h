#pragma once

#include <map>
#include <string>
#include <vector>

namespace quib {

// Which map leads to which, from the exits every map scene declares; answers the first step of a
// shortest way from one map to another.
class ZoneGraph {
public:
    static constexpr const char* ZonesRoot = "main/zone/zones";

    // Map name to the maps its exits lead to, in the scene's order.
    std::map<std::string, std::vector<std::string>> adj;

    // Reads every map scene's exits under the zones folder, without building any map; once per run
    // and resource root.
    void bake_from_disk();
    // The neighbour of `current_map` on a shortest way to `target_map`; "" without one. Exits go one
    // way: only those a map declares count.
    std::string next_hop_from(const std::string& current_map, const std::string& target_map) const;
    void clear_routes() { routes_.clear(); }

private:
    void bake_folder(const std::string& folder);
    // Each pair of maps is searched once per run.
    mutable std::map<std::string, std::string> routes_;
};

}  // namespace quib
