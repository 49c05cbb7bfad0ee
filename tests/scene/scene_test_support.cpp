/*
 * Supplies the scene tests with Lever, whose fields, methods and signals can be reached by name,
 * and with a fixture that gives each test an empty resource folder. SetUp registers the types,
 * clears the shared journal and remembers the old resource root before switching it; TearDown puts
 * that root back.
 */
#include "tests/scene/scene_test_support.h"

#include <fstream>

#include "engine/scene/node_registry.h"

namespace scene_test {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

ENG_DEFINE_CLASS(Lever, "TestLever") {
    c.field("pulls", &Lever::pulls)
        .field("label", &Lever::label)
        .field("target", &Lever::target)
        .field("links", &Lever::links)
        .field("glow", &Lever::glow)
        .field("codes", &Lever::codes)
        .method("count_pull", &Lever::count_pull)
        .method("note_move", &Lever::note_move, {"by", "why"})
        .method("reset_pulls", &Lever::reset_pulls);
}

void Lever::_enter_tree() {
    Node2D::_enter_tree();
    journal().push_back("enter " + get_name());
}

void Lever::_ready() { journal().push_back("ready " + get_name()); }

void register_test_types() {
    static bool done = false;
    // SetUp runs this for each test, so later calls must leave the registry alone.
    if (done) return;
    done = true;
    eng::node_registry()
        .add<Lever, eng::Node2D>("Lever")
        .signal("pulled", &Lever::pulled)
        .signal("moved", &Lever::moved);
}

void SceneFiles::SetUp() {
    register_test_types();
    journal().clear();
    previous_ = eng::resource_root();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would nest folders: "A/B.c/0" becomes
    // "A_B.c_0".
    for (char& c : name)
        if (c == '/') c = '_';
    dir_ = eng::user_data_dir() / ("res-" + name);
    // Clears out what an earlier run of the same test left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    eng::set_resource_root(dir_);
}

void SceneFiles::TearDown() { eng::set_resource_root(previous_); }

void SceneFiles::write(const std::string& rel, const std::string& text) {
    std::filesystem::path file = dir_ / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace scene_test
