// Draws the unit rank images (the base frame and one badge per rank):
//   rank_icons <output folder>      (the repository's assets/ui/rank)
// The files are committed; the game never runs this.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace {

using eng::Color;
using eng::Vector2;
using Points = std::vector<Vector2>;

// Width and height of each image in pixels. The outline's right and bottom edges and the
// horizontal centre follow from it, but the marks' heights are plain numbers, so a new size also
// means placing the marks again.
constexpr int Size = 48;
constexpr int Samples = 4;  // per axis, for smooth edges

// Even-odd test: each edge crossed to the right of q flips the answer, so concave shapes such as
// the star work. j starts at the last point, which closes the polygon without repeating the first;
// an empty list gives false.
bool inside(const Points& p, Vector2 q) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Counting a point level with q on one side only makes a corner shared by two edges count
        // properly, and it skips horizontal edges, so the division never gets a zero height.
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

// Paints the polygon over the image, blending by coverage.
void fill(eng::Image& img, const Points& p, Color c) {
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    hits += inside(p, {x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples});
            if (!hits) continue;
            // With an opaque colour, 8 of the 16 samples inside give a = 0.5.
            const double a = c.a * hits / double(Samples * Samples);
            const Color under = img.get_pixel(x, y);
            // Colours are stored unmultiplied, so mix divides by the combined alpha: 0.5 over 0.5
            // gives 0.75, with the top colour weighing two thirds. The zero check covers a clear
            // colour over a clear pixel.
            const double out_a = a + under.a * (1 - a);
            auto mix = [&](double top, double bottom) {
                return out_a > 0 ? (top * a + bottom * under.a * (1 - a)) / out_a : 0.0;
            };
            img.set_pixel(x, y, Color(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), out_a));
        }
    }
}

Points circle(Vector2 c, double r, int n = 32) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * eng::PI * i / n;
        p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p;
}

// Ten corners, 36 degrees apart, alternate between the radii. Starting at -PI / 2 puts an outer
// tip at the top, since y grows downwards.
Points star(Vector2 c, double outer, double inner) {
    Points p;
    for (int i = 0; i < 10; ++i) {
        const double a = -eng::PI / 2 + eng::PI * i / 5;
        const double r = i % 2 ? inner : outer;
        p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p;
}

// A shield: flat top with rounded shoulders, pointed bottom.
Points shield(double inset) {
    // A positive inset shrinks the shape and a negative one grows it: 0 spans x 6 to 42 and y 5 to
    // 44, 3 spans 9 to 39 and 8 to 41.
    const double l = 6 + inset, r = Size - 6 - inset, t = 5 + inset, b = Size - 4 - inset;
    return {{l + 3, t}, {r - 3, t}, {r, t + 3}, {r, t + 20}, {(l + r) / 2, b}, {l, t + 20}, {l, t + 3}};
}

// Points down: y is the top of the arms' ends, and the tip lies depth lower. Each arm is 4 high.
Points chevron(double y, double half, double depth) {
    const double c = Size / 2.0;
    return {{c - half, y}, {c, y + depth}, {c + half, y}, {c + half, y + 4}, {c, y + depth + 4}, {c - half, y + 4}};
}

const Color Outline(0.08, 0.07, 0.1);

eng::Image base_frame() {
    eng::Image img(Size, Size);
    // Largest first, as each smaller shield covers the middle of the last and leaves a rim.
    fill(img, shield(-1.5), Outline);
    fill(img, shield(0), Color(0.24, 0.22, 0.28));
    fill(img, shield(3), Color(0.16, 0.15, 0.2));
    return img;
}

// A rank badge drawn over the base frame's face: the metal and the marks tell the ranks apart.
eng::Image badge(int rank) {
    // Indexed by rank without a check, so rank must be 0 to 6, in the same order as the switch
    // below and the names in main.
    const Color metals[] = {{0.5, 0.5, 0.5},   {0.62, 0.44, 0.3}, {0.8, 0.52, 0.26}, {0.78, 0.8, 0.86},
                            {0.95, 0.78, 0.3}, {0.68, 0.45, 0.95}, {0.9, 0.25, 0.22}};
    const Color metal = metals[rank];
    const Color shade(metal.r * 0.6, metal.g * 0.6, metal.b * 0.6);
    eng::Image img(Size, Size);
    fill(img, shield(3), Color(metal.r * 0.35, metal.g * 0.35, metal.b * 0.4));
    // The metal copy sits one pixel above the shade copy, leaving a dark lower edge.
    auto mark = [&](const Points& p) {
        fill(img, p, shade);
        Points moved = p;
        for (Vector2& v : moved) v = v - Vector2(0, 1);
        fill(img, moved, metal);
    };
    const double c = Size / 2.0;
    switch (rank) {
        case 0:  // pathetic: one dull dot
            mark(circle({c, 24}, 4));
            break;
        case 1:  // weak: one chevron
            mark(chevron(18, 10, 7));
            break;
        case 2:  // lesser: two chevrons
            mark(chevron(13, 10, 7));
            mark(chevron(23, 10, 7));
            break;
        case 3:  // trained: three chevrons
            mark(chevron(10, 10, 6));
            mark(chevron(18, 10, 6));
            mark(chevron(26, 10, 6));
            break;
        case 4:  // renowned: a star
            mark(star({c, 23}, 11, 4.6));
            break;
        case 5:  // elite: a star over a chevron
            mark(star({c, 19}, 9, 3.8));
            mark(chevron(28, 11, 6));
            break;
        case 6:  // boss: a crown
            mark({{c - 12, 30}, {c - 12, 14}, {c - 6, 22}, {c, 11}, {c + 6, 22}, {c + 12, 14}, {c + 12, 30}});
            // The band's metal starts at y 30 and the crown's ends at 29, so a line of shade parts
            // them.
            mark({{c - 12, 31}, {c + 12, 31}, {c + 12, 35}, {c - 12, 35}});
            break;
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rank_icons <output folder>\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    const char* const names[] = {"pathetic", "weak", "lesser", "trained", "renowned", "elite", "boss"};
    // A failed save is counted and the remaining images are still tried; the total of 8 is the
    // base plus seven badges.
    int failures = !base_frame().save_png((out / "rank_base.png").string());
    for (int rank = 0; rank < 7; ++rank)
        failures += !badge(rank).save_png((out / ("rank_" + std::string(names[rank]) + ".png")).string());
    std::printf("%s: %d images\n", out.c_str(), 8 - failures);
    return failures ? 1 : 0;
}
