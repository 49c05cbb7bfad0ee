/*
 * Gives the sub-play children consecutive tracks in child order and finds the sprite they play on.
 */
#include "main/helper/marrow_sub_play_sequential.h"

#include "engine/anim/skeletal_sprite.h"
#include "main/helper/marrow_sub_play.h"

namespace quib {

ENG_DEFINE_CLASS(MarrowSubPlaySequential, "MarrowSubPlaySequential") {
    c.field("starting_track", &MarrowSubPlaySequential::starting_track, 0);
}

eng::SkeletalSprite* MarrowSubPlaySequential::get_sprite() const {
    return dynamic_cast<eng::SkeletalSprite*>(get_parent());
}

void MarrowSubPlaySequential::_ready() {
    int next = starting_track;
    for (int i = 0; i < get_child_count(); ++i) {
        // Other children use up no number: with starting_track 3, a sub-play, a plain node and a
        // sub-play get 3, none and 4.
        if (auto* play = dynamic_cast<MarrowSubPlay*>(get_child(i))) play->track_id = next++;
    }
}

}  // namespace quib
