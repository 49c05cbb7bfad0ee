/*
 * Measures how long the engine takes to turn scene files into node trees. A fixture writes a lamp
 * prop and a large map as JSON into a temporary folder and points the global resource root there
 * for as long as it lives. One benchmark times the load plus the build, the other loads once and
 * times only the build. Both destroy the built nodes while the clock is stopped.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"

namespace {

// A map of about 5,000 nodes: 10 map spaces, each with 49 plain props and 50 instances of a
// 9-node prop scene (a lamp with its light, flicker timer and decals).
class MapFiles {
public:
    MapFiles() {
        dir_ = std::filesystem::temp_directory_path() / "quib-scene-bench";
        // Clears whatever an earlier run left behind, so the folder holds just the files written
        // here.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "props");
        std::filesystem::create_directories(dir_ / "maps");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(dir_ / "props/lamp.scene.json") << R"({"scene": 1,
  "resources": {"mesh": {"type": "MultiMesh", "properties": {"vertices": [[-8, -8], [8, -8], [8, 8], [-8, 8]],
      "uvs": [[0, 0], [1, 0], [1, 1], [0, 1]], "indices": [0, 1, 2, 0, 2, 3]}}},
  "root": {"name": "Lamp", "type": "Node2D", "properties": {"z_index": 1}, "children": [
    {"name": "Light", "type": "PointLight2D", "properties": {"color": [1, 0.8, 0.5, 1], "energy": 0.7}},
    {"name": "Flicker", "type": "Timer", "properties": {"wait_time": 0.2, "autostart": true}},
    {"name": "Base", "type": "Node2D", "properties": {"position": [0, 12]}, "children": [
      {"name": "Decals", "type": "MultiMeshInstance2D", "properties": {"multimesh": {"res": "mesh"}}},
      {"name": "Shadow", "type": "Node2D", "properties": {"modulate": [0, 0, 0, 0.4], "scale": [1.2, 0.5]}},
      {"name": "Glow", "type": "CanvasModulate"}]},
    {"name": "Top", "type": "Node2D", "properties": {"position": [0, -20]}},
    {"name": "Mark", "type": "Node2D", "groups": ["lamps"]}]}})";
        std::string map = R"({"scene": 1, "root": {"name": "Map", "type": "Node2D", "children": [)";
        for (int s = 0; s < 10; ++s) {
            map += (s ? "," : "") + std::string(R"({"name": "Space)") + std::to_string(s) +
                   R"(", "type": "Node2D", "properties": {"y_sort_enabled": true}, "children": [)";
            for (int i = 0; i < 99; ++i) {
                std::string name = (i % 2 ? "Lamp" : "Rock") + std::to_string(i);
                std::string pos =
                    "[" + std::to_string(i * 13 % 1400) + ", " + std::to_string(s * 80 + i % 7) + "]";
                map += i ? "," : "";
                // Even numbers below 98 become plain nodes (0 to 96, 49 of them). The 49 odd ones
                // and 98 become lamp instances, so the last is named Rock98 yet is a lamp. One
                // space is 1 + 49 + 50 * 9 = 500 nodes, and the map is 10 * 500 + 1 = 5,001.
                if (i % 2 == 0 && i < 98)
                    map += R"({"name": ")" + name + R"(", "type": "Node2D", "properties": {"position": )" +
                           pos + R"(, "rotation": 0.25}})";
                else
                    map += R"({"name": ")" + name +
                           R"(", "instance": "props/lamp", "properties": {"position": )" + pos + "}}";
            }
            map += "]}";
        }
        map += "]}}";
        std::ofstream(dir_ / "maps/big.scene.json") << map;
        // Saved before the change, so the destructor can put the old root back.
        previous_ = eng::resource_root();
        eng::set_resource_root(dir_);
    }
    ~MapFiles() {
        eng::set_resource_root(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_, previous_;
};

// Loading the map file (and its prop scene) and building it: target under 30 ms in Release.
void BM_LoadAndInstantiateMap(benchmark::State& state) {
    MapFiles files;
    int nodes = 0;
    for (auto _ : state) {
        auto scene = eng::ResourceLoader::load_scene("maps/big");
        std::unique_ptr<eng::Node> map = scene ? scene->instantiate() : nullptr;
        if (!map) {
            state.SkipWithError("the map did not load");
            break;
        }
        state.PauseTiming();
        // Counted afresh for each map, so the counter shows one map and not a sum over the
        // iterations.
        nodes = 0;
        std::vector<eng::Node*> stack{map.get()};
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            ++nodes;
            for (eng::Node* c : n->get_children()) stack.push_back(c);
        }
        // Both are released before the clock restarts; left to the end of the loop body, their
        // destruction would be timed.
        map.reset();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_LoadAndInstantiateMap)->Unit(benchmark::kMillisecond);

// Building the already loaded map again, as a second visit does.
void BM_InstantiateLoadedMap(benchmark::State& state) {
    MapFiles files;
    // Loaded outside the loop, so reading and parsing the files stay out of the result.
    auto scene = eng::ResourceLoader::load_scene("maps/big");
    for (auto _ : state) {
        std::unique_ptr<eng::Node> map = scene->instantiate();
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateLoadedMap)->Unit(benchmark::kMillisecond);

}  // namespace
