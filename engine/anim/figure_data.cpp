#include "engine/anim/figure_data.h"

#include "engine/anim/figure_codec.h"
#include "engine/core/files.h"
#include "engine/core/kept_resources.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Loaded figures by path; the ones used last stay parsed after their sprites go, so the next
// battle's effect icons and units do not read their figure files again.
KeptResources<const FigureData>& cache() {
    static KeptResources<const FigureData> figures(FigureData::KeptFileBytes);
    return figures;
}

// Figures and their images are packaged files: a path that leaves the resources is refused, so a
// damaged file can neither open nor show anything else on the machine.
std::optional<std::filesystem::path> resolve(const std::string& path) {
    return path_inside(resource_root(), path);
}

// Region and mesh images load beside the figure; a missing image leaves its attachment blank.
void load_textures(SkeletonData& data) {
    for (const SkinRef& skin : data.skins) {
        for (const auto& [key, attachment] : skin->entries()) {
            if (attachment->texture_path.empty() || attachment->texture) continue;
            auto& a = const_cast<Attachment&>(*attachment);
            std::optional<std::filesystem::path> file = resolve(a.texture_path);
            if (!file) {
                log_warning(strf("[Figure] %s: image path \"%s\" is not inside the game's resources",
                                 data.name.c_str(), a.texture_path.c_str()));
                continue;
            }
            a.texture = Texture::load(file->string());
            if (!a.texture)
                log_warning(
                    strf("[Figure] %s: image \"%s\" is missing", data.name.c_str(), a.texture_path.c_str()));
        }
    }
}

}  // namespace

std::shared_ptr<const FigureData> FigureData::from_text(std::string_view text, const std::string& path) {
    FigureParseResult parsed = parse_figure(text, path);
    if (!parsed.data) {
        log_error("[Figure] " + parsed.error);
        return nullptr;
    }
    load_textures(*parsed.data);
    return std::make_shared<const FigureData>(path, std::move(parsed.data));
}

std::shared_ptr<const FigureData> FigureData::load(const std::string& path) {
    std::optional<std::filesystem::path> inside = resolve(path);
    if (!inside) {
        log_error(strf("[Figure] %s: the path is not inside the game's resources", path.c_str()));
        return nullptr;
    }
    const std::filesystem::path& file = *inside;
    // By the file itself: tests point the resources at folders of their own.
    auto& figures = cache();
    const std::string key = file.string();
    if (FigureDataRef kept = figures.find(key)) return kept;
    const FileStamp stamp = file_stamp(file);
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        log_error(strf("[Figure] %s: the file cannot be read", path.c_str()));
        return nullptr;
    }
    if (size > FigureMaxFileBytes) {
        log_error(strf("[Figure] %s: the file is larger than a figure may be", path.c_str()));
        return nullptr;
    }
    std::optional<std::string> text = read_file_text(file);
    if (!text) {
        log_error(strf("[Figure] %s: the file cannot be read", path.c_str()));
        return nullptr;
    }
    auto figure = from_text(*text, path);
    if (figure) figures.add(key, file, stamp, figure, text->size());
    return figure;
}

}  // namespace eng
