#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// The realtime database's tree rules, shared by its client and the local cloud: a path is
/// its non-empty "/"-separated segments, the tree keeps no nulls and no empty objects, and
/// writing a null deletes.
namespace CloudTree {

using Path = std::vector<std::string>;

Path Split(std::string_view path);
bool IsEmptyNode(const nlohmann::json& node);
/// `value` without null members and empty objects, at any depth; null when nothing is left.
nlohmann::json Normalized(const nlohmann::json& value);
/// Writes `value` (normalized) at `path` below `root`, dropping the nodes it leaves empty; an
/// emptied root becomes null.
void SetAt(nlohmann::json& root, const Path& path, const nlohmann::json& value);

}  // namespace CloudTree
}  // namespace Platform
