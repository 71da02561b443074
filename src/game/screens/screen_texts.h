#pragma once

#include <string>
#include <string_view>

namespace Brolt {

/// The text of a localization key with its "{0}" replaced by `value`.
std::string LocalizedFormat(std::string_view key, const std::string& value);

}  // namespace Brolt
