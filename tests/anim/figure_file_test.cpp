/*
 * Checks how figures are read and written: what survives a round trip through text, which broken
 * or oversized texts are refused and with what message, and how loading by path behaves. The codec
 * tests hand text to parse_figure, which gives data or an error, while the loading tests write
 * files, go through FigureData or a SkeletalSprite and look at the objects and the captured log.
 * Two tests point the shared resource root at a folder of their own and put the old one back at
 * the end. The last test damages a good figure in many places and plays whatever still parses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/figure_codec.h"
#include "engine/anim/figure_data.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skeleton.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "tests/anim/anim_fixture.h"

namespace eng::test {
namespace {

TEST(FigureFiles, AWrittenFigureReadsBackTheSame) {
    auto data = test_figure();
    ASSERT_NE(data, nullptr);
    // A mesh with weights and an image region travel too.
    auto mesh = std::make_shared<Attachment>();
    mesh->kind = Attachment::MESH;
    mesh->name = "cloak";
    // Three vertices, each a list of bone, point and weight. The middle one is shared by bones 2
    // and 3 at 0.5 each, so its weights add up to 1.
    mesh->weights = {{{2, {0, 0}, 1.0}}, {{2, {10, 0}, 0.5}, {3, {0, 0}, 0.5}}, {{3, {5, 5}, 1.0}}};
    // One texture point for each of the three vertices, which the triangle below indexes as 0, 1
    // and 2; the lists have to agree in size.
    mesh->uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2};
    auto region = std::make_shared<Attachment>();
    region->kind = Attachment::REGION;
    region->name = "badge";
    region->texture_path = "assets/none.png";
    region->region = Rect2(4, 4, 16, 16);
    region->size = {8, 8};
    region->rotation = 12.5;
    // Attachments are filed in a skin under a slot number and a name, here slot 0 for the cloak
    // and slot 1 for the badge.
    auto extra = std::make_shared<Skin>("extras");
    extra->set_attachment(0, "cloak", mesh);
    extra->set_attachment(1, "badge", region);
    data->skins.push_back(extra);

    std::string text = write_figure(*data);
    FigureParseResult back = parse_figure(text, "round trip");
    ASSERT_NE(back.data, nullptr) << back.error;
    // Equal texts show that reading loses nothing the writer puts out. A field that the writer
    // left out would be missing from both texts and still compare equal, so single fields are
    // checked against the source below.
    EXPECT_EQ(write_figure(*back.data), text);

    const SkeletonData& b = *back.data;
    EXPECT_EQ(b.name, "tester");
    EXPECT_EQ(b.default_mix, 0.2);
    // Compared with ASSERT, because the lines below index into the bones.
    ASSERT_EQ(b.bones.size(), data->bones.size());
    EXPECT_EQ(b.bones[4].spring.enabled, true);
    EXPECT_EQ(b.bones[4].spring.gravity, Vector2(0, 400));
    EXPECT_EQ(b.slots[1].color, data->slots[1].color);
    EXPECT_EQ(b.get_animation_names(), data->get_animation_names());
    const Animation* ease = b.find_animation("ease");
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->timelines[0].keys[0].curve.kind, KeyCurve::BEZIER);
    EXPECT_DOUBLE_EQ(ease->timelines[0].keys[0].curve.cx1, 0.42);
    const Animation* walk = b.find_animation("walk");
    EXPECT_EQ(walk->timelines[0].events[1].string_value, "right");
    auto cloak = b.find_skin("extras")->get_attachment(0, "cloak");
    ASSERT_NE(cloak, nullptr);
    EXPECT_EQ(cloak->weights[1][1].bone, 3);
    EXPECT_EQ(cloak->weights[1][1].weight, 0.5);
    EXPECT_EQ(b.find_skin("extras")->get_attachment(1, "badge")->region, Rect2(4, 4, 16, 16));
}

TEST(FigureFiles, BrokenFiguresAreRefusedWithTheReasonAndWhere) {
    // Each text is kept small around one fault, and reason is a piece of the message rather than
    // all of it. In the crossing shape the edges (0, 0) to (10, 10) and (10, 0) to (0, 10) meet at
    // (5, 5). In the parent case bone "b" does exist, but it comes after the bone that names it.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"figure\": 1, \"bones\": [", "line"},
        {"not an object", "[1, 2]", "one JSON object"},
        {"wrong version", R"({"figure": 7, "bones": [{"name": "root"}]})", "format version 1"},
        {"no bones", R"({"figure": 1, "bones": []})", "at least one bone"},
        {"later parent",
         R"({"figure": 1, "bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
         "bones[1]: parent \"b\" is not an earlier bone"},
        {"slot on a missing bone",
         R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
         "slots[0]: bone \"x\" does not exist"},
        {"bad colour",
         R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
         "rrggbb"},
        {"shape of two points",
         R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": [{"name": "default", "attachments": {"s": {"a": {"parts": [{"points": [0, 0, 1, 1]}]}}}}]})",
         "three points"},
        {"shape crossing itself",
         R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": [{"name": "default", "attachments": {"s": {"a": {"parts": [{"points": [0, 0, 10, 10, 10, 0, 0, 10]}]}}}}]})",
         "parts[0]: the points cross or touch themselves"},
        {"keys out of order",
         R"({"figure": 1, "bones": [{"name": "root"}], "animations": [{"name": "idle",
             "bones": {"root": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 3}]}}}]})",
         "time order"},
        {"undeclared event",
         R"({"figure": 1, "bones": [{"name": "root"}], "animations": [{"name": "attack", "events": [{"time": 0, "name": "hit"}]}]})",
         "event \"hit\" is not declared"},
        {"mesh pointing past its vertices",
         R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "vertices": [0, 0, 1, 0, 0, 1],
             "triangles": [0, 1, 5]}}}}]})",
         "vertices of the mesh"},
        {"reserved animation name",
         R"({"figure": 1, "bones": [{"name": "root"}], "animations": [{"name": "<empty>"}]})", "reserved"},
    };
    for (const Case& c : cases) {
        // The second argument is the name that the message must begin with, so that a log line
        // tells which file was refused.
        FigureParseResult r = parse_figure(c.text, "broken.figure.json");
        EXPECT_EQ(r.data, nullptr) << c.name;
        EXPECT_NE(r.error.find("broken.figure.json: "), std::string::npos) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

// A hostile figure of huge counts is refused by its caps; within them names are looked up by index,
// so thousands of events and keys read in one pass.
TEST(FigureFiles, HostileCountsAreRefusedAndManyNamesReadInOnePass) {
    // Left without its closing brace, so that each case can add further fields and close the
    // object itself.
    const std::string head =
        R"({"figure": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}])";
    // Each event's int equals the number in its name, so a value read later tells which event was
    // found. With twice set, e0 is declared again at the end.
    auto events = [](size_t n, bool twice = false) {
        std::string out = R"(, "events": [)";
        for (size_t i = 0; i < n; ++i)
            out += strf("%s{\"name\": \"e%zu\", \"int\": %zu}", i ? ", " : "", i, i);
        if (twice) out += R"(, {"name": "e0"})";
        return out + "]";
    };
    // The points lie on a circle of radius 100 around (at, 0), so the outline does not cross
    // itself and the count is what gets refused. With 1,025 points, neighbours are about 2 * pi *
    // 100 / 1025 = 0.61 apart, far enough for four decimals to keep them distinct.
    auto round_part = [](size_t points, double at) {
        std::string out = R"({"points": [)";
        for (size_t i = 0; i < points; ++i) {
            const double a = 2.0 * M_PI * double(i) / double(points);
            out += strf("%s%.4f, %.4f", i ? ", " : "", at + 100.0 * std::cos(a), 100.0 * std::sin(a));
        }
        return out + "]}";
    };
    auto shapes = [&](size_t parts, size_t points) {
        std::string list;
        // Centres 300 apart keep circles 200 wide from overlapping.
        for (size_t i = 0; i < parts; ++i) list += (i ? ", " : "") + round_part(points, 300.0 * double(i));
        return R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"parts": [)" + list + "]}}}}]";
    };
    std::string skins = R"(, "skins": [)";
    // The loop includes 1024, which makes 1,025 skins, one over the cap. Their names differ, so a
    // repeated name cannot be the reason for the refusal.
    for (size_t i = 0; i <= 1024; ++i) skins += strf("%s{\"name\": \"k%zu\"}", i ? ", " : "", i);
    skins += "]";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // In the last case no part breaks its own limit of 1,024 points, but 33 * 1,000 = 33,000 is
    // over the limit of 32,768 for the figure. The first 32 parts hold 32,000, so the refusal
    // falls on parts[32].
    const Case cases[] = {
        {"1,025 events", head + events(1025) + "}", "\"events\" has more than 1024 entries"},
        {"1,025 skins", head + skins + "}", "\"skins\" has more than 1024 entries"},
        {"an event named twice", head + events(3, true) + "}", "event \"e0\" is named twice"},
        {"a part of 1,025 points", head + shapes(1, 1025) + "}", "a shape part has more than 1024 points"},
        {"33 parts of 1,000 points", head + shapes(33, 1000) + "}",
         "parts[32]: the figure's shapes have more than 32768 points"},
    };
    for (const Case& c : cases) {
        FigureParseResult r = parse_figure(c.text, "hostile.figure.json");
        EXPECT_EQ(r.data, nullptr) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }

    std::string keys;
    // Even keys name e0 and odd keys e1023, the first and last events declared. A search from the
    // front would walk the whole list for half of the 20,000 keys. Times rise with i because keys
    // must come in time order.
    for (size_t i = 0; i < 20000; ++i)
        keys +=
            strf("%s{\"time\": %zu, \"name\": \"e%zu\"}", i ? ", " : "", i, i % 2 ? size_t(1023) : size_t(0));
    // 1,024 events are exactly the cap, which is still accepted.
    const std::string many =
        head + events(1024) + R"(, "animations": [{"name": "drum", "events": [)" + keys + "]}]}";
    FigureParseResult r = parse_figure(many, "many.figure.json");
    ASSERT_NE(r.data, nullptr) << r.error;
    const Animation* drum = r.data->find_animation("drum");
    ASSERT_NE(drum, nullptr);
    ASSERT_EQ(drum->timelines.size(), 1u);
    ASSERT_EQ(drum->timelines[0].events.size(), 20000u);
    // The keys give no int, so they take the one declared with their event: key 0 names e0, and
    // key 19999, being odd, names e1023.
    EXPECT_EQ(drum->timelines[0].events[0].int_value, 0);
    EXPECT_EQ(drum->timelines[0].events[19999].int_value, 1023);
}

TEST(FigureFiles, ASpriteWithABrokenOrMissingFigureLogsAndDrawsNothing) {
    // The run's own folder: suites running side by side would share a fixed temporary name.
    auto dir = user_data_dir() / "anim_broken";
    std::filesystem::create_directories(dir / "figures");
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // sprite reads it. Its root bone names itself as parent, and a parent has to be an earlier
    // bone.
    std::ofstream(dir / "figures" / "broken.figure.json")
        << R"({"figure": 1, "bones": [{"name": "root", "parent": "root"}]})";
    // The root is shared by the whole test program. It is kept here and put back below, or later
    // tests would look for the game's files in this folder.
    const std::filesystem::path game_root = resource_root();
    set_resource_root(dir);

    for (std::string path : {"figures/broken.figure.json", "figures/missing.figure.json"}) {
        // Set up before the sprite gets its path, so that the line logged while loading is caught.
        LogCapture log;
        SkeletalSprite sprite;
        sprite.set_figure_path(path);
        EXPECT_TRUE(log.contains("[Figure] " + path, LogLevel::ERROR)) << path;
        EXPECT_EQ(sprite.get_skeleton(), nullptr);
        EXPECT_EQ(sprite.get_animation_state(), nullptr);
        // Without a skeleton or a state these calls must still work: moving on does nothing, a
        // bone's position is a default vector and the canvas stays empty.
        sprite.advance(0.1);
        sprite.advance_physics();
        EXPECT_EQ(sprite.get_bone_position("hip"), Vector2());
        Canvas canvas;
        sprite._draw(canvas);
        EXPECT_TRUE(canvas.is_empty());
    }
    set_resource_root(game_root);
    std::filesystem::remove_all(dir);
}

// The next battle's effect icons find the figure the last battle's let go still read, unless its file
// changed meanwhile; what stays read is bounded.
TEST(FigureFiles, FiguresLetGoStayReadUntilTheirFileChangesOrRoomRunsOut) {
    const auto dir = user_data_dir() / "anim_kept";
    std::filesystem::create_directories(dir / "figures");
    // Writes the test figure under another name, so that loaded data tells which version of the
    // file was read. The replaced text is 8 characters long with its quotes. The padding is spaces
    // after the JSON, which make the file bigger without changing the figure.
    auto write = [&](const std::string& name, const std::string& figure_name, size_t padding) {
        std::string text = TestFigureText;
        text.replace(text.find("\"tester\""), 8, "\"" + figure_name + "\"");
        text.append(padding, ' ');
        std::ofstream(dir / "figures" / name) << text;
    };
    const std::filesystem::path game_root = resource_root();
    set_resource_root(dir);

    write("kept.figure.json", "first", 0);
    // The returned reference dies with this statement and the test keeps just a weak one, so the
    // figure lives on only if the loader holds it.
    std::weak_ptr<const FigureData> first = FigureData::load("figures/kept.figure.json");
    FigureDataRef again = FigureData::load("figures/kept.figure.json");
    ASSERT_NE(again, nullptr);
    // Had the figure been dropped and read anew, first.lock() would be null and differ from again.
    EXPECT_EQ(again, first.lock()) << "read once, though its first user let go";
    again.reset();

    write("kept.figure.json", "second", 0);
    const auto file = dir / "figures" / "kept.figure.json";
    // On a file system with coarse times two quick writes can carry the same timestamp, so it is
    // moved on by two seconds to make the change visible.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    FigureDataRef changed = FigureData::load("figures/kept.figure.json");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->get_skeleton_data()->name, "second") << "a file written since is read again";
    changed.reset();

    // Big files past the bound push the oldest out: it is read anew, the newest is not.
    constexpr size_t Padding = 600 * 1024;
    // Enough files to pass the bound whatever its value: a bound of 2.5 paddings would give 2 + 2
    // = 4 files, more than fit.
    const int count = static_cast<int>(FigureData::KeptFileBytes / Padding) + 2;
    std::vector<std::weak_ptr<const FigureData>> loaded;
    for (int i = 0; i < count; ++i) {
        const std::string name = "big" + std::to_string(i) + ".figure.json";
        write(name, "big", Padding);
        // Held weakly, since a strong reference would keep the oldest figure alive and hide
        // whether the loader let it go.
        loaded.push_back(FigureData::load("figures/" + name));
    }
    EXPECT_FALSE(loaded.front().lock()) << "the oldest was let go";
    EXPECT_EQ(FigureData::load("figures/big" + std::to_string(count - 1) + ".figure.json"),
              loaded.back().lock());

    set_resource_root(game_root);
    std::filesystem::remove_all(dir);
}

// A damaged scene or figure naming a file elsewhere on the machine opens nothing and shows nothing of it.
TEST(FigureFiles, PathsThatLeaveTheGamesResourcesAreRefusedWithALine) {
    // The file exists and holds a good figure, so its place is the one thing that can get it
    // refused.
    auto outside = user_data_dir() / "outside.figure.json";
    std::ofstream(outside) << TestFigureText;
    // Two absolute paths, a plain climb, and a climb behind folder names: data/figures goes down
    // two levels and the three steps up end one above the root.
    for (std::string path :
         {std::string("/proc/self/maps"), outside.string(), std::string("../outside.figure.json"),
          std::string("data/figures/../../../quib_outside.figure.json")}) {
        LogCapture log;
        SkeletalSprite sprite;
        sprite.set_figure_path(path);
        EXPECT_EQ(sprite.get_skeleton(), nullptr) << path;
        EXPECT_TRUE(log.contains("is not inside the game's resources", LogLevel::ERROR)) << path;
        // On Linux /proc/self/maps lists the process's memory, with r-xp on its executable ranges.
        // Finding that in the log would mean that the file had been opened and quoted.
        EXPECT_FALSE(log.contains("r-xp")) << path;
    }
    std::filesystem::remove(outside);

    for (std::string image : {outside.string(), std::string("../../quib_image.png")}) {
        std::string text = TestFigureText;
        // The hat becomes an image region, and the shape parts that followed are handed to an
        // extra attachment named "unused", so the rest of the text still closes properly.
        const std::string hat = R"("hat": {"hat": {"parts")";
        text.replace(text.find(hat), hat.size(),
                     R"("hat": {"hat": {"type": "region", "path": ")" + image +
                         R"(", "width": 4, "height": 4}, "unused": {"parts")");
        LogCapture log;
        // A refused image costs a warning and the figure still loads, whereas a refused figure
        // path is an error and leaves the sprite without a skeleton.
        auto figure = FigureData::from_text(text, "figures/hatted.figure.json");
        ASSERT_NE(figure, nullptr) << image;
        EXPECT_TRUE(log.contains("image path \"" + image + "\" is not inside", LogLevel::WARNING)) << image;
    }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Every figure that reads at all must pose, play and draw without harm, however damaged.
TEST(FigureFiles, DamagedFiguresNeverCrashTheRuntime) {
    const std::string original = write_figure(*test_figure());
    const char replacements[] = {'9', '-', '"', '}', ']', 'e', '0', ' '};
    int parsed = 0, refused = 0;
    // 11 and 8 share no factor, so at % 8 goes through all eight replacements in turn.
    for (size_t at = 0; at < original.size(); at += 11) {
        std::string text = original;
        text[at] = replacements[at % sizeof(replacements)];
        // Every fifth position visited, such as 0, 55 and 110, also cuts the text there, which
        // drops the character just replaced. The cut at 0 leaves an empty text.
        if (at % 5 == 0) text.resize(at);
        FigureParseResult r = parse_figure(text, "damaged");
        if (!r.data) {
            EXPECT_FALSE(r.error.empty());
            ++refused;
            continue;
        }
        ++parsed;
        SkeletonDataRef data = r.data;
        Skeleton skeleton(data);
        AnimationState state(data);
        // The animations are spread over three tracks, so later ones replace earlier ones, and
        // those with an odd index loop. They are passed by address, so data has to outlive the
        // state that plays them.
        for (size_t i = 0; i < data->animations.size(); ++i)
            state.set_animation(int(i % 3), &data->animations[i], i % 2);
        for (const SkinRef& skin : data->skins) skeleton.set_skin(skin);
        Canvas canvas;
        // Twenty frames of 0.13 s cover 2.6 s, enough for a one-second animation to finish or to
        // loop more than once.
        for (int f = 0; f < 20; ++f) {
            state.update(0.13);
            state.apply(skeleton);
            skeleton.update_world_transform(0.13);
            skeleton.draw(canvas, Color(), nullptr);
        }
    }
    // If every text were refused, the playing part would not run at all and the test would pass
    // without having shown anything; the other count guards the refusals in the same way.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace eng::test
