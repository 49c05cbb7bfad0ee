#include <string>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

const Color Gold(1.0, 0.84, 0.3), Light(1.0, 0.96, 0.7), Clear(1, 1, 1, 0), Shown(1, 1, 1, 1);

// Only one of the two forms shows at a time; each idle keys both so a mix settles on its own form.
void show_only(Builder& b, const char* shown, const char* hidden, double t) {
    b.tint(shown, t, Shown).tint(hidden, t, Clear);
    b.scl(shown == std::string("arrow") ? "arrow" : "marker", t, 1, 1);
}

}  // namespace

// The quest tracker: an arrow pointing along its x axis that clings to the screen's edge, and a pin
// that stands over the quest's place once it is on screen. Idles "arrow_idle" and "marker_idle",
// with the one-shot turns "arrow_to_marker" and "marker_to_arrow" between them.
PropFigure quest_tracker_arrow_figure() {
    PropRig r("quest_tracker_arrow", 0.05);
    r.bone("root", nullptr);
    r.bone("arrow", "root");
    r.bone("marker", "root");
    int arrow = r.slot("arrow", "arrow", "arrow");
    int marker = r.slot("marker", "marker", "marker");
    r.attach(arrow, "arrow",
             {part({{-22, -8}, {0, -8}, {0, -18}, {26, 0}, {0, 18}, {0, 8}, {-22, 8}}, Gold, 2.2),
              plain({{-19, -5}, {-2, -5}, {-2, -2}, {-19, -2}}, Light),
              plain({{3, -12}, {19, 0}, {14, 0}, {3, -8}}, Light)});
    r.attach(marker, "marker",
             {part({{-14, -46}, {14, -46}, {18, -36}, {4, -14}, {0, -4}, {-4, -14}, {-18, -36}}, Gold, 2.2),
              plain({{-9, -42}, {9, -42}, {11, -37}, {-11, -37}}, Light)});
    r.rig.data->slots[size_t(marker)].color = Clear;

    {
        Builder b(r.rig, "arrow_idle", 0.8);
        show_only(b, "arrow", "marker", 0);
        b.pos("arrow", 0, 0, 0).pos("arrow", 0.4, 6, 0).pos("arrow", 0.8, 0, 0);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "marker_idle", 1.0);
        show_only(b, "marker", "arrow", 0);
        b.pos("marker", 0, 0, 0).pos("marker", 0.5, 0, -6).pos("marker", 1.0, 0, 0);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "arrow_to_marker", 0.2);
        b.tint("arrow", 0, Shown)
            .tint("arrow", 0.12, Clear)
            .scl("arrow", 0, 1, 1)
            .scl("arrow", 0.12, 0.2, 0.2);
        b.tint("marker", 0.06, Clear).tint("marker", 0.2, Shown);
        b.scl("marker", 0.06, 0.3, 0.3).scl("marker", 0.16, 1.15, 1.15).scl("marker", 0.2, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "marker_to_arrow", 0.2);
        b.tint("marker", 0, Shown)
            .tint("marker", 0.12, Clear)
            .scl("marker", 0, 1, 1)
            .scl("marker", 0.12, 0.2, 0.2);
        b.tint("arrow", 0.06, Clear).tint("arrow", 0.2, Shown);
        b.scl("arrow", 0.06, 0.3, 0.3).scl("arrow", 0.16, 1.15, 1.15).scl("arrow", 0.2, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    return {"ui/quest_tracker_arrow", r.rig.data};
}

}  // namespace figure_maker
