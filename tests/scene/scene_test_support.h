#pragma once
// Map-like node types and a private resource folder for the scene tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/files.h"
#include "engine/core/node2d.h"
#include "engine/geom/curve_2d.h"

namespace scene_test {

// Lifecycle lines ("enter Gate", "ready Gate") of every Lever, in order.
std::vector<std::string>& journal();

// A lever placed on a map: it counts pulls, names a target node and glows with a gradient.
class Lever : public eng::Node2D, public eng::Reflected {
    ENG_CLASS(Lever)
public:
    int64_t pulls = 0;
    std::string label;
    eng::ObjectRef target;
    // Levers pulled along with this one.
    std::vector<eng::ObjectRef> links;
    std::shared_ptr<eng::Gradient> glow;
    std::vector<int64_t> codes;
    std::vector<std::string> notes;

    eng::Signal<> pulled;
    eng::Signal<int64_t> moved;

    void count_pull() { ++pulls; }
    void note_move(int64_t by, std::string why) { notes.push_back(why + " " + std::to_string(by)); }
    void reset_pulls() { pulls = 0; }

protected:
    void _enter_tree() override;
    void _ready() override;
};

// Registers the test types once.
void register_test_types();

// Packaged resources read from a folder of the test's own.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void write(const std::string& rel, const std::string& text);
    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};

}  // namespace scene_test
