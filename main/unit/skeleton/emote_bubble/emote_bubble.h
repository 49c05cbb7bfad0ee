#pragma once

#include <map>
#include <string>

#include "main/unit/skeleton/head_bubble.h"

namespace quib {

// A short-lived emote over a unit's head; closes by itself after its duration, or stays until closed
// with a duration of 0.
class EmoteBubble : public HeadBubble {
public:
    enum class Kind { EXCLAIM, QUESTION, HEART, MUSIC, ZZZ, LAUGH, ANGER, SWEAT, IDEA, ELLIPSIS };
    static constexpr const char* _SCENE_PATH = "main/unit/skeleton/emote_bubble/emote_bubble";
    static constexpr double DefaultDuration = 1.6;
    // Every kind shares the one bubble image for now; a kind missing here falls back to it as well.
    static const std::map<Kind, std::string>& _TEXTURES();
    static const std::string& texture_for(Kind kind);

    // Nothing when the unit or its tracker is gone.
    static EmoteBubble* spawn(UnitRoot* unit, Kind kind, double duration = DefaultDuration);

    EmoteBubble();
    std::string get_class_name() const override { return "EmoteBubble"; }

    Kind kind = Kind::EXCLAIM;
    double duration = DefaultDuration;
    double _life_remaining = 0.0;
    bool _closing = false;

    // Shrinks out and frees itself; again while closing does nothing.
    void close();

    void _ready() override;
    void _process(double delta) override;
};

}  // namespace quib
