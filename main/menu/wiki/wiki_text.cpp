/*
 * Turns raw page data into markup and finds pages, keeping no state of its own; the pages and the
 * order of their keys come from MenuGlob. In expand_body the text passes through functions, then
 * links, then the colouring of its first word. display_title makes the text that a link shows and
 * carries, and link_key turns it back into a lookup key after a click. Pages that tag_page puts
 * together use the same tokens, so they are expanded like stored ones.
 */
#include "main/menu/wiki/wiki_text.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "main/menu/menu_glob.h"

namespace quib::wiki_text {

namespace {

// The character functions are undefined for negative values other than EOF, and a plain char may
// be negative for non-ASCII bytes; hence the cast in all four helpers.
char lower_char(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper_char(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool is_lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower_char(c);
    return out;
}

// Every `open`name`close` replaced by what `expand` makes of the name; an opener without a closer
// ends the expansion and stays as text.
template <class Expand>
std::string replace_tokens(std::string_view body, std::string_view open, std::string_view close,
                           Expand expand) {
    std::string out;
    size_t at = 0;
    while (at < body.size()) {
        const size_t start = body.find(open, at);
        if (start == std::string_view::npos) break;
        const size_t end = body.find(close, start + open.size());
        if (end == std::string_view::npos) break;
        // For "a{{b}}c", start is 1 and end is 4: "a" is copied, "b" is expanded and the scan goes
        // on at 6. Expanded text is not scanned again in the same pass.
        out.append(body.substr(at, start - at));
        out += expand(std::string(body.substr(start + open.size(), end - start - open.size())));
        at = end + close.size();
    }
    out.append(body.substr(std::min(at, body.size())));
    return out;
}

}  // namespace

std::string display_title(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Empty words are skipped, so doubled separators do no harm and w[0] below is valid. The
    // clear() is needed because a moved-from string has no promised content.
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' || c == ' ') {
            flush();
            continue;
        }
        // A capital after a small letter starts a new word: "warpMind" and "warp_mind" both give
        // "Warp Mind". A run of capitals stays together, so "HP_max" gives "Hp Max".
        if (i > 0 && is_upper(c) && is_lower(text[i - 1])) flush();
        word += c;
    }
    flush();
    std::string out;
    for (std::string& w : words) {
        for (char& c : w) c = lower_char(c);
        w[0] = upper_char(w[0]);
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// Undoes display_title for lowercase keys joined by single underscores: "Warp Mind" becomes
// "warp_mind".
std::string link_key(std::string_view text) {
    std::string out = lowered(text);
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::string link_markup(const std::string& text) {
    return eng::strf("[color='%s'][url='%s']%s[/url][/color]", LinkColor, text.c_str(), text.c_str());
}

std::string expand_functions(std::string_view body) {
    return replace_tokens(body, "<<", ">>",
                          [](const std::string& name) { return WikiCustomFuncs::get_string_for(name); });
}

std::string expand_links(std::string_view body) {
    return replace_tokens(body, "{{", "}}", [](const std::string& text) { return link_markup(text); });
}

std::string color_first_word(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return text;
    // The blank stays with the second part, outside the colour. Text without a blank comes back
    // unchanged.
    return eng::strf("[color=%s]", FirstWordColor) + text.substr(0, blank) + "[/color]" + text.substr(blank);
}

std::string tags_markup(const std::vector<std::string>& tags) {
    if (tags.empty()) return {};
    std::string out = "\n\n";
    for (const std::string& tag : tags) {
        // The prefix in the url is what lets WikiMenu tell a tag from a page link.
        out += eng::strf("[color='%s'][font_size=%d][url='%s%s']#%s[/url][/font_size][/color]  ", TagColor,
                         TagFontSize, TagPrefix, tag.c_str(), tag.c_str());
    }
    return out;
}

std::string expand_body(const WikiPageRes& page) {
    // Functions go first, so a link token in their output would still be expanded. Colouring goes
    // last and sees the finished markup.
    return color_first_word(expand_links(expand_functions(page.body)));
}

namespace {

// Each page once, in the order its first key entered the directory.
template <class Keep>
std::vector<std::shared_ptr<WikiPageRes>> pages_where(Keep keep) {
    const MenuGlob& glob = MenuGlob::get();
    std::vector<std::shared_ptr<WikiPageRes>> out;
    for (const std::string& key : glob.wiki_keys) {
        auto it = glob.wiki_pages.find(key);
        if (it == glob.wiki_pages.end() || !keep(key, *it->second)) continue;
        // Several keys may lead to one page, and the shared pointers are compared by address. A
        // page takes the place of its first key that passes keep: with k1 to A, k2 to B and k3 to
        // A, where only k2 and k3 pass, the result is B, A.
        if (std::find(out.begin(), out.end(), it->second) == out.end()) out.push_back(it->second);
    }
    return out;
}

}  // namespace

WikiPageRes tag_page(const std::string& tag) {
    const auto tagged = pages_where([&](const std::string&, const WikiPageRes& page) {
        return std::find(page.tags.begin(), page.tags.end(), tag) != page.tags.end();
    });
    WikiPageRes page;
    page.title = tag;
    page.body = eng::strf("%s — entries tagged #%s.\n\n", display_title(tag).c_str(), tag.c_str());
    for (size_t i = 0; i < tagged.size(); ++i) {
        if (i > 0) page.body += " - ";
        // Written as a link token, which expand_body later turns into markup. With no tagged pages
        // only the heading is left.
        page.body += "  {{" + display_title(tagged[i]->title) + "}}  ";
    }
    return page;
}

std::vector<std::shared_ptr<WikiPageRes>> search(std::string_view text) {
    // An empty string is found in every key, so without this test the search would list the whole
    // directory.
    if (text.empty()) return {};
    const std::string wanted = lowered(text);
    return pages_where([&](const std::string& key, const WikiPageRes&) {
        return lowered(key).find(wanted) != std::string::npos;
    });
}

std::shared_ptr<WikiPageRes> find_link(const std::string& target) {
    const auto& pages = MenuGlob::get().wiki_pages;
    // The special string may stand anywhere in the target and overrides the rest of it. Callers
    // must check for the null that a missing page gives.
    const std::string key = target.find(SpecialString) != std::string::npos ? TitlePageKey : link_key(target);
    auto it = pages.find(key);
    return it == pages.end() ? nullptr : it->second;
}

void push_history(std::vector<std::string>& history, const std::string& key, size_t max) {
    // Removing the key first moves a revisited page to the front: with max 3, [a, b, c] and b give
    // [b, a, c], and then d gives [d, b, a]. The key must not refer to an element of history,
    // because the removal shifts the elements before the key is inserted.
    history.erase(std::remove(history.begin(), history.end(), key), history.end());
    history.insert(history.begin(), key);
    if (history.size() > max) history.resize(max);
}

}  // namespace quib::wiki_text
