/*
 * Supplies one small figure, written as JSON, for tests that need known bones, skins and
 * animations. The parts refer to each other by name: slots to bones and attachments, tracks to
 * bones and slots, keys to events, so a rename has to be made in each of those places. The
 * animations turn, step and ease turn the chest from 0 to 90 over one second and differ only in
 * the curve of their first key, which lets a test compare curves alone. In flash both the swapped
 * attachment and the new draw order come at 0.5 s.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/anim/figure_codec.h"
#include "engine/anim/skeleton_data.h"

namespace eng::test {

// A small figure: a hip, a chest pointing up with an arm, a tail on a spring; two slots and a hat
// slot that only the "hat" skin fills.
inline const char* TestFigureText = R"({
  "figure": 1,
  "name": "tester",
  "default_mix": 0.2,
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": -40},
    {"name": "chest", "parent": "hip", "rotation": -90, "length": 30},
    {"name": "arm", "parent": "chest", "x": 30, "length": 20},
    {"name": "tail", "parent": "hip", "rotation": 180, "length": 20,
     "spring": {"stiffness": 80, "damping": 9, "gravity_x": 0, "gravity_y": 400, "mix": 1}}
  ],
  "slots": [
    {"name": "body", "bone": "chest", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ff8080"},
    {"name": "hat", "bone": "chest", "attachment": "hat"}
  ],
  "events": [{"name": "hit"}, {"name": "step", "int": 3}],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"parts": [{"points": [0, -8, 30, -8, 30, 8, 0, 8], "fill": "3060c0",
                                   "outline": "101010", "outline_width": 2}]}},
      "arm": {"arm": {"parts": [{"points": [0, -3, 20, -3, 20, 3, 0, 3], "fill": "ffffff"}]},
              "fist": {"parts": [{"points": [0, -5, 10, -5, 10, 5, 0, 5], "fill": "ffffff"}]}}
    }},
    {"name": "bandit", "attachments": {
      "body": {"body": {"parts": [{"points": [0, -9, 30, -9, 30, 9, 0, 9], "fill": "a05020"}]}}
    }},
    {"name": "hat", "attachments": {
      "hat": {"hat": {"parts": [{"points": [28, -6, 40, 0, 28, 6], "fill": "202020"}]}}
    }}
  ],
  "animations": [
    {"name": "turn", "duration": 1, "bones": {"chest": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    {"name": "step", "duration": 1, "bones": {"chest": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]}}},
    {"name": "ease", "duration": 1, "bones": {"chest": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1, "angle": 90}]}}},
    {"name": "lean", "duration": 1, "bones": {"hip": {"translate": [{"time": 0, "x": 10, "y": 0}]},
                                           "chest": {"scale": [{"time": 0, "x": 2, "y": 1}]}}},
    {"name": "wave", "duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}}},
    {"name": "hit2", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": -30}, {"time": 1, "angle": 0}]}},
     "events": [{"time": 0.2, "name": "hit"}, {"time": 0.5, "name": "hit", "int": 2}]},
    {"name": "walk", "duration": 0.4, "events": [{"time": 0.1, "name": "step"}, {"time": 0.3, "name": "step", "string": "right"}]},
    {"name": "flash", "duration": 1, "slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff000000"}]},
                                            "arm": {"attachment": [{"time": 0.5, "name": "fist"}]}},
     "draw_order": [{"time": 0.5, "order": ["arm", "body", "hat"]}]}
  ]
})";

// Parses the text anew on each call and keeps nothing here between calls. It is inline because
// several test files may include this header, and a plain definition would then clash when they
// are linked.
inline std::shared_ptr<SkeletonData> test_figure() {
    FigureParseResult r = parse_figure(TestFigureText, "tester");
    // Only the data leaves the result; the shared pointer keeps it alive after the result itself
    // is gone.
    return r.data;
}

}  // namespace eng::test
