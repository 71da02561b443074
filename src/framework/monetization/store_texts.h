#pragma once

#include <string>
#include <string_view>

namespace Ondel {

/// The English text of the store screens' localization keys; a key it does not know (a number
/// written as a title) is its own text. `value` fills a "{0}" in the text.
std::string StoreText(std::string_view key, std::string_view value = "");

}  // namespace Ondel
