#pragma once

#include <memory>
#include <string>

#include "engine/core/class_info.h"

namespace eng {

// Shared data that scenes and nodes refer to: textures, fonts, sounds, curves, skins. Resources are
// held by shared pointers; a value holds one as a record, so field tables carry them like any field.
// The path is the packaged file it came from, empty for resources made in code or inside a file.
class Resource : public Record {
    ENG_CLASS(Resource)
public:
    const std::string& get_path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

using ResourceRef = std::shared_ptr<Resource>;

}  // namespace eng
