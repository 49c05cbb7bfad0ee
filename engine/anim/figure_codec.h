#pragma once

#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"

// Figure files: skeletons, skins and animations as JSON of our own (figure_format.md).

namespace eng {

// Files larger than this are refused before parsing.
constexpr size_t FigureMaxFileBytes = 16 * 1024 * 1024;

struct FigureParseResult {
    std::shared_ptr<SkeletonData> data;  // nullptr when the text is not a valid figure
    std::string error;                   // "bones[3]: parent \"hips\" is not an earlier bone"
};

// `origin` names the text in errors (a path). Nothing is logged here.
FigureParseResult parse_figure(std::string_view text, std::string_view origin = {});
// The figure as JSON text, one small object or number list per line, so diffs of generated
// figures stay readable. parse_figure(write_figure(d)) gives the same figure back.
std::string write_figure(const SkeletonData& data);

}  // namespace eng
