#include "main/skill/description/skill_description_event.h"

#include <cctype>

#include "engine/core/canvas_layer.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "main/glob.h"
#include "main/skill/skill_sub_event.h"
#include "main/skill/sub_event_defs.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"

namespace quib {

namespace {

constexpr double IconAreaHeight = 52.0;
constexpr double NameHeight = 26.0;
constexpr double WikiSize = 26.0;

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SkillDescriptionEvent::SkillDescriptionEvent() {
    set_name("SkillDescriptionEvent");
    set_custom_minimum_size(EntrySize);
    set_size(EntrySize);
    set_mouse_filter(eng::MouseFilter::PASS);

    auto holder = std::make_unique<eng::Node2D>();
    icon_holder_ = add_unique_part(*this, *this, "SubEventIconHolder", std::move(holder));
    icon_holder_->set_position({EntrySize.x / 2, IconAreaHeight / 2 + 2});

    auto name = std::make_unique<QuibTextLabel>();
    name->set_font_size_id(FontGlob::XX_MINI);
    name->set_horizontal_alignment(eng::HAlign::CENTER);
    name->set_autowrap(false);
    name->shrink_to_fit = true;
    name->set_mouse_filter(eng::MouseFilter::IGNORE);
    name_ = add_unique_part(*this, *this, "SubEventName", std::move(name));
    name_->set_position({0, IconAreaHeight});
    name_->set_size({EntrySize.x, NameHeight});

    auto value = std::make_unique<QuibTextLabel>();
    value->set_font_size_id(FontGlob::X_MINI);
    value->set_horizontal_alignment(eng::HAlign::CENTER);
    value->set_autowrap(true);
    value->set_mouse_filter(eng::MouseFilter::IGNORE);
    sp_label_ = add_unique_part(*this, *this, "SPLabel", std::move(value));
    sp_label_->set_position({0, IconAreaHeight + NameHeight});
    sp_label_->set_size({EntrySize.x, EntrySize.y - IconAreaHeight - NameHeight});

    auto wiki = std::make_unique<NinePatchButton>();
    wiki->set_button_text("?");
    wiki->set_by_id = UiColor::BUTTON_INFO;
    wiki->font_size_id = FontGlob::XX_MINI;
    wiki_button_ = add_unique_part(*this, *this, "WikiButton", std::move(wiki));
    wiki_button_->set_position({EntrySize.x - WikiSize, 0});
    wiki_button_->set_size({WikiSize, WikiSize});
    wiki_button_->pressed.connect(this, &SkillDescriptionEvent::open_wiki);
}

void SkillDescriptionEvent::_ready() {
    SkillSubEvent* event = sub_event.get();
    const SkillSubEventDef* def = event ? event->sub_event_def.get() : nullptr;
    const std::string enum_name = def ? def->get_sub_event_enum_name() : std::string();
    wiki_key_ = lower(enum_name);
    wiki_button_->set_visible(!wiki_key_.empty() && Glob::has_wiki_page(wiki_key_));
    name_->set_text(Glob::pretty_enum(enum_name));
    if (def && !def->get_icon_scene_path().empty()) {
        if (std::unique_ptr<eng::Node2D> icon = def->get_icon_scene()) {
            icon->set_scale({IconScale, IconScale});
            icon_holder_->add_child(std::move(icon));
        }
    }
    sp_label_->set_text(projected_value.empty() ? NoValue : projected_value);
}

void SkillDescriptionEvent::open_wiki() {
    eng::Node* host = nullptr;
    for (eng::Node* n = get_parent(); n && !host; n = n->get_parent()) {
        if (dynamic_cast<eng::CanvasLayer*>(n)) host = n;
    }
    if (!host && get_tree()) host = get_tree()->get_root();
    UiGlob::get().show_map_wiki(wiki_key_, host);
}

}  // namespace quib
