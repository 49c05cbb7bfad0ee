/*
 * Turns a look into a humanoid skeleton: bones sized from its measures, slots bound to them by
 * name, polygon shapes in skins, and a table per view of what to show in what order. build_rig
 * works in that sequence because each step looks up what earlier ones made. The dress functions
 * fill a wardrobe keyed by slot name and view suffix, and fill_skin copies it onto slot indexes.
 * The views come last, since they ask the finished skins which shapes exist.
 */
#include "tools/figure_maker/rig.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/figure_maker/rig_wardrobe.h"

namespace figure_maker {

namespace {

using eng::Attachment;
using eng::BoneData;
using eng::ShapePart;
using eng::SlotData;

// Slots in the front view's order, back to front.
const char* const SlotOrder[] = {
    "cape",        "hair",      "cap_l",  "cap_r",  "scarf", "thigh_l",     "shin_l",    "foot_l",  "thigh_r",
    "shin_r",      "foot_r",    "skirt",  "torso",  "belt",  "upper_arm_l", "forearm_l", "hand_l",  "offhand",
    "upper_arm_r", "forearm_r", "hand_r", "weapon", "head",  "eyes",        "mouth",     "headwear"};

// Must hold the same 26 names as the other two orders, since build_rig walks all three with
// SlotOrder's count. From behind, hair and cape come last so that they cover head and body.
const char* const BackOrder[] = {
    "thigh_l",     "shin_l",    "foot_l", "thigh_r",  "shin_r",      "foot_r",    "skirt",  "torso",  "belt",
    "upper_arm_l", "forearm_l", "hand_l", "offhand",  "upper_arm_r", "forearm_r", "hand_r", "weapon", "scarf",
    "head",        "eyes",      "mouth",  "headwear", "hair",        "cap_l",     "cap_r",  "cape"};

const char* const SideOrder[] = {
    "upper_arm_l", "forearm_l",   "hand_l",    "offhand", "cape",    "cap_l",  "hair",
    "scarf",       "thigh_l",     "shin_l",    "foot_l",  "thigh_r", "shin_r", "foot_r",
    "skirt",       "torso",       "belt",      "head",    "eyes",    "mouth",  "headwear",
    "cap_r",       "upper_arm_r", "forearm_r", "hand_r",  "weapon"};

// Skins of one face part each, for figures that wear two of them; every part has its own slot,
// drawn over the face and headwear.
const char* const FaceParts[] = {"eyepatch", "balding", "brows", "scar", "ears", "nose", "black_eye"};

bool is_face_part(const std::string& slot) {
    return std::find(std::begin(FaceParts), std::end(FaceParts), slot) != std::end(FaceParts);
}

std::shared_ptr<Attachment> shape(const std::string& name, std::vector<ShapePart> parts) {
    auto a = std::make_shared<Attachment>();
    a->kind = Attachment::SHAPE;
    a->name = name;
    a->parts = std::move(parts);
    return a;
}

// The attachment name a slot uses: per-side limbs share one look ("thigh" for thigh_l and thigh_r).
std::string base_name(const std::string& slot) {
    // The length test wants the limb plus exactly two characters: "cap_l" has 3 + 2 and becomes
    // "cap", while "cape" has 4 and keeps its own name.
    for (const char* limb : {"upper_arm", "forearm", "hand", "thigh", "shin", "foot", "cap"})
        if (slot.rfind(limb, 0) == 0 && (slot.size() == std::string(limb).size() + 2)) return limb;
    return slot;
}

// Fills a skin from a wardrobe. Wardrobe entries under a whole slot name ("thigh_l") win over the
// shared limb name.
void fill_skin(eng::Skin& skin, const eng::SkeletonData& data, const Wardrobe& w) {
    for (size_t s = 0; s < data.slots.size(); ++s) {
        const std::string& slot = data.slots[s].name;
        std::string base = base_name(slot);
        for (const char* suffix : {"", "_back", "_side"}) {
            auto it = w.find({slot, suffix});
            // The fallback is tried for each suffix by itself, so a "thigh_l" front shape does not
            // shut out a shared "thigh" side shape.
            if (it == w.end()) it = w.find({base, suffix});
            if (it == w.end()) continue;
            skin.set_attachment(int(s), base + suffix, shape(base + suffix, it->second));
        }
    }
}

}  // namespace

Rig build_rig(const Look& l) {
    Rig rig;
    auto data = std::make_shared<eng::SkeletonData>();
    rig.data = data;
    data->name = l.name;
    data->default_mix = 0.16;
    // Appends a bone whose parent must already be in the list. The reference points into the
    // vector and may dangle after the next call, so the headwear branches look their bones up
    // again by name.
    auto bone = [&](const char* name, const char* parent, double length, Vector2 at,
                    double rotation) -> BoneData& {
        BoneData b;
        b.name = name;
        b.parent = parent ? data->find_bone(parent) : -1;
        b.length = length;
        b.position = at;
        b.rotation = rotation;
        data->bones.push_back(b);
        return data->bones.back();
    };
    auto spring = [](BoneData& b, double stiffness, double damping, double gravity) {
        b.spring.enabled = true;
        b.spring.stiffness = stiffness;
        b.spring.damping = damping;
        b.spring.gravity = {0, gravity};
    };
    // Two leg lengths plus 3: with a leg of 10 the hip sits at y -23 and the ankles at -3, leaving
    // the foot some room above the root.
    double hip_height = l.leg * 2 + 3;
    double tl = l.torso_length, r = l.head;
    bone("root", nullptr, 0, {}, 0).scale = {l.scale, l.scale};
    bone("hip", "root", 0, {0, -hip_height}, 0);
    // Turned -90, the torso's x axis points up the body and its y axis to the right of the screen,
    // so {tl, 0} is the base of the neck. Neck and head keep that frame.
    bone("torso", "hip", tl, {}, -90);
    bone("neck", "torso", 3, {tl, 0}, 0);
    bone("head", "neck", r * 2, {2, 0}, 0);
    bone("eyes_pivot", "head", 0, {r * 0.95, 0}, 0);
    // Angles add up along the chain: -90 from the torso and -130 here make -220, the same as 140,
    // so this bone hangs down to the left. Both cap bones are made for each look; the headwear
    // branches re-aim them or give them springs.
    BoneData& cap_l = bone("cap_l", "head", 26, {r * 1.7, -r * 0.45}, -130);
    BoneData& cap_r_ref = bone("cap_r", "head", 26, {r * 1.7, r * 0.45}, 130);
    (void)cap_r_ref;
    (void)cap_l;
    if (l.headwear == Headwear::JESTER_CAP) {
        spring(data->bones[size_t(data->find_bone("cap_l"))], 45, 5, 260);
        spring(data->bones[size_t(data->find_bone("cap_r"))], 45, 5, 260);
    }
    if (l.headwear == Headwear::RANGER_HOOD || l.headwear == Headwear::REAPER_HOOD) {
        BoneData& tip = data->bones[size_t(data->find_bone("cap_l"))];
        tip.position = {r * 1.6, r * 0.6};
        tip.rotation = 150;
        spring(tip, 40, 6, 200);
    }
    if (l.headwear == Headwear::GUARD_HELM) {
        BoneData& crest = data->bones[size_t(data->find_bone("cap_l"))];
        crest.position = {r * 2.0, 0};
        crest.rotation = 180;
    }
    if (l.headwear == Headwear::RAT_EARS) {
        BoneData& el = data->bones[size_t(data->find_bone("cap_l"))];
        BoneData& er = data->bones[size_t(data->find_bone("cap_r"))];
        el.position = {r * 1.55, -r * 0.8};
        el.rotation = -40;
        er.position = {r * 1.55, r * 0.8};
        er.rotation = 40;
    }
    if (l.headwear == Headwear::HORNED_HELM) {
        BoneData& hl = data->bones[size_t(data->find_bone("cap_l"))];
        BoneData& hr = data->bones[size_t(data->find_bone("cap_r"))];
        hl.position = {r * 1.35, -r * 0.75};
        hl.rotation = -70;
        hr.position = {r * 1.35, r * 0.75};
        hr.rotation = 70;
    }
    // The cape starts at tl - 1 and is tl + 1.3 legs long, so its hem lies 1.3 legs + 1 below the
    // hip however long the torso is.
    spring(bone("cape", "torso", tl + l.leg * 1.3, {tl - 1, 0}, 180), 30, 5, 250);
    spring(bone("scarf", "neck", 22, {0, 4}, 150), 35, 4, 200);
    // Degrees away from hanging straight down. The left arm gets 188 - 90 = 98, just outside
    // vertical; a dummy's gets 270 - 90 = 180, straight out to the side.
    double arm_out = l.dummy ? 90 : 8;
    bone("upper_arm_l", "torso", 16, {tl - 4, -(l.torso_width + 1)}, 180 + arm_out);
    bone("forearm_l", "upper_arm_l", 14, {16, 0}, l.dummy ? 0 : -6);
    bone("hand_l", "forearm_l", 5, {14, 0}, 0);
    bone("offhand", "hand_l", 0, {3, 0}, l.weapon == Weapon::BOW ? 90 : -150);
    bone("upper_arm_r", "torso", 16, {tl - 4, l.torso_width + 1}, 180 - arm_out);
    bone("forearm_r", "upper_arm_r", 14, {16, 0}, l.dummy ? 0 : 6);
    bone("hand_r", "forearm_r", 5, {14, 0}, 0);
    // Unless the figure is a dummy, the right hand points at 88 degrees (-90 + 172 + 6), so 150
    // turns a weapon to 238, up and leaning toward the body. Scythe and hammer reach 258, nearly
    // upright.
    double grip = l.weapon == Weapon::BALLS || l.weapon == Weapon::BOW ? 0 : 150;
    if (l.weapon == Weapon::SCYTHE || l.weapon == Weapon::HAMMER) grip = 170;
    bone("weapon", "hand_r", 0, {3, 0}, grip);
    bone("skirt", "hip", l.leg * 1.75, {0, -2}, 90);
    // Anchors for bone followers: labels over the head, effects at the chest, the weapon's tip and
    // the off hand, the shadow under the feet.
    bone("overhead", "head", 0, {r * 2.4, 0}, 0);
    bone("chest", "torso", 0, {tl * 0.6, 0}, 0);
    // Distances along the weapon as dress_body draws it: the spear's point ends at 66, its anchor
    // sits at 64. A weapon that changes length needs its number here changed too.
    bone("weapon_tip", "weapon", 0,
         {l.weapon == Weapon::SCYTHE   ? 56.0
          : l.weapon == Weapon::SPEAR  ? 64.0
          : l.weapon == Weapon::HAMMER ? 44.0
                                       : 22.0,
          0},
         0);
    bone("offhand_tip", "offhand", 0, {l.weapon == Weapon::BOW ? -18.0 : 10.0, 0}, 0);
    bone("shadow", "root", 0, {}, 0);
    bone("thigh_l", "hip", l.leg, {-l.waist * 0.5, 0}, 90);
    bone("shin_l", "thigh_l", l.leg, {l.leg, 0}, 0);
    bone("foot_l", "shin_l", 4, {l.leg, 0}, 0);
    bone("thigh_r", "hip", l.leg, {l.waist * 0.5, 0}, 90);
    bone("shin_r", "thigh_r", l.leg, {l.leg, 0}, 0);
    bone("foot_r", "shin_r", 4, {l.leg, 0}, 0);

    // Slots that hang on a bone of another name. A slot missing here needs a bone called exactly
    // like it.
    const std::map<std::string, std::string> slot_bones = {
        {"eyes", "eyes_pivot"}, {"mouth", "head"}, {"hair", "head"}, {"headwear", "head"}, {"belt", "torso"}};
    for (const char* name : SlotOrder) {
        SlotData s;
        s.name = name;
        auto it = slot_bones.find(name);
        s.bone = data->find_bone(it != slot_bones.end() ? it->second : std::string(name));
        data->slots.push_back(s);
    }
    if (l.face_parts) {
        for (const char* name : FaceParts) {
            SlotData s;
            s.name = name;
            s.bone = data->find_bone("head");
            // Shown by whichever skin carries the part; the default skin has none.
            s.attachment = name;
            data->slots.push_back(s);
        }
    }
    // Eye shapes are drawn in head space; their pivot only lets blinks squash them.
    Wardrobe w;
    dress_head(l, w);
    dress_body(l, w);
    // Takes the pivot's offset out of the eyes of each view: with r at 10 the pivot sits at 9.5,
    // so a point at 9.5 becomes 0 and lands where it was drawn. This has to precede fill_skin,
    // which copies the parts.
    for (auto& [key, parts] : w) {
        if (key.first != "eyes") continue;
        for (ShapePart& p : parts) {
            p.points = moved(p.points, {-r * 0.95, 0});
            p.prepare();
        }
    }
    auto skin = std::make_shared<eng::Skin>("default");
    fill_skin(*skin, *data, w);
    data->skins.push_back(skin);
    for (size_t s = 0; s < data->slots.size(); ++s) {
        std::string base = base_name(data->slots[s].name);
        if (skin->get_attachment(int(s), base)) data->slots[s].attachment = base;
    }
    if (l.face_parts) {
        Wardrobe fw;
        dress_face_parts(l, fw);
        for (const char* name : FaceParts) {
            auto face = std::make_shared<eng::Skin>(name);
            int slot = data->find_slot(name);
            for (const char* suffix : {"", "_back", "_side"}) {
                auto it = fw.find({name, suffix});
                if (it != fw.end())
                    face->set_attachment(slot, name + std::string(suffix),
                                         shape(name + std::string(suffix), it->second));
            }
            data->skins.push_back(face);
        }
    }

    // What each view shows: the first of "<name><suffix>" and "<name>" that some skin has.
    auto has = [&](int slot, const std::string& name) {
        // Looks through all skins, because the face parts' shapes are in skins of their own.
        for (const eng::SkinRef& s : data->skins)
            if (s->get_attachment(slot, name)) return true;
        return false;
    };
    const char* suffixes[] = {"", "_back", "_side"};
    const char* const* orders[] = {SlotOrder, BackOrder, SideOrder};
    // v counts in View's order, front, back, side, and the two arrays above have to follow it.
    for (int v = 0; v < 3; ++v) {
        ViewSetup& view = rig.views[v];
        for (size_t s = 0; s < data->slots.size(); ++s) {
            std::string base = base_name(data->slots[s].name);
            bool front = has(int(s), base), own = has(int(s), base + suffixes[v]);
            if (!front && !own) continue;
            std::string name = own ? base + suffixes[v] : base;
            // From behind, eyes are hidden even if they have a back shape; a mouth or face part is
            // hidden unless it has one.
            bool faceless =
                v == int(View::BACK) && (base == "eyes" || ((base == "mouth" || is_face_part(base)) && !own));
            view.attachments.emplace_back(int(s), faceless ? std::string() : name);
        }
        // Face part slots go in right after the headwear, so in the side view the right arm and
        // weapon still cover them. Without face parts find_slot gives a negative index and nothing
        // is added.
        for (size_t i = 0; i < std::size(SlotOrder); ++i) {
            view.order.push_back(data->find_slot(orders[v][i]));
            if (std::string(orders[v][i]) != "headwear") continue;
            for (const char* name : FaceParts)
                if (int slot = data->find_slot(name); slot >= 0) view.order.push_back(slot);
        }
        // The offsets cancel the setup positions but for a small gap: with a waist of 8 the left
        // thigh moves from -4 by 2.5 to -1.5, and the right one to 1.5. The arms end at -3 and 3
        // across the torso.
        if (v == int(View::SIDE) && !l.dummy) {
            // Seen from the side the legs and arms hang one behind the other.
            view.offsets = {{data->find_bone("thigh_l"), {l.waist * 0.5 - 1.5, 0}},
                            {data->find_bone("thigh_r"), {-l.waist * 0.5 + 1.5, 0}},
                            {data->find_bone("upper_arm_l"), {0, l.torso_width - 2}},
                            {data->find_bone("upper_arm_r"), {0, -l.torso_width + 2}}};
        }
    }
    return rig;
}

}  // namespace figure_maker
