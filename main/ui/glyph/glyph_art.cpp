/*
 * Builds the frame-by-frame animations for key caps, the mouse and the cursor from a few still
 * pictures. Motion comes from varying each frame's scale, opacity, offset and rotation, all filled
 * in through `frame`. Each maker returns a new data object, so sharing is up to the caller. A
 * frame also carries a height for whatever is drawn over its slot, which lets a key's letter
 * follow the cap.
 */
#include "main/ui/glyph/glyph_art.h"

#include <cmath>
#include <numbers>

#include "main/ui/nine_patch/nine_patch_art.h"

namespace quib::glyph_art {

namespace {

eng::TextureRef input_image(const std::string& name) {
    return nine_patch_art::load(std::string(InputFolder) + name + ".png");
}

eng::TextureRef cursor_image(const std::string& name) {
    return nine_patch_art::load(std::string(CursorFolder) + name + ".png");
}

// One scale serves both axes. `overlay_y` does not move the picture; it is passed along for
// drawing on top of it.
SpriteFrame frame(const char* slot, eng::TextureRef texture, double duration, double scale = 1.0,
                  double alpha = 1.0, eng::Vector2 offset = {}, double overlay_y = 0.0,
                  double rotation = 0.0) {
    SpriteFrame f;
    f.slot = slot;
    f.texture = std::move(texture);
    f.duration = duration;
    f.scale = {scale, scale};
    f.alpha = alpha;
    f.offset = offset;
    f.overlay_y = overlay_y;
    f.rotation = rotation;
    return f;
}

}  // namespace

// Cap faces: 7 px above the picture's centre when up, 2 px when pressed.
SpriteDataRef make_key_data(const std::string& figure) {
    auto data = std::make_shared<SpriteData>();
    data->slot_order = {"glow", "cap"};
    const eng::TextureRef up = input_image(figure + "_up");
    const eng::TextureRef down = input_image(figure + "_down");
    const eng::TextureRef glow = input_image(figure + "_glow");
    constexpr double UpFace = -7.0, DownFace = -2.0;
    SpriteAnimation& init = data->animations["init"];
    // Pops in over 0.24 s, overshooting to 1.12 before it settles at full size.
    for (double s : {0.2, 0.55, 0.9, 1.12, 1.04, 1.0})
        init.frames.push_back(frame("cap", up, 0.04, s, 1.0, {}, UpFace));
    SpriteAnimation& idle = data->animations["idle"];
    // A one-second cycle with the cap pressed for 0.16 s. The two raised frames join when it
    // loops, leaving 0.84 s between presses.
    idle.frames = {frame("cap", up, 0.5, 1.0, 1.0, {}, UpFace),
                   frame("cap", down, 0.16, 1.0, 1.0, {}, DownFace),
                   frame("cap", up, 0.34, 1.0, 1.0, {}, UpFace)};
    SpriteAnimation& glow_anim = data->animations["glow"];
    // Size follows opacity: alpha 0.15 gives scale 0.93 and alpha 1.0 gives 1.1. The last frame
    // has alpha 0, so a glow played once leaves nothing visible.
    for (double a : {0.15, 0.45, 0.8, 1.0, 0.8, 0.45, 0.15, 0.0})
        glow_anim.frames.push_back(frame("glow", glow, 0.09, 0.9 + 0.2 * a, a));
    SpriteAnimation& deinit = data->animations["deinit"];
    // Opacity shrinks with the size but is capped at 1, since the first scale, 1.08, would exceed
    // it. The last frame is invisible.
    for (double s : {1.08, 0.85, 0.55, 0.25, 0.0})
        deinit.frames.push_back(frame("cap", up, 0.04, s, std::min(1.0, s), {}, UpFace));
    return data;
}

SpriteDataRef make_mouse_data(const std::string& skin) {
    auto data = std::make_shared<SpriteData>();
    data->slot_order = {"mouse"};
    const eng::TextureRef body = input_image("mouse_" + skin);
    // The middle frame is the click: 5% smaller and one unit lower for 0.12 s.
    data->animations["idle"].frames = {
        frame("mouse", body, 0.6), frame("mouse", body, 0.12, 0.95, 1.0, {0, 1}), frame("mouse", body, 0.3)};
    return data;
}

// Pictures have their hot spot at the top left, so each is drawn with its top-left corner on the pointer.
SpriteDataRef make_cursor_data() {
    auto data = std::make_shared<SpriteData>();
    data->slot_order = {"pointer", "flash"};
    const eng::Vector2 hot{16, 16};
    auto loop = [&](const char* name, const char* image, std::initializer_list<double> scales, double step) {
        SpriteAnimation& anim = data->animations[name];
        const eng::TextureRef texture = cursor_image(image);
        // The offset scales with the picture, so the hot corner stays on the pointer while the
        // size pulses. At scale 1.05 it is (16.8, 16.8).
        for (double s : scales) anim.frames.push_back(frame("pointer", texture, step, s, 1.0, hot * s));
    };
    loop("idle", "idle", {1.0, 1.0, 1.03, 1.05, 1.03}, 0.22);
    loop("hover", "hover", {1.0, 1.06, 1.1, 1.06}, 0.12);
    loop("dragging", "dragging", {0.94, 0.97, 1.0, 0.97}, 0.15);
    SpriteAnimation& targeting = data->animations["targeting"];
    const eng::TextureRef cross = cursor_image("targeting");
    // No hot-spot offset here: the cross is centred on the pointer. Over eight frames the sine
    // completes one period, with scale between 0.94 and 1.06, while the picture turns by pi/16 per
    // frame; the loop joins smoothly if the picture repeats every quarter turn.
    for (int i = 0; i < 8; ++i)
        targeting.frames.push_back(frame("pointer", cross, 0.08,
                                         1.0 + 0.06 * std::sin(i * std::numbers::pi / 4), 1.0, {0, 0}, 0.0,
                                         i * std::numbers::pi / 16));
    SpriteAnimation& busy = data->animations["busy"];
    const eng::TextureRef glass = cursor_image("busy");
    // Rests upright for 0.5 s, then makes a half turn in five quick steps of 36 degrees. Wrapping
    // from the half turn back to upright shows no jump if the picture looks the same upside down.
    for (int i = 0; i < 6; ++i)
        busy.frames.push_back(
            frame("pointer", glass, i == 0 ? 0.5 : 0.06, 1.0, 1.0, hot, 0.0, i * std::numbers::pi / 5));
    SpriteAnimation& click = data->animations["click"];
    const eng::TextureRef ring = cursor_image("click");
    // The ring widens as it fades: alpha goes from 0.94 at scale 0.6 to 0.52 at 1.3, within 0.2 s.
    for (double s : {0.6, 0.85, 1.05, 1.2, 1.3})
        click.frames.push_back(frame("flash", ring, 0.04, s, 1.3 - s * 0.6, hot * s));
    return data;
}

const eng::FontRef& key_font() {
    // Looked up once and kept for the whole run, including the default font if the bold face does
    // not load.
    static const eng::FontRef font = [] {
        eng::FontRef bold = eng::Font::load(eng::Font::find_font_file("DejaVuSans-Bold.ttf"));
        return bold ? bold : eng::Font::get_default();
    }();
    return font;
}

}  // namespace quib::glyph_art
