/*
 * Maps string keys to shared textures. Storing under a used key replaces its entry, while a
 * control still showing the old picture keeps it alive through its own pointer.
 */
#include "main/battle/interface/portrait/portrait_cache.h"

#include "engine/render/texture.h"

namespace quib {

PortraitCache::PortraitCache() { set_name(std::string(NodeName)); }

PortraitCache::~PortraitCache() = default;

std::shared_ptr<eng::Texture> PortraitCache::find(const std::string& key) const {
    auto found = pictures_.find(key);
    return found == pictures_.end() ? nullptr : found->second;
}

void PortraitCache::store(const std::string& key, std::shared_ptr<eng::Texture> picture) {
    pictures_[key] = std::move(picture);
}

}  // namespace quib
