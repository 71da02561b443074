#include "platform/services/cloud_tree.h"

namespace Platform::CloudTree {
namespace {

using Json = nlohmann::json;

// True when `node` ends up empty, so its parent drops it.
bool SetIn(Json& node, const Path& segments, size_t index, const Json& value) {
    if (index == segments.size()) {
        node = Normalized(value);
        return IsEmptyNode(node);
    }
    if (!node.is_object()) {
        if (value.is_null()) return node.is_null();
        node = Json::object();
    }
    if (SetIn(node[segments[index]], segments, index + 1, value)) node.erase(segments[index]);
    return node.empty();
}

}  // namespace

Path Split(std::string_view path) {
    Path segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) segments.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

bool IsEmptyNode(const Json& node) {
    return node.is_null() || (node.is_object() && node.empty());
}

Json Normalized(const Json& value) {
    if (!value.is_object()) return value;
    Json kept = Json::object();
    for (const auto& [key, child] : value.items()) {
        Json normal = Normalized(child);
        if (!IsEmptyNode(normal)) kept[key] = std::move(normal);
    }
    return kept.empty() ? Json() : kept;
}

void SetAt(Json& root, const Path& path, const Json& value) {
    if (SetIn(root, path, 0, value)) root = Json();
}

}  // namespace Platform::CloudTree
