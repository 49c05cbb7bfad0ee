/*
 * Describes the figures' appearance and build as plain data: each function fills in one Look, and
 * all_looks() gathers them into the list that figure_maker walks. For each entry the tool picks a
 * builder by the look's body, turns the result into text and saves it under the look's path.
 * Functions set just the fields that matter to their figure, so a default changed in Look reaches
 * each figure that leaves that field alone. No state is shared between them, and each call builds
 * a new value.
 */
#include "tools/figure_maker/look.h"

namespace figure_maker {

namespace {

Look bandito() {
    Look l;
    l.name = "bandito";
    // The path is relative to the output folder and has no extension: figure_maker appends
    // ".figure.json", giving hero/bandits/bandito.figure.json. The gallery looks heroes up by this
    // same text and skips a figure it cannot load, so a change here must be made there too.
    l.path = "hero/bandits/bandito";
    // Colours are red, green and blue on a scale of 0 to 1, so this brown is about 140, 97, 56 in
    // eight-bit channels.
    l.top = {0.55, 0.38, 0.22};
    l.accent = {0.9, 0.75, 0.4};
    l.bottom = {0.3, 0.24, 0.2};
    l.boots = {0.2, 0.14, 0.1};
    l.hair = {0.36, 0.27, 0.18};
    l.headwear = Headwear::HOOD;
    l.mask = true;
    l.scarf = true;
    l.weapon = Weapon::DAGGERS;
    l.style = Style::STAB;
    // Each look that sets both widths keeps torso_width above waist, by 1 for jestavo and up to 4
    // for brutus and spikeclops.
    l.torso_width = 11;
    l.waist = 9;
    l.limb = 4;
    l.speed = 1.15;
    return l;
}

Look brutus() {
    Look l;
    l.name = "brutus";
    l.path = "hero/brutes/brutus";
    l.scale = 1.45;
    l.torso_width = 17;
    l.waist = 13;
    l.torso_length = 34;
    l.limb = 6.5;
    // A field apart from limb: looks that set limb alone, such as bandito, leave leg_width at its
    // default, so a bulky figure sets both.
    l.leg_width = 6.5;
    l.head = 17;
    l.leg = 19;
    l.skin = {0.86, 0.62, 0.5};
    l.top = {0.62, 0.24, 0.2};
    l.accent = {0.85, 0.4, 0.4};
    l.bottom = {0.35, 0.26, 0.22};
    l.boots = {0.22, 0.16, 0.14};
    l.metal = {0.62, 0.62, 0.66};
    l.headwear = Headwear::HORNED_HELM;
    l.weapon = Weapon::HAMMER;
    l.style = Style::SMASH;
    l.speed = 0.85;
    return l;
}

Look jestavo() {
    Look l;
    l.name = "jestavo";
    l.path = "hero/jesters/jestavo";
    l.top = {0.9, 0.6, 0.85};
    l.accent = {0.45, 0.25, 0.6};
    // Repeats the accent, as the boots repeat the top, to give a two-colour costume; recolouring
    // one of a pair means changing its partner as well.
    l.bottom = {0.45, 0.25, 0.6};
    l.boots = {0.9, 0.6, 0.85};
    l.headwear = Headwear::JESTER_CAP;
    l.weapon = Weapon::BALLS;
    l.style = Style::THROW;
    l.torso_width = 11;
    l.waist = 10;
    l.limb = 4;
    l.speed = 1.2;
    return l;
}

Look wanderer() {
    Look l;
    l.name = "wanderer";
    l.path = "hero/monks/wanderer";
    l.skin = {0.93, 0.76, 0.6};
    l.hair = {0.15, 0.12, 0.12};
    l.top = {0.6, 0.85, 0.9};
    l.accent = {0.95, 0.7, 0.3};
    l.bottom = {0.42, 0.66, 0.74};
    l.boots = {0.55, 0.4, 0.28};
    l.headwear = Headwear::TOPKNOT;
    l.robe = true;
    l.weapon = Weapon::WRAPS;
    l.style = Style::PALM;
    l.torso_width = 12;
    l.waist = 11;
    l.speed = 1.1;
    return l;
}

Look skriff() {
    Look l;
    l.name = "skriff";
    l.path = "hero/rangers/skriff";
    l.top = {0.36, 0.6, 0.32};
    l.accent = {0.5, 0.85, 0.5};
    l.bottom = {0.4, 0.32, 0.2};
    l.boots = {0.3, 0.22, 0.14};
    l.hair = {0.75, 0.45, 0.2};
    l.headwear = Headwear::RANGER_HOOD;
    // Cape and robe are independent flags: this look sets the cape alone, wanderer the robe alone,
    // and darian both.
    l.cape = true;
    l.weapon = Weapon::BOW;
    l.style = Style::SHOOT;
    l.torso_width = 11;
    l.waist = 9.5;
    l.limb = 4;
    l.leg = 21;
    return l;
}

Look darian() {
    Look l;
    l.name = "darian";
    l.path = "hero/reapers/darian";
    l.skin = {0.78, 0.74, 0.82};
    l.top = {0.3, 0.22, 0.42};
    l.accent = {0.65, 0.5, 0.85};
    l.bottom = {0.22, 0.16, 0.3};
    l.boots = {0.16, 0.12, 0.2};
    l.eye = {0.75, 1.0, 0.6};
    l.metal = {0.82, 0.84, 0.9};
    l.headwear = Headwear::REAPER_HOOD;
    l.glow_eyes = true;
    l.robe = true;
    l.cape = true;
    l.weapon = Weapon::SCYTHE;
    l.style = Style::SWEEP;
    l.torso_width = 11.5;
    l.waist = 10;
    l.limb = 4;
    l.leg = 21;
    l.speed = 0.95;
    return l;
}

Look target_dummy() {
    Look l;
    l.name = "target_dummy";
    l.path = "foe/target_dummy";
    l.skin = {0.86, 0.72, 0.45};
    l.top = {0.8, 0.66, 0.4};
    l.accent = {0.7, 0.2, 0.18};
    l.bottom = {0.48, 0.34, 0.22};
    l.boots = {0.48, 0.34, 0.22};
    l.eye = {0.25, 0.15, 0.1};
    l.headwear = Headwear::SACK;
    // The body field is left alone, as in the heroes, so the dummy goes through the same
    // build_rig() and add_animations() calls and this flag is what marks it out for them. The
    // gallery plays "down/idle" and "down/get_hit" on it.
    l.dummy = true;
    l.style = Style::WOBBLE;
    l.torso_width = 12;
    l.waist = 11;
    l.limb = 4;
    return l;
}

// A captive in rags; each wears two of the face-part skins (an eyepatch, a scar, ...).
Look prisoner() {
    Look l;
    l.name = "prisoner";
    l.path = "npc/prisoner";
    l.top = {0.62, 0.6, 0.52};
    l.accent = {0.5, 0.46, 0.4};
    l.bottom = {0.45, 0.42, 0.38};
    l.boots = {0.35, 0.3, 0.26};
    l.hair = {0.45, 0.32, 0.2};
    l.headwear = Headwear::NONE;
    l.weapon = Weapon::NONE;
    l.style = Style::PALM;
    // No other look sets this. The parts are worn as skins picked by name: the gallery splits
    // "scar,ears" at the comma and adds both to one skin, and a name the figure lacks is left out
    // without an error.
    l.face_parts = true;
    return l;
}

// A hulking one-eyed brute studded with spikes.
Look spikeclops() {
    Look l;
    l.name = "spikeclops";
    l.path = "foe/spikeclops";
    l.scale = 1.65;
    l.torso_width = 18;
    l.waist = 14;
    l.torso_length = 34;
    l.limb = 7;
    l.leg_width = 7;
    l.head = 18;
    l.leg = 18;
    l.skin = {0.62, 0.72, 0.5};
    l.hair = {0.3, 0.36, 0.22};
    l.top = {0.42, 0.3, 0.22};
    l.accent = {0.86, 0.84, 0.76};
    l.bottom = {0.36, 0.28, 0.2};
    l.boots = {0.3, 0.22, 0.16};
    l.eye = {0.85, 0.15, 0.1};
    l.headwear = Headwear::CYCLOPS;
    l.weapon = Weapon::CLUB;
    l.style = Style::SMASH;
    l.spiky = true;
    l.speed = 0.8;
    return l;
}

// A slasher with a carved pumpkin for a head.
Look halloween_ripper() {
    Look l;
    l.name = "halloween_ripper";
    l.path = "foe/halloween_ripper";
    l.skin = {0.95, 0.55, 0.12};
    l.top = {0.18, 0.14, 0.16};
    l.accent = {0.55, 0.2, 0.6};
    l.bottom = {0.14, 0.12, 0.14};
    l.boots = {0.1, 0.08, 0.08};
    l.eye = {1.0, 0.9, 0.3};
    l.metal = {0.82, 0.82, 0.86};
    l.headwear = Headwear::PUMPKIN;
    l.cape = true;
    l.weapon = Weapon::CLEAVER;
    l.style = Style::STAB;
    l.torso_width = 11;
    l.waist = 9;
    l.limb = 4;
    l.leg = 21;
    l.speed = 1.1;
    return l;
}

// The Imperium's prison guard: helmet, breastplate and spear.
Look imperium_guard() {
    Look l;
    l.name = "imperium_guard";
    l.path = "foe/imperium_guard";
    l.scale = 1.4;
    l.torso_width = 14;
    l.waist = 11;
    l.limb = 5;
    l.leg_width = 5.5;
    l.top = {0.2, 0.26, 0.5};
    l.accent = {0.85, 0.7, 0.25};
    l.bottom = {0.22, 0.24, 0.32};
    l.boots = {0.16, 0.14, 0.14};
    l.metal = {0.72, 0.74, 0.8};
    l.headwear = Headwear::GUARD_HELM;
    l.armored = true;
    l.weapon = Weapon::SPEAR;
    // Style is chosen separately from the weapon: STAB also goes with daggers and a cleaver, while
    // SMASH serves both hammer and club. A new weapon can therefore reuse an existing style.
    l.style = Style::STAB;
    l.speed = 0.95;
    return l;
}

// The Sellsword: a wiry rat for hire with a knife in each hand.
Look knife_rat() {
    Look l;
    l.name = "knife_rat";
    l.path = "merc/knife_rat";
    l.scale = 1.25;
    l.skin = {0.62, 0.58, 0.56};
    l.hair = {0.5, 0.46, 0.44};
    l.top = {0.38, 0.3, 0.26};
    l.accent = {0.75, 0.2, 0.2};
    l.bottom = {0.3, 0.26, 0.24};
    l.boots = {0.2, 0.16, 0.14};
    l.eye = {0.08, 0.05, 0.05};
    l.headwear = Headwear::RAT_EARS;
    l.weapon = Weapon::DAGGERS;
    l.style = Style::STAB;
    l.scarf = true;
    l.torso_width = 10;
    l.waist = 8.5;
    l.limb = 3.8;
    l.head = 18;
    l.speed = 1.2;
    return l;
}

// A walking flask of bubbling brew; also every companion.
Look beaker() {
    Look l;
    l.name = "beaker";
    l.path = "foe/beaker";
    // Any body other than HUMANOID sends the look to build_creature(), which must return the
    // finished rig, since figure_maker calls add_animations() only for humanoids.
    l.body = Body::BEAKER;
    l.scale = 1.3;
    // With no clothes to colour, the clothing fields hold materials instead, and their meaning
    // depends on the body: accent is the brew here but the trap's inside in venus_skull_trap.
    l.top = {0.82, 0.92, 0.96};     // glass
    l.accent = {0.45, 0.9, 0.35};   // brew
    l.bottom = {0.62, 0.44, 0.28};  // cork
    l.eye = {0.08, 0.1, 0.12};
    l.speed = 1.1;
    return l;
}

// A flytrap that grew round a skull, snapping from its roots.
Look venus_skull_trap() {
    Look l;
    l.name = "venus_skull_trap";
    l.path = "foe/venus_skull_trap";
    l.body = Body::SKULL_TRAP;
    l.scale = 1.3;
    l.top = {0.35, 0.62, 0.28};    // leaves and stalk
    l.accent = {0.78, 0.2, 0.3};   // the trap's inside
    l.bottom = {0.4, 0.28, 0.18};  // roots
    l.skin = {0.93, 0.9, 0.8};     // bone
    l.eye = {0.55, 1.0, 0.4};
    l.speed = 0.9;
    return l;
}

}  // namespace

// The chief who deals fate from a loaded deck: a pale, hooded card sharp with shining eyes.
Look ghostly_gambler() {
    // Defined after the unnamed namespace closes, so unlike the looks above it has external
    // linkage and can be called from other source files. The caller gets its own copy, and
    // changing that does not affect the entry in all_looks().
    Look l;
    l.name = "ghostly_gambler";
    l.path = "npc/ghostly_gambler";
    l.skin = {0.78, 0.9, 0.92};
    l.top = {0.2, 0.3, 0.42};
    l.accent = {0.86, 0.74, 0.3};
    l.bottom = {0.16, 0.2, 0.3};
    l.boots = {0.12, 0.14, 0.2};
    l.eye = {0.6, 1.0, 0.9};
    l.headwear = Headwear::HOOD;
    l.glow_eyes = true;
    l.robe = true;
    l.style = Style::THROW;
    return l;
}

// A look from the unnamed namespace gets a figure file only if it is listed here, since nothing
// else calls it. Files are written in this order, and paths must be unique because two looks with
// one path would write to the same file. A figure that fails to read back is counted and skipped,
// and the rest are still written.
std::vector<Look> all_looks() {
    return {bandito(),        brutus(),       jestavo(),  wanderer(),         skriff(),
            darian(),         target_dummy(), prisoner(), spikeclops(),       halloween_ripper(),
            imperium_guard(), knife_rat(),    beaker(),   venus_skull_trap(), ghostly_gambler()};
}

}  // namespace figure_maker
