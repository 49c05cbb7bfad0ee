#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/bt_task_registry.h"

// Behaviour-tree files (the format is described in behavior_tree_format.md beside this file).
// A broken file gives one "[AI] <file>: <problem>" error line and no tree.

namespace eng {

// Files larger than this are refused unread.
constexpr size_t BT_FILE_MAX_BYTES = 1 << 20;
constexpr size_t BT_MAX_TASKS = 4096;
constexpr int BT_MAX_DEPTH = 64;

std::unique_ptr<BehaviorTree> load_behavior_tree(const std::filesystem::path& path,
                                                 const BtTaskRegistry& registry = BtTaskRegistry::global());
// The same from text already read; `source` names it in messages.
std::unique_ptr<BehaviorTree> parse_behavior_tree(std::string_view text, std::string_view source,
                                                  const BtTaskRegistry& registry = BtTaskRegistry::global());

}  // namespace eng
