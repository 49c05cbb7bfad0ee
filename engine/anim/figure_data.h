#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/anim/skeleton_data.h"

namespace eng {

// A figure file as a loadable resource: the skeleton data every sprite of that figure shares.
class FigureData {
public:
    // Loads `path` (relative paths from the packaged resources), once per path while someone holds
    // it. A missing or broken file logs one "[Figure]" line naming it and gives nullptr. The figures
    // used last stay loaded after their users let go, up to `KeptFileBytes` of figure files; a file
    // changed on disk since is read again.
    static std::shared_ptr<const FigureData> load(const std::string& path);
    static constexpr size_t KeptFileBytes = size_t(2) << 20;
    // Builds from text; `path` is kept for messages and texture paths.
    static std::shared_ptr<const FigureData> from_text(std::string_view text, const std::string& path);

    const std::string& get_path() const { return path_; }
    const SkeletonDataRef& get_skeleton_data() const { return data_; }

    FigureData(std::string path, SkeletonDataRef data) : path_(std::move(path)), data_(std::move(data)) {}

private:
    std::string path_;
    SkeletonDataRef data_;
};

using FigureDataRef = std::shared_ptr<const FigureData>;

}  // namespace eng
