#pragma once

#include <string>
#include <string_view>

namespace Brolt {

/// The English text of a localization key that the game itself shows; a key it does not know
/// comes back as itself, so a missing entry shows on screen instead of an empty label.
std::string EnglishTextForKey(std::string_view key);

}  // namespace Brolt
