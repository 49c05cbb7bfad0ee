/*
 * Loads scene and resource files by path and gives callers that ask for the same file the same
 * live instance. A load brings the path to normal form, asks the cache, finds the file on disk,
 * guards against cycles and depth, and then reads it. The cache refers to resources weakly, so
 * they live as long as their users; recently read scenes are also held, within a byte budget.
 * Reading root properties follows a chain of inherited scenes through their JSON directly instead
 * of through load.
 */
#include "engine/scene/resource_loader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene_parser.h"

namespace eng {

namespace {

// Tried in this order when a path leaves its ending out: "ui/menu" finds ui/menu.scene.json before
// ui/menu.res.json.
constexpr std::string_view SCENE_ENDING = ".scene.json";
constexpr std::string_view RESOURCE_ENDING = ".res.json";

// A scene let go, held for the next load of its file.
struct KeptScene {
    std::string file;
    size_t bytes = 0;
    std::shared_ptr<Resource> scene;
};

struct Cache {
    std::map<std::string, std::weak_ptr<Resource>, std::less<>> entries;
    // Files being read right now, outermost first: a file met again instances itself.
    std::vector<std::string> loading;
    // The scenes read last, oldest first, up to `KEPT_SCENE_BYTES` of their files; all read under
    // the resource root of `kept_root`. Being held, each stays the one its path gives out.
    std::deque<KeptScene> kept;
    size_t kept_bytes = 0;
    uint64_t kept_root = 0;
};

// The root is compared at each access, so changing it needs no call here. entries stays as it is,
// since it holds nothing alive.
Cache& cache() {
    static Cache c;
    // Under another resource root, what was held for the last one goes with its last user as before.
    if (const uint64_t root = resource_root_generation(); c.kept_root != root) {
        c.kept_root = root;
        c.kept.clear();
        c.kept_bytes = 0;
    }
    return c;
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A plain relative path ("data/figures/x.figure.json": no empty, "." or ".." part) is already in
// normal form; most lookups (icons, portraits, badges every battle) ask with one.
bool is_plain_relative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so min turns npos into the length. In "a/b" the
        // second part runs from 2 to 3, then start is 4 and the loop ends.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// One file should have one cache key, so "ui/../icons/a.png" becomes "icons/a.png". Gives nothing
// for an empty path, one outside the resource root, or the root itself.
std::optional<std::string> normalise(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (is_plain_relative(path)) return std::string(path);
    if (!path_inside(resource_root(), path)) return std::nullopt;
    std::string rel = std::filesystem::path(std::string(path)).lexically_normal().generic_string();
    if (rel.empty() || rel == ".") return std::nullopt;
    return rel;
}

// Drops entries whose resource is gone, so that the map does not grow with each path ever loaded.
void prune() {
    Cache& c = cache();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.expired())
            it = c.entries.erase(it);
        else
            ++it;
    }
}

void forget_kept() {
    Cache& c = cache();
    c.kept.clear();
    c.kept_bytes = 0;
}

void keep_scene(const std::string& file, size_t bytes, const std::shared_ptr<Resource>& scene) {
    Cache& c = cache();
    // A file above the whole budget would push out the other scenes and then itself.
    if (bytes > ResourceLoader::KEPT_SCENE_BYTES) return;
    std::erase_if(c.kept, [&](const KeptScene& k) {
        if (k.file != file) return false;
        c.kept_bytes -= k.bytes;
        return true;
    });
    c.kept_bytes += bytes;
    c.kept.push_back({file, bytes, scene});
    // Oldest out first, by time of reading; a cache hit does not renew a scene. With a budget of
    // 100, adding 40 to 60 and 30 makes 130, so the 60 goes and 70 remain. The new scene fits
    // alone, so it stays.
    while (c.kept_bytes > ResourceLoader::KEPT_SCENE_BYTES) {
        c.kept_bytes -= c.kept.front().bytes;
        c.kept.pop_front();
    }
}

// The live instance a load of `rel` (normal form) gives without touching the disk, or nullptr.
std::shared_ptr<Resource> cached_instance(const std::string& rel) {
    Cache& c = cache();
    // The same order as in resolve, so a path without its ending finds the instance stored under
    // the full name.
    for (const std::string& key :
         {rel, rel + std::string(SCENE_ENDING), rel + std::string(RESOURCE_ENDING)}) {
        if (auto it = c.entries.find(key); it != c.entries.end())
            if (auto alive = it->second.lock()) return alive;
    }
    return nullptr;
}

std::optional<std::string> read_json_text(const std::string& rel, std::string& error) {
    std::filesystem::path file = res_path(rel);
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not brought into memory.
    if (size > ResourceLoader::MAX_FILE_BYTES) {
        error = strf("is larger than the %zu bytes a scene or resource file may hold",
                     ResourceLoader::MAX_FILE_BYTES);
        return std::nullopt;
    }
    std::optional<std::string> text = read_file_text(file);
    if (!text) error = "cannot be read";
    return text;
}

std::optional<Dictionary> parse_json_file(const std::string& text, std::string& error) {
    JsonParseResult parsed = parse_json(text);
    if (!parsed.ok) {
        error = "bad JSON: " + parsed.error;
        return std::nullopt;
    }
    if (parsed.value.get_type() != Variant::DICTIONARY) {
        error = "bad JSON: the file is not an object";
        return std::nullopt;
    }
    return parsed.value.as_dictionary();
}

std::optional<Dictionary> read_json_file(const std::string& rel, std::string& error) {
    std::optional<std::string> text = read_json_text(rel, error);
    return text ? parse_json_file(*text, error) : std::nullopt;
}

std::string cycle_text(const std::vector<std::string>& loading, const std::string& again) {
    std::string out;
    // Starts at the first visit, leaving out the files that led there: with a, b, c loading and b
    // met again it gives "b -> c -> b".
    auto it = std::find(loading.begin(), loading.end(), again);
    for (; it != loading.end(); ++it) out += *it + " -> ";
    return out + again;
}

std::shared_ptr<Resource> load_file(const std::string& rel) {
    std::string error;
    std::shared_ptr<Resource> res;
    // These two endings are decided before the registry is asked, so a registered type cannot take
    // them over.
    if (ends_with(rel, SCENE_ENDING) || ends_with(rel, RESOURCE_ENDING)) {
        const bool scene = ends_with(rel, SCENE_ENDING);
        std::optional<std::string> text = read_json_text(rel, error);
        std::optional<Dictionary> file = text ? parse_json_file(*text, error) : std::nullopt;
        if (file) {
            res = scene ? std::static_pointer_cast<Resource>(scene_detail::parse_scene(*file, rel, error))
                        : scene_detail::parse_resource_file(*file, rel, error);
        }
        if (res && scene) keep_scene(rel, text->size(), res);
    } else if (const ResourceTypeInfo* type = node_registry().find_resource_by_extension(rel);
               type && type->load_file) {
        res = type->load_file(res_path(rel).string());
        if (!res) error = strf("did not load as a %s", type->name.c_str());
    } else {
        error = "is of no kind that loads";
    }
    if (!res) {
        log_error(strf("[Scene] %s: %s", rel.c_str(), error.c_str()));
        return nullptr;
    }
    res->set_path(rel);
    return res;
}

}  // namespace

std::optional<std::string> ResourceLoader::resolve(std::string_view path) {
    std::optional<std::string> rel = normalise(path);
    if (!rel) return std::nullopt;
    if (file_exists(res_path(*rel))) return rel;
    for (std::string_view ending : {SCENE_ENDING, RESOURCE_ENDING}) {
        std::string with = *rel + std::string(ending);
        if (file_exists(res_path(with))) return with;
    }
    return std::nullopt;
}

std::shared_ptr<Resource> ResourceLoader::load(std::string_view path) {
    std::optional<std::string> rel = normalise(path);
    if (!rel) {
        log_error(
            strf("[Scene] %.*s: the path leaves the packaged resources", int(path.size()), path.data()));
        return nullptr;
    }
    Cache& c = cache();
    // A cached instance answers without touching the disk.
    if (std::shared_ptr<Resource> alive = cached_instance(*rel)) return alive;
    std::optional<std::string> file = resolve(*rel);
    if (!file) {
        log_error(strf("[Scene] %s: no such file", rel->c_str()));
        return nullptr;
    }
    // A file's entry is written after its load, so one still being read misses the cache and is
    // caught here; otherwise the nested loads would not end.
    if (std::find(c.loading.begin(), c.loading.end(), *file) != c.loading.end()) {
        log_error(strf("[Scene] %s: the scene instances itself (%s)", file->c_str(),
                       cycle_text(c.loading, *file).c_str()));
        return nullptr;
    }
    // loading does not hold this file yet: with a limit of 3, a file is refused when 3 are already
    // open.
    if (c.loading.size() >= MAX_INSTANCE_DEPTH) {
        log_error(strf("[Scene] %s: instances nest more than %zu scenes deep (under %s)", file->c_str(),
                       MAX_INSTANCE_DEPTH, c.loading.front().c_str()));
        return nullptr;
    }
    // Loads started while parsing see this file in the list. load_file reports failure by
    // returning null, so the pop is reached then too.
    c.loading.push_back(*file);
    std::shared_ptr<Resource> res = load_file(*file);
    c.loading.pop_back();
    // Keyed by the resolved name, ending included, so both spellings share one entry. A failed
    // load leaves none and is tried again next time.
    if (res) {
        prune();
        c.entries[*file] = res;
    }
    return res;
}

std::shared_ptr<Resource> ResourceLoader::reload(std::string_view path) {
    if (std::optional<std::string> file = resolve(path)) {
        // Makes the load below miss the cache. Holders of the old instance keep it, live scenes
        // that instance it included.
        cache().entries.erase(*file);
        // Held scenes may instance the old one.
        forget_kept();
    }
    return load(path);
}

// True also for a resource put in by set_cached that has no file, while something keeps it alive.
bool ResourceLoader::exists(std::string_view path) {
    // What a load answers from the cache needs no look at the disk (icons and badges every battle).
    if (std::optional<std::string> rel = normalise(path); rel && cached_instance(*rel)) return true;
    return resolve(path).has_value();
}

std::vector<std::string> ResourceLoader::list_folder(std::string_view folder, ListFilter filter) {
    // normalise refuses the root itself, so its names are answered here.
    if (folder.empty() || folder == "." || folder == "/") return list_dir(resource_root(), filter);
    std::optional<std::string> rel = normalise(folder);
    if (!rel) return {};
    return list_dir(res_path(*rel), filter);
}

std::optional<Dictionary> ResourceLoader::read_root_properties(std::string_view path) {
    std::vector<std::string> chain;
    std::vector<Dictionary> files;
    std::string next(path);
    const NodeTypeInfo* type = nullptr;
    // Walk down to the scene that names the root's type; each inheriting file overrides its base.
    while (true) {
        std::optional<std::string> file = resolve(next);
        if (!file) {
            log_error(strf("[Scene] %s: no such file", next.c_str()));
            return std::nullopt;
        }
        if (std::find(chain.begin(), chain.end(), *file) != chain.end()) {
            log_error(strf("[Scene] %s: the scene instances itself (%s)", file->c_str(),
                           cycle_text(chain, *file).c_str()));
            return std::nullopt;
        }
        chain.push_back(*file);
        std::string error;
        std::optional<Dictionary> json = read_json_file(*file, error);
        std::string base;
        if (!json || !scene_detail::root_origin(*json, base, type, error)) {
            log_error(strf("[Scene] %s: %s", file->c_str(), error.c_str()));
            return std::nullopt;
        }
        files.push_back(std::move(*json));
        // An empty base means this file names the root's type, so root_origin must have set type
        // by now; it is dereferenced below.
        if (base.empty()) break;
        next = base;
    }
    Dictionary out;
    // Base first, so inheriting files override: with orc inheriting enemy, files holds orc, enemy,
    // and index 1 is applied before 0. chain runs parallel and gives the file name for the
    // message.
    for (size_t i = files.size(); i-- > 0;) {
        std::string error;
        if (!scene_detail::parse_root_properties(files[i], chain[i], *type, out, error)) {
            log_error(strf("[Scene] %s: %s", chain[i].c_str(), error.c_str()));
            return std::nullopt;
        }
    }
    return out;
}

bool ResourceLoader::is_cached(std::string_view path) {
    std::optional<std::string> rel = normalise(path);
    return rel && cached_instance(*rel);
}

// Stored weakly, so the caller must keep the resource alive. The key is the path's normal form
// with no ending added; a bad path or a null resource changes nothing.
void ResourceLoader::set_cached(std::string_view path, const std::shared_ptr<Resource>& resource) {
    std::optional<std::string> rel = normalise(path);
    if (!rel || !resource) return;
    resource->set_path(*rel);
    prune();
    // Held scenes may instance the old one.
    forget_kept();
    cache().entries[*rel] = resource;
}

size_t ResourceLoader::cached_count() {
    prune();
    return cache().entries.size();
}

}  // namespace eng
