#include "tools/figure_maker/look.h"

namespace figure_maker {

namespace {

Look bandito() {
    Look l;
    l.name = "bandito";
    l.path = "hero/bandits/bandito";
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
    l.path = "props/target_dummy";
    l.skin = {0.86, 0.72, 0.45};
    l.top = {0.8, 0.66, 0.4};
    l.accent = {0.7, 0.2, 0.18};
    l.bottom = {0.48, 0.34, 0.22};
    l.boots = {0.48, 0.34, 0.22};
    l.eye = {0.25, 0.15, 0.1};
    l.headwear = Headwear::SACK;
    l.dummy = true;
    l.style = Style::WOBBLE;
    l.torso_width = 12;
    l.waist = 11;
    l.limb = 4;
    return l;
}

// A captive in rags; the "bandit" skin dresses them as one of the gang.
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
    l.bandit_skin = true;
    return l;
}

Look bandit_thug() {
    Look l = bandito();
    l.name = "bandit_thug";
    l.path = "foe/bandit_thug";
    l.top = {0.45, 0.32, 0.2};
    l.accent = {0.75, 0.2, 0.18};
    l.weapon = Weapon::CLUB;
    l.style = Style::SMASH;
    l.torso_width = 13;
    l.waist = 11;
    l.limb = 5;
    l.scarf = false;
    l.bandit_skin = true;
    l.speed = 1.0;
    return l;
}

}  // namespace

std::vector<Look> all_looks() {
    return {bandito(), brutus(),       jestavo(),  wanderer(),   skriff(),
            darian(),  target_dummy(), prisoner(), bandit_thug()};
}

}  // namespace figure_maker
