#pragma once

#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>

namespace Brolt {

/// The texts of the home screens by localization key, and the analytics events they fire.
class ScreenTexts {
public:
    /// The text of `key`; the key itself when it has none.
    static std::string Localized(std::string_view key);
    /// The text of `key` with its "{0}" replaced by `value`.
    static std::string LocalizedFormat(std::string_view key, const std::string& value);
};

/// Fires a game analytics event with its parameters ("name", "value" pairs, flattened).
void FireScreenEvent(const std::string& eventName,
                     std::initializer_list<std::pair<const char*, std::string>> parameters = {});

}  // namespace Brolt
