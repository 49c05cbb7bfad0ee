/*
 * Builds the quest manifest from the definition files and checks the two against each other. Both
 * jobs begin with the recursive folder scan, which loads each definition and returns the list
 * sorted by id. Building turns that list into JSON text and writes it; checking compares its ids
 * with those in the loaded manifest. The sort order carries on into the game, because the
 * catalogue and the daily pool keep manifest order.
 */
#include "main/quest/quest_manifest.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/resource_loader.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"

namespace quib {

namespace {

constexpr std::string_view ResourceEnding = ".res.json";

// The JSON writer adds the quotes and the escapes, so an id or path containing a quote mark still
// gives valid text.
std::string quote(const std::string& text) { return eng::write_json_compact(eng::Variant(text)); }

void scan_folder(const std::string& folder, std::vector<QuestDefFile>& out) {
    // A folder that exists but is empty passes without a warning.
    if (!eng::ResourceLoader::exists(folder) && eng::ResourceLoader::list_folder(folder).empty()) {
        QuestGlob::Log.warning(eng::strf("build_quest_manifest: could not open %s", folder.c_str()));
        return;
    }
    for (const std::string& name : eng::ResourceLoader::list_folder(folder, eng::ListFilter::FILES)) {
        // The length test drops a file called just .res.json, which would leave an empty name.
        if (name.size() <= ResourceEnding.size() || !name.ends_with(ResourceEnding)) continue;
        // For example, main/quest/defs/a.res.json becomes main/quest/defs/a, the form that the
        // loader takes.
        const std::string path = folder + "/" + name.substr(0, name.size() - ResourceEnding.size());
        auto def = eng::ResourceLoader::load_as<QuestDef>(path);
        if (def && !def->quest_id.empty()) out.push_back({def->quest_id, path, def->display_name});
    }
    for (const std::string& sub : eng::ResourceLoader::list_folder(folder, eng::ListFilter::DIRS))
        scan_folder(folder + "/" + sub, out);
}

}  // namespace

std::vector<QuestDefFile> scan_quest_def_files() {
    std::vector<QuestDefFile> out;
    scan_folder(QuestGlob::DefDirectory, out);
    // The sort is stable, so files sharing an id stay in scan order, a folder's own files before
    // those of its subfolders. That order decides which of them the catalogue keeps.
    std::stable_sort(out.begin(), out.end(), [](const QuestDefFile& a, const QuestDefFile& b) {
        return a.quest_id.str() < b.quest_id.str();
    });
    return out;
}

std::string quest_manifest_text(const std::vector<QuestDefFile>& defs) {
    // Keyed by position: two files may claim one id, and the later one wins in the catalogue.
    std::string resources, list;
    for (size_t i = 0; i < defs.size(); ++i) {
        // The first key is the plain id and later ones add their position: files with the ids a,
        // a, b get the keys a, a#1, b#2.
        const std::string key = quote(defs[i].quest_id.str() + (i ? "#" + std::to_string(i) : ""));
        resources += (i ? ",\n" : "") + std::string("    ") + key +
                     ": {\"type\": \"QuestDef\", \"path\": " + quote(defs[i].path) + "}";
        list += (i ? ",\n" : "") + std::string("      {\"res\": ") + key + "}";
    }
    return "{\n  \"resource\": 1,\n  \"type\": \"QuestDefManifest\",\n  \"resources\": {\n" + resources +
           "\n  },\n  \"properties\": {\n    \"defs\": [\n" + list + "\n    ]\n  }\n}\n";
}

bool check_quest_manifest() {
    std::map<std::string, std::string> on_disk;
    // emplace keeps the first path of a repeated id. The path only serves the warning, as the
    // comparison goes by id.
    for (const QuestDefFile& file : scan_quest_def_files()) on_disk.emplace(file.quest_id.str(), file.path);
    std::set<std::string> listed;
    // A manifest that does not load leaves this set empty, so every quest on disk is then reported
    // as lacking.
    if (auto manifest = eng::ResourceLoader::load_as<QuestDefManifest>(QuestGlob::ManifestPath)) {
        for (const std::shared_ptr<QuestDef>& def : manifest->defs) {
            if (def && !def->quest_id.empty()) listed.insert(def->quest_id.str());
        }
    }
    bool agree = true;
    for (const auto& [id, path] : on_disk) {
        if (listed.count(id)) continue;
        agree = false;
        QuestGlob::Log.warning(
            eng::strf("%s lacks the quest %s of %s", QuestGlob::ManifestPath, id.c_str(), path.c_str()));
    }
    for (const std::string& id : listed) {
        if (on_disk.count(id)) continue;
        agree = false;
        QuestGlob::Log.warning(eng::strf("%s lists the quest %s, which has no file under %s",
                                         QuestGlob::ManifestPath, id.c_str(), QuestGlob::DefDirectory));
    }
    if (!agree)
        QuestGlob::Log.warning(eng::strf("run build_quest_manifest to rebuild %s", QuestGlob::ManifestPath));
    return agree;
}

bool build_quest_manifest(const std::filesystem::path& manifest_file) {
    const std::vector<QuestDefFile> defs = scan_quest_def_files();
    if (!eng::write_file_atomic(manifest_file, quest_manifest_text(defs))) {
        QuestGlob::Log.error(eng::strf("build_quest_manifest: could not write %s", manifest_file.c_str()));
        return false;
    }
    std::printf("build_quest_manifest: wrote %zu defs to %s\n", defs.size(), manifest_file.c_str());
    for (const QuestDefFile& def : defs)
        std::printf("  %s — %s\n", def.quest_id.c_str(), def.display_name.c_str());
    return true;
}

}  // namespace quib
