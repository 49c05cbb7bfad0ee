#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct WikiPageRes;

// How the wiki turns page keys and marked-up bodies into what the reader sees.
namespace wiki_text {

inline constexpr const char* FirstWordColor = "8884FF";
inline constexpr const char* LinkColor = "42CAFD";
inline constexpr const char* TagPrefix = "tag:";
inline constexpr const char* TagColor = "999999";
inline constexpr int TagFontSize = 20;
// Link texts holding the game's title lead to its page.
inline constexpr const char* SpecialString = "QuibRPG";
inline constexpr const char* TitlePageKey = "quibrpg";

// "warp_mind" -> "Warp Mind", "heatTarget" -> "Heat Target".
std::string display_title(std::string_view text);
// "Warp Mind" -> "warp_mind".
std::string link_key(std::string_view text);
// A light-blue link whose target and text are both `text`.
std::string link_markup(const std::string& text);
// "<<name>>" become the live numbers they name.
std::string expand_functions(std::string_view body);
// "{{text}}" become links.
std::string expand_links(std::string_view body);
// The text up to the first blank in lavender; a text without a blank stays as it is.
std::string color_first_word(const std::string& text);
std::string tags_markup(const std::vector<std::string>& tags);
// Functions, links and the first word, as the small window shows a page.
std::string expand_body(const WikiPageRes& page);
// The generated page listing every page tagged `tag`, each once, in directory order.
WikiPageRes tag_page(const std::string& tag);
// Pages any of whose keys hold `text`, ignoring case, each once, in directory order.
std::vector<std::shared_ptr<WikiPageRes>> search(std::string_view text);
// What a clicked link leads to: nullptr for a missing page.
std::shared_ptr<WikiPageRes> find_link(const std::string& target);
// Moves `key` to the front, drops older copies and keeps at most `max` entries.
void push_history(std::vector<std::string>& history, const std::string& key, size_t max);

}  // namespace wiki_text

}  // namespace quib
