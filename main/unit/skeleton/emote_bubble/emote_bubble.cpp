/*
 * Spawns an emote bubble under a unit's tracker, gives it the image for its kind and counts its
 * lifetime down frame by frame until it closes.
 */
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"

#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/color_rect.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

const std::map<EmoteBubble::Kind, std::string>& EmoteBubble::_TEXTURES() {
    // Filled once, on the first call, so the references handed out by texture_for stay valid.
    static const std::map<Kind, std::string> textures = [] {
        std::map<Kind, std::string> t;
        for (Kind k : {Kind::EXCLAIM, Kind::QUESTION, Kind::HEART, Kind::MUSIC, Kind::ZZZ, Kind::LAUGH,
                       Kind::ANGER, Kind::SWEAT, Kind::IDEA, Kind::ELLIPSIS})
            t[k] = BubbleImage;
        return t;
    }();
    return textures;
}

const std::string& EmoteBubble::texture_for(Kind kind) {
    static const std::string fallback = BubbleImage;
    auto it = _TEXTURES().find(kind);
    return it != _TEXTURES().end() ? it->second : fallback;
}

EmoteBubble* EmoteBubble::spawn(UnitRoot* unit, Kind kind, double duration) {
    UnitMapSpaceTracker* tracker = unit ? unit->get_map_space_tracker() : nullptr;
    if (!tracker) return nullptr;
    auto bubble = std::make_unique<EmoteBubble>();
    // These are set before the bubble joins the tree because _ready reads the kind and duration.
    bubble->unit_root = unit;
    bubble->kind = kind;
    bubble->duration = duration;
    bubble->height = height_of(unit);
    // The tracker owns the bubble, which frees itself after closing, so the returned pointer must
    // not be kept beyond that.
    return static_cast<EmoteBubble*>(tracker->add_child(std::move(bubble)));
}

EmoteBubble::EmoteBubble() { set_name("EmoteBubble"); }

void EmoteBubble::_ready() {
    appear();
    sprite()->set_texture(eng::ResourceLoader::load_as<eng::Texture>(texture_for(kind)));
    _life_remaining = duration;
}

void EmoteBubble::_process(double delta) {
    HeadBubble::_process(delta);
    // A duration of 0 or less skips the countdown. With 1.6 and frames of 0.5 the remainder goes
    // 1.1, 0.6, 0.1, -0.4, closing on the fourth.
    if (duration > 0.0 && !_closing) {
        _life_remaining -= delta;
        if (_life_remaining <= 0.0) close();
    }
}

void EmoteBubble::close() {
    if (_closing) return;
    // Set before shrinking so that later frames neither count down nor start the shrink again.
    _closing = true;
    shrink_out();
}

}  // namespace quib
