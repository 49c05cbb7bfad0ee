#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/attachment.h"

namespace eng {

// A named set of attachments, keyed by slot and attachment name. Skins compose: a prisoner's look is
// the bandit skin added over a base skin at run time.
class Skin {
public:
    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& get_name() const { return name_; }

    void set_attachment(int slot, const std::string& name, AttachmentRef attachment);
    // nullptr when this skin has none under that slot and name.
    AttachmentRef get_attachment(int slot, const std::string& name) const;
    // Copies every entry of `other`; where both have one, `other`'s wins.
    void add_skin(const Skin& other);
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    const std::map<std::pair<int, std::string>, AttachmentRef>& entries() const { return entries_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, AttachmentRef> entries_;
};

using SkinRef = std::shared_ptr<Skin>;

}  // namespace eng
