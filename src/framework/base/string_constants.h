#pragma once

#include <string_view>

namespace Ondel {

/// Texts shared by the framework.
class StringConstants {
public:
    static constexpr std::string_view EmptyString = "";
    static constexpr std::string_view EmptyJson = "{}";
};

}  // namespace Ondel
