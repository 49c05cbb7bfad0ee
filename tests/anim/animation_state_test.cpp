/*
 * Drives an animation state by hand over a small figure and compares the poses and the order of
 * notifications with values worked out beforehand. Apart from the key-kind test, which parses its
 * own figure, the tests build a Stage, start or queue entries on numbered tracks and call its step
 * to move time on and pose the skeleton. Handlers connected in the Stage's constructor write a log
 * as the state runs, and the tests read it afterwards. The numbers rest on the test figure: "turn"
 * takes the chest from -90 to 0 degrees in one second, and the default mix is 0.2 s.
 */
#include "engine/anim/animation_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/figure_codec.h"
#include "engine/anim/skeleton.h"
#include "tests/anim/anim_fixture.h"

namespace eng::test {
namespace {

// A figure with its state, recording every notification as "kind:animation@track".
struct Stage {
    // Declared first because members are initialised in this order, and the skeleton and the state
    // are both built from it.
    std::shared_ptr<SkeletonData> data = test_figure();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> notes;
    // Full copies of the events, for tests that check their values; notes keep just the name.
    std::vector<AnimationEvent> events;

    Stage() {
        // Called once per signal, this returns the handler to connect, with the signal's word kept
        // inside. The handlers capture this, so a Stage must stay where it was built: those of a
        // copy would still write to the original's notes.
        auto note = [this](const char* kind) {
            return [this, kind](const TrackEntryRef& e, int track) {
                notes.push_back(std::string(kind) + ":" + e->get_animation_name() + "@" +
                                std::to_string(track));
            };
        };
        state.animation_started.connect(note("start"));
        state.animation_interrupted.connect(note("interrupt"));
        state.animation_ended.connect(note("end"));
        state.animation_completed.connect(note("complete"));
        // Event lines carry no track, so they read "event:hit" where a completion reads
        // "complete:hit2@10".
        state.animation_event.connect([this](const TrackEntryRef&, int, const AnimationEvent& ev) {
            events.push_back(ev);
            notes.push_back("event:" + ev.name);
        });
    }
    // Time may move on several times, but the pose is applied once at the end, so step(0.1, 3)
    // gives a single pose at 0.3 s. The order matters: the world transforms are worked out from
    // the bone values that apply has just written. A dt of 0 poses the skeleton again without
    // moving time.
    void step(double dt, int times = 1) {
        for (int i = 0; i < times; ++i) state.update(dt);
        state.apply(skeleton);
        skeleton.update_world_transform();
    }
    // The bone must exist in the figure, as the result of the lookup is used directly.
    double rotation(const char* bone) { return skeleton.find_bone(bone)->rotation; }
};

TEST(AnimationTracks, AHigherTrackOverridesOnlyWhatItKeys) {
    Stage s;
    s.state.set_animation(0, "turn", true);
    s.state.set_animation(1, "wave", true);
    s.step(0.5);
    EXPECT_NEAR(s.rotation("chest"), -45.0, 1e-6) << "the lower track still turns the chest";
    EXPECT_NEAR(s.rotation("arm"), 45.0, 1e-6) << "the upper track keys the arm";
    // Track 1 already plays "wave", so "step" has to mix in from it. "wave" leaves the chest
    // alone, which is why the chest still shows track 0 at 0.5 s when the mix begins.
    s.state.set_animation(1, "step", true);
    s.step(0.0);
    // Mixing in over 0.2 s: nothing has moved on yet, so the lower pose shows.
    EXPECT_NEAR(s.rotation("chest"), -45.0, 1e-6);
    // Track 0 has moved on to 0.7 s and by itself would put the chest at -90 + 0.7 * 90 = -27, so
    // -90 shows that track 1 has taken over completely.
    s.step(0.2);
    EXPECT_NEAR(s.rotation("chest"), -90.0, 1e-6) << "the stepped key at 0 wins over track 0";
}

TEST(AnimationTracks, ReplacingAnEntryCrossfadesOverTheMix) {
    Stage s;
    s.state.set_animation(0, "turn", false);
    // "turn" does not loop, so from here it holds its last pose, and the crossfade has a fixed
    // starting point.
    s.step(1.0);
    EXPECT_NEAR(s.rotation("chest"), 0.0, 1e-6);
    auto next = s.state.set_animation(0, "step", false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->get_mix_duration(), 0.2) << "the figure's default mix";
    // Half of the 0.2 s mix has passed: 0 + 0.5 * (-90 - 0) = -45.
    s.step(0.1);
    EXPECT_NEAR(s.rotation("chest"), -45.0, 1e-6) << "halfway through the mix";
    s.step(0.1);
    EXPECT_NEAR(s.rotation("chest"), -90.0, 1e-6);
    EXPECT_EQ(next->get_mixing_from(), nullptr);
    // The replaced entry is interrupted before the new one starts, yet it ends last, once the mix
    // no longer needs its pose.
    EXPECT_EQ(s.notes, (std::vector<std::string>{"start:turn@0", "complete:turn@0", "interrupt:turn@0",
                                                 "start:step@0", "end:turn@0"}));
}

TEST(AnimationTracks, AQueuedEntryWithNoDelayStartsOneMixBeforeThePreviousEnds) {
    Stage s;
    s.state.set_animation(0, "turn", false);
    // A delay of 0 asks for one to be worked out from the entry before: 1 s of "turn" less the 0.2
    // s mix gives 0.8.
    auto queued = s.state.add_animation(0, "wave", false, 0.0);
    EXPECT_NEAR(queued->get_delay(), 0.8, 1e-9);
    s.step(0.79);
    EXPECT_EQ(s.state.get_current(0)->get_animation_name(), "turn");
    // The track reaches 0.81 s, which is 0.01 s past the handover. The queued entry starts with
    // that remainder, so a long frame does not make it late.
    s.step(0.02);
    EXPECT_EQ(s.state.get_current(0), queued);
    EXPECT_NEAR(queued->get_track_time(), 0.01, 1e-9);
    EXPECT_EQ(queued->get_mixing_from()->get_animation_name(), "turn");

    // A looping entry hands over at the end of the loop it is in.
    Stage l;
    l.state.set_animation(0, "turn", true);
    // 1.5 s lies in the second loop, which ends at 2.0 s; less the 0.2 s mix that gives 1.8. The
    // delay counts from the start of the looping entry, not from the call that queues the next
    // one.
    l.step(1.5);
    EXPECT_NEAR(l.state.add_animation(0, "wave", false)->get_delay(), 1.8, 1e-9);
}

TEST(AnimationTracks, AnEmptyAnimationFadesTheTrackOutAndReportsItsOwnCompletion) {
    Stage s;
    s.state.set_animation(0, "turn", false);
    s.step(1.0);
    // The chest stands at 0 and the setup pose has it at -90, so half of the 0.4 s fade gives -45.
    auto empty = s.state.set_empty_animation(0, 0.4);
    EXPECT_TRUE(empty->is_empty_animation());
    EXPECT_EQ(empty->get_animation_name(), "<empty>");
    s.step(0.2);
    EXPECT_NEAR(s.rotation("chest"), -45.0, 1e-6) << "halfway back to the setup pose";
    s.step(0.2);
    EXPECT_NEAR(s.rotation("chest"), -90.0, 1e-6);

    std::vector<bool> completed_empty;
    // Connected only now, so that completions reported by the earlier entries are not collected.
    s.state.animation_completed.connect(
        [&](const TrackEntryRef& e, int) { completed_empty.push_back(e->is_empty_animation()); });
    s.state.set_animation(0, "wave", false);
    s.state.add_empty_animation(0, 0.16);
    s.step(0.5);
    s.step(0.1);
    EXPECT_EQ(completed_empty, (std::vector<bool>{false, true}))
        << "the cast's own end, then the empty one, told apart";
}

TEST(AnimationTracks, ACastQueuedWithAQuickFadeStillCompletesAndFiresEveryHit) {
    Stage s;
    s.state.set_animation(10, "hit2", false);
    // A fade of 0.01 s is shorter than a frame of 1/60 s, about 0.0167 s, so one update can pass
    // the handover and the end of the fade together. The cast must still report its hits, its
    // completion and its end.
    s.state.add_empty_animation(10, 0.01, 0.0);
    // Ninety frames make 1.5 s, time enough for the cast to play out and for its fade to finish.
    for (int i = 0; i < 90; ++i) s.step(1.0 / 60);
    int hits = 0, cast_completions = 0;
    for (const std::string& n : s.notes) {
        hits += n == "event:hit";
        cast_completions += n == "complete:hit2@10";
    }
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(cast_completions, 1);
    EXPECT_TRUE(s.state.get_current(10)->is_empty_animation());
    EXPECT_EQ(std::count(s.notes.begin(), s.notes.end(), "end:hit2@10"), 1)
        << "the cast ends once its fade is over";
    EXPECT_EQ(std::count(s.notes.begin(), s.notes.end(), "end:<empty>@10"), 0) << "the empty entry plays on";
}

// Keys read from figure text, played as a one-shot above two looping tracks and faded out once
// finished, as the credit logos play them: each kind shows while it plays, blends during the fade
// and leaves the setup pose once the fade is over.
TEST(AnimationTracks, EveryKeyKindReadFromAFileShowsAboveLoopsAndFadesWithItsTrack) {
    // "shift", "grow" and "tint" hold one value at both of their keys, so the same pose is
    // expected at 0.5 s and at 1 s, and the fade starts from it. "spin" and "bob" key the rotation
    // of other bones, not the values that the probes read on the body.
    constexpr const char* Figure = R"({"figure": 1, "default_mix": 0.1,
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root"}, {"name": "body", "parent": "root", "y": -32}],
        "slots": [{"name": "body", "bone": "body", "attachment": "box"}],
        "skins": [{"name": "default", "attachments": {"body": {
            "box": {"parts": [{"points": [-4, -4, 4, -4, 4, 4], "fill": "ffffff"}]},
            "lid": {"parts": [{"points": [-4, -1, 4, -1, 4, 1], "fill": "ffffff"}]}}}}],
        "animations": [
            {"name": "spin", "duration": 2, "bones": {"ring": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 360}]}}},
            {"name": "bob", "duration": 2, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 0}]}}},
            {"name": "shift", "duration": 1, "bones": {"body": {"translate": [{"time": 0, "x": 10, "y": -4}, {"time": 1, "x": 10, "y": -4}]}}},
            {"name": "grow", "duration": 1, "bones": {"body": {"scale": [{"time": 0, "x": 2, "y": 0.5}, {"time": 1, "x": 2, "y": 0.5}]}}},
            {"name": "tint", "duration": 1, "slots": {"body": {"color": [{"time": 0, "color": "ff000080"}, {"time": 1, "color": "ff000080"}]}}},
            {"name": "shut", "duration": 1, "slots": {"body": {"attachment": [{"time": 0, "name": "lid"}]}}}]})";
    FigureParseResult parsed = parse_figure(Figure, "logo");
    ASSERT_NE(parsed.data, nullptr) << parsed.error;
    using Probe = std::array<double, 4> (*)(const Skeleton&);
    struct Case {
        const char* animation;
        Probe probe;
        // The fading values lie a quarter of the way from keyed to setup. For "shift", x is 10 +
        // 0.25 * (0 - 10) = 7.5 and y is -36 + 0.25 * (-32 + 36) = -35.
        std::array<double, 4> keyed, fading, setup;  // fading: a quarter into the fade
    } cases[] = {
        {"shift",
         [](const Skeleton& k) {
             // Translate keys add to the setup position: -32 in the setup and -4 in the key give
             // -36.
             auto p = k.find_bone("body")->position;
             return std::array{p.x, p.y, 0.0, 0.0};
         },
         {10, -36, 0, 0},
         {7.5, -35, 0, 0},
         {0, -32, 0, 0}},
        {"grow",
         [](const Skeleton& k) {
             auto v = k.find_bone("body")->scale;
             return std::array{v.x, v.y, 0.0, 0.0};
         },
         {2, 0.5, 0, 0},
         {1.75, 0.625, 0, 0},
         {1, 1, 0, 0}},
        {"tint",
         [](const Skeleton& k) {
             // In ff000080 the last pair is the alpha, 128 of 255. It fades like the other
             // channels, toward the setup's 1.
             Color c = k.slots()[0].color;
             return std::array{c.r, c.g, c.b, c.a};
         },
         {1, 0, 0, 128 / 255.0},
         {1, 0.25, 0.25, 0.75 * 128 / 255.0 + 0.25},
         {1, 1, 1, 1}},
        {"shut",
         [](const Skeleton& k) {
             // An attachment cannot be half shown, so "lid" stays through the fade and the setup's
             // "box" comes back after it. The second number checks that the slot holds some
             // attachment at each stage.
             const Slot& s = k.slots()[0];
             return std::array{s.attachment_name == "lid" ? 1.0 : 0.0, s.attachment ? 1.0 : 0.0, 0.0, 0.0};
         },
         {1, 1, 0, 0},
         {1, 1, 0, 0},
         {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Skeleton skeleton(parsed.data);
        AnimationState state(parsed.data);
        auto step = [&](double dt) {
            // World transforms are left alone here, because the probes read the bones' and slots'
            // own values, which apply sets.
            state.update(dt);
            state.apply(skeleton);
        };
        auto expect = [&](const std::array<double, 4>& want, const char* when) {
            std::array<double, 4> got = c.probe(skeleton);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(got[i], want[i], 1e-6) << c.animation << " " << when << " [" << i << "]";
        };
        // The loops start in mid-run, and "bob" passes its end at 2 s during the second step, as
        // 1.3 + 0.5 + 0.5 = 2.3.
        state.set_animation(0, "spin", true)->set_track_time(0.7);
        state.set_animation(1, "bob", true)->set_track_time(1.3);
        bool finished = false;
        state.animation_completed.connect([&](const TrackEntryRef& e, int track) {
            // The track check leaves out whatever the two loops report, and the second check
            // leaves out the empty entry that does the fading.
            if (track == 3 && !e->is_empty_animation()) finished = true;
        });
        // Track 3 is still unused, so there is nothing to mix from and the keys show in full at
        // once.
        state.set_animation(3, c.animation, false);
        step(0.5);
        expect(c.keyed, "playing");
        step(0.5);
        ASSERT_TRUE(finished) << c.animation;
        expect(c.keyed, "finished");
        state.set_empty_animation(3, 0.2);
        step(0.05);
        expect(c.fading, "fading");
        // 0.05 + 0.2 = 0.25 s is past the end of the 0.2 s fade.
        step(0.2);
        expect(c.setup, "faded");
    }
}

TEST(AnimationEvents, KeyedEventsFireOncePerLoopEvenWhenAFrameSkipsPastThem) {
    struct Case {
        const char* name;
        double time_scale;
        bool reverse;
        double step;
        int steps;
        // Sixteen steps of 0.05 s cover the same 0.8 s as the single long frame, so both must give
        // the same four events. At double speed two steps of 0.1 s cover 0.4 s of the animation,
        // which is one pass over the keys.
        std::vector<std::string> expected;  // string values of the "step" events, in order
    } cases[] = {
        {"small steps", 1.0, false, 0.05, 16, {"", "right", "", "right"}},
        {"a frame skipping both keys", 1.0, false, 0.35, 1, {"", "right"}},
        {"one frame over two loops", 1.0, false, 0.8, 1, {"", "right", "", "right"}},
        {"double speed", 2.0, false, 0.1, 2, {"", "right"}},
        {"reversed", 1.0, true, 0.05, 8, {"right", ""}},
    };
    for (const Case& c : cases) {
        Stage s;
        auto e = s.state.set_animation(0, "walk", true);
        e->set_time_scale(c.time_scale);
        e->set_reverse(c.reverse);
        for (int i = 0; i < c.steps; ++i) s.step(c.step);
        std::vector<std::string> got;
        for (const AnimationEvent& ev : s.events) {
            EXPECT_EQ(ev.name, "step");
            EXPECT_EQ(ev.int_value, 3) << "the event's own value when the key gives none";
            got.push_back(ev.string_value);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(AnimationEvents, AHandlerMayStartAnimationsAndTheEntryCarriesItsTrack) {
    Stage s;
    std::vector<int> tracks;
    // This runs while the state is still handling track 10 and adds a track from inside the call.
    // Both hits fall into the one 0.6 s step, so the second call also replaces the "wave" that the
    // first has just started.
    s.state.animation_event.connect([&](const TrackEntryRef& e, int track, const AnimationEvent&) {
        tracks.push_back(track);
        EXPECT_EQ(e->get_track_index(), track);
        s.state.set_animation(8, "wave", false);
    });
    s.state.set_animation(10, "hit2", false);
    s.step(0.6);
    EXPECT_EQ(tracks, (std::vector<int>{10, 10}));
    EXPECT_EQ(s.state.get_current(8)->get_animation_name(), "wave");
}

TEST(AnimationEntries, TrackTimeAnimationRangeAndAlphaShapeThePose) {
    Stage s;
    auto e = s.state.set_animation(0, "turn", false);
    e->set_track_time(e->get_animation_duration());
    s.step(0.0);
    EXPECT_NEAR(s.rotation("chest"), 0.0, 1e-6) << "set to its end, it shows the last pose";
    EXPECT_TRUE(e->is_complete());
    EXPECT_TRUE(s.notes.size() == 1) << "jumping there fires no completion";

    e = s.state.set_animation(0, "turn", true);
    // Without this the new entry would crossfade from the one it replaces, and the poses checked
    // below would be blends.
    e->set_mix_duration(0);
    e->set_animation_start(0.25);
    e->set_animation_end(0.75);
    EXPECT_DOUBLE_EQ(e->get_duration(), 0.5);
    // The range is 0.5 s long, so 0.6 wraps to 0.1, and 0.25 + 0.1 = 0.35.
    s.step(0.6);
    EXPECT_NEAR(e->get_animation_time(), 0.35, 1e-9) << "the loop wraps inside the range";
    // At 0.35 s the chest would stand at -90 + 0.35 * 90 = -58.5. Half alpha goes half the way
    // there from the setup's -90, which gives -74.25.
    e->set_alpha(0.5);
    s.step(0.0);
    EXPECT_NEAR(s.rotation("chest"), -90.0 + 0.5 * 0.35 * 90.0, 1e-6);
}

TEST(AnimationTracks, AnUnknownAnimationNameChangesNothing) {
    Stage s;
    auto playing = s.state.set_animation(3, "turn", true);
    // An unknown name gives null and leaves the playing entry in place, so a caller must check the
    // result before using it.
    EXPECT_EQ(s.state.set_animation(3, "down/fox_fang", false), nullptr);
    EXPECT_EQ(s.state.add_animation(3, "nope", false), nullptr);
    EXPECT_EQ(s.state.get_current(3), playing);
    EXPECT_EQ(s.state.get_current(999), nullptr);
    EXPECT_NE(s.state.set_animation(999, "wave", false), nullptr) << "tracks are numbered freely";
}

}  // namespace
}  // namespace eng::test
