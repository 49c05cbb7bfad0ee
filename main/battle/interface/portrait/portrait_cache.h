#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace eng {
class Texture;
}

namespace quib {

// The faces portrait snapshots have drawn, by scene and size, kept for as long as the root scene that
// holds this node: a new root scene draws them afresh.
class PortraitCache : public eng::Node {
public:
    static constexpr std::string_view NodeName = "PortraitCache";

    PortraitCache();
    ~PortraitCache() override;
    std::string get_class_name() const override { return std::string(NodeName); }

    // The picture drawn for `key`, or nullptr when none is yet.
    std::shared_ptr<eng::Texture> find(const std::string& key) const;
    void store(const std::string& key, std::shared_ptr<eng::Texture> picture);
    size_t size() const { return pictures_.size(); }

private:
    // Never evicted: a run shows a few dozen faces at most.
    std::map<std::string, std::shared_ptr<eng::Texture>> pictures_;
};

}  // namespace quib
