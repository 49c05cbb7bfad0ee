/*
 * Loads the under, fill and over textures into the base bar, turns on nine-patch stretching with
 * its margins, and calls textures_changed once everything is set.
 */
#include "main/ui/nine_patch/nine_patch_progress_bar.h"

#include "main/ui/nine_patch/nine_patch_art.h"

namespace quib {

NinePatchProgressBar::NinePatchProgressBar() {
    texture_under = nine_patch_art::load(nine_patch_art::ProgressUnder);
    texture_progress = nine_patch_art::load(nine_patch_art::ProgressFill);
    texture_over = nine_patch_art::load(nine_patch_art::ProgressOver);
    set_nine_patch_stretch(true);
    set_stretch_margins(nine_patch_art::BarMargins);
    textures_changed();
}

}  // namespace quib
