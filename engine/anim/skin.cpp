/*
 * Stores attachments in an ordered map under a slot and name pair, where setting or merging an
 * existing key replaces its attachment.
 */
#include "engine/anim/skin.h"

namespace eng {

void Skin::set_attachment(int slot, const std::string& name, AttachmentRef attachment) {
    entries_[{slot, name}] = std::move(attachment);
}

AttachmentRef Skin::get_attachment(int slot, const std::string& name) const {
    auto it = entries_.find({slot, name});
    return it == entries_.end() ? nullptr : it->second;
}

void Skin::add_skin(const Skin& other) {
    for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

}  // namespace eng
