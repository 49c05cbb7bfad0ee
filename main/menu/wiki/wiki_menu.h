#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "main/effect/effect_glob.h"
#include "main/ui/modal_popup.h"

namespace eng {
class Tween;
}

namespace quib {

class NinePatchButton;
class NinePatchLineEdit;
class NinePatchPanel;
class QuibTextLabel;
class CloseMenuButton;
struct WikiPageRes;

// The full wiki: a page with its effect icon and tags, the history, the home page and the search.
class WikiMenu : public ModalPopup {
    ENG_CLASS(WikiMenu)
public:
    static constexpr std::array<std::pair<const char*, EffectGlob::Debuff>, 10> DebuffPageIcons{{
        {"toxin", EffectGlob::Debuff::TOXIN},
        {"bleed", EffectGlob::Debuff::BLEED},
        {"open", EffectGlob::Debuff::OPEN},
        {"weak", EffectGlob::Debuff::WEAK},
        {"slow", EffectGlob::Debuff::SLOW},
        {"sapped", EffectGlob::Debuff::SAPPED},
        {"dazed", EffectGlob::Debuff::DAZED},
        {"haunt", EffectGlob::Debuff::HAUNT},
        {"dulled", EffectGlob::Debuff::DULLED},
        {"warp_mind", EffectGlob::Debuff::WARP_MIND},
    }};
    static constexpr std::array<std::pair<const char*, EffectGlob::Buff>, 10> BuffPageIcons{{
        {"tough", EffectGlob::Buff::TOUGH},
        {"quick", EffectGlob::Buff::QUICK},
        {"aware", EffectGlob::Buff::AWARE},
        {"heart", EffectGlob::Buff::HEART},
        {"fleet", EffectGlob::Buff::FLEET},
        {"grin", EffectGlob::Buff::GRIN},
        {"amped", EffectGlob::Buff::AMPED},
        {"wired", EffectGlob::Buff::WIRED},
        {"ionic", EffectGlob::Buff::IONIC},
        {"lucid", EffectGlob::Buff::LUCID},
    }};
    static constexpr size_t MaxHistorySize = 6;
    static constexpr double FadeTime = 0.15;
    static constexpr double FadeWaitTime = 0.15;
    static constexpr const char* HistoryLabelPre = "History";
    static constexpr double ScaleTime = 0.24;
    static constexpr double IconScale = 1.5;

    WikiMenu();
    ~WikiMenu() override;
    std::string get_class_name() const override { return "WikiMenu"; }

    // The page shown first and by the home button; set before the menu enters the tree.
    std::string default_page = "directory";

    void open() override;
    void close() override;
    void set_page_info(const WikiPageRes& page);
    // A link of the body, the history or the search results.
    void on_link_clicked(const std::string& target);
    void toggle_search();
    void go_home();
    void on_search_changed(const std::string& text);

    const std::vector<std::string>& history() const { return history_; }
    // The page shown, by its title.
    const std::string& current_page() const { return current_; }
    bool is_fading() const { return fading_; }
    bool is_closing() const { return closing_; }

protected:
    void _ready() override;

private:
    void show_icon(const std::string& title);
    void rebuild_history();
    void hide_search();
    void open_first_result();
    // The keys go to the page's links, or the home button when it has none.
    void focus_page();

    NinePatchPanel* content_ = nullptr;
    QuibTextLabel* title_ = nullptr;
    QuibTextLabel* body_ = nullptr;
    NinePatchPanel* fade_rect_ = nullptr;
    QuibTextLabel* history_label_ = nullptr;
    NinePatchPanel* search_margin_ = nullptr;
    QuibTextLabel* results_ = nullptr;
    NinePatchButton* home_button_ = nullptr;
    NinePatchButton* search_button_ = nullptr;
    NinePatchLineEdit* search_edit_ = nullptr;
    eng::Control* icon_holder_ = nullptr;
    NinePatchPanel* icon_rect_ = nullptr;
    CloseMenuButton* close_button_ = nullptr;

    bool first_load_ = true;
    bool fading_ = false;
    bool closing_ = false;
    std::shared_ptr<eng::Tween> fade_;
    std::vector<std::string> history_;
    std::string current_;
};

}  // namespace quib
