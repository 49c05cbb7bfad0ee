#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/files.h"

namespace quib::test {

namespace fs = std::filesystem;

// The game's packaged resources with some files added or replaced: every folder on the way to a
// written file is a folder of its own whose other entries link to the real ones.
class ResourceOverlay {
public:
    ResourceOverlay() : real_(eng::resource_root()), dir_(eng::user_data_dir() / "resources") {
        // Links only: the real files stay as they are.
        fs::remove_all(dir_);
        open_folder("");
        eng::set_resource_root(dir_);
    }
    ~ResourceOverlay() { eng::set_resource_root(real_); }

    void write(const std::string& rel, const std::string& text) {
        fs::path folder;
        for (const fs::path& part : fs::path(rel).parent_path()) open_folder(folder /= part);
        fs::remove(dir_ / rel);
        std::ofstream(dir_ / rel) << text;
    }
    void remove(const std::string& rel) {
        fs::path folder;
        for (const fs::path& part : fs::path(rel).parent_path()) open_folder(folder /= part);
        fs::remove(dir_ / rel);
    }
    std::string read_real(const std::string& rel) const {
        std::ifstream in(real_ / rel);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void open_folder(const fs::path& rel) {
        const fs::path here = dir_ / rel;
        if (fs::is_symlink(here)) {
            fs::remove(here);
        } else if (fs::is_directory(here)) {
            return;
        }
        fs::create_directories(here);
        if (!fs::is_directory(real_ / rel)) return;
        for (const fs::directory_entry& e : fs::directory_iterator(real_ / rel))
            fs::create_symlink(e.path(), here / e.path().filename());
    }

    fs::path real_;
    fs::path dir_;
};

}  // namespace quib::test
