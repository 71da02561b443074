#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Brolt {

/// The text of a localization key with its "{0}" replaced by `value`.
std::string LocalizedFormat(std::string_view key, const std::string& value);

/// Sends a game analytics event with its parameters (name, value), in the order given.
void FireScreenEvent(const std::string& eventName,
                     std::initializer_list<std::pair<const char*, std::string>> parameters = {});

}  // namespace Brolt
