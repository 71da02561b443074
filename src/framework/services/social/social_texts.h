#pragma once

#include <string>
#include <string_view>

namespace Ondel {

/// The English text of the sign-in's localization keys; a key it does not know is its own text.
std::string SocialText(std::string_view key);

}  // namespace Ondel
