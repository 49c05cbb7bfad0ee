// Writes the game's map scenes from their layouts:
//   map_maker <layouts folder> <output folder>    (tools/map_maker/layouts and main/zone/zones)
// Each folder of layouts is a zone: its zone.json and one layout per map. The scenes are committed;
// the game never runs this.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "tools/map_maker/layout.h"
#include "tools/map_maker/map_scene.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: map_maker <layouts folder> <output folder>\n");
        // Exit code 2 is for wrong usage; faults in the layouts and failed writes give 1.
        return 2;
    }
    const fs::path layouts(argv[1]), out(argv[2]);
    std::vector<fs::path> zones;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing, so it
    // ends in the "no zone folders" message.
    for (const auto& entry : fs::directory_iterator(layouts, ec))
        if (entry.is_directory()) zones.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same order of faults and output on each
    // run.
    std::sort(zones.begin(), zones.end());
    if (zones.empty()) {
        std::fprintf(stderr, "%s: no zone folders\n", layouts.c_str());
        return 1;
    }
    std::vector<std::string> faults;
    std::vector<map_maker::MadeMap> made;
    for (const fs::path& folder : zones) {
        std::string error;
        const fs::path zone_file = folder / "zone.json";
        std::optional<std::string> zone_text = eng::read_file_text(zone_file);
        std::optional<map_maker::ZoneLayout> zone =
            zone_text ? map_maker::read_zone_layout(*zone_text, error) : std::nullopt;
        // Without its zone the folder's maps cannot be read, as read_map_layout needs it, so the
        // whole folder is passed over.
        if (!zone) {
            faults.push_back(zone_file.string() + ": " + (zone_text ? error : "cannot be read"));
            continue;
        }
        // A wrong name is noted but reading goes on, so one run can report more than one fault.
        if (zone->zone != folder.filename().string())
            faults.push_back(zone_file.string() + ": names the zone " + zone->zone + " in the folder " +
                             folder.filename().string());
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json" && entry.path().filename() != "zone.json")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<map_maker::MapLayout> maps;
        for (const fs::path& file : files) {
            std::optional<std::string> text = eng::read_file_text(file);
            std::optional<map_maker::MapLayout> layout =
                text ? map_maker::read_map_layout(*text, file.string(), *zone, error) : std::nullopt;
            if (!layout) {
                faults.push_back(file.string() + ": " + (text ? error : "cannot be read"));
                continue;
            }
            if (layout->map != file.stem().string())
                faults.push_back(file.string() + ": lays out " + layout->map + " in a file of another name");
            maps.push_back(std::move(*layout));
        }
        // The result is not needed here: faults gathers what every zone adds and is tested once
        // below.
        map_maker::make_zone_maps(*zone, maps, made, faults);
    }
    for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    // Nothing is written until every zone has passed, so a fault in one zone leaves the scenes of
    // all zones as they were.
    if (!faults.empty()) return 1;
    int failures = 0;
    for (const map_maker::MadeMap& m : made) {
        // Zone "a" with map "b" goes to <output folder>/a/b/map.scene.json.
        const fs::path file = out / m.zone / m.map / "map.scene.json";
        // ec is not looked at: a folder that could not be made shows up as a failed write just
        // below.
        fs::create_directories(file.parent_path(), ec);
        if (!eng::write_file_atomic(file, m.text)) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            // One failed write does not stop the others, but it makes the exit code 1.
            ++failures;
            continue;
        }
        std::printf("%s: %d navigation polygons over %.0f square pixels, %zu bytes\n", file.c_str(),
                    m.nav_polygons, m.walkable_area, m.text.size());
    }
    return failures ? 1 : 0;
}
