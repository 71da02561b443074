#include "framework/base/game_extension.h"

#include "platform/core/log.h"

namespace Ondel {
namespace {

constexpr int kPrettyIndent = 4;

}  // namespace

std::string GameExtension::ToJson(std::nullptr_t, bool) {
    return "{}";
}

std::string GameExtension::Dump(const Json& json, bool isPretty) {
    // Text fields may hold bytes that are not UTF-8 (a name typed on some device); they are
    // written as U+FFFD rather than failing the whole record.
    return json.dump(isPretty ? kPrettyIndent : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<GameExtension::Json> GameExtension::Parse(std::string_view text,
                                                        std::string_view typeName) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        LogFailure("ToObject", typeName,
                   "malformed JSON (" + std::to_string(text.size()) + " bytes); defaults used");
        return std::nullopt;
    }
    return parsed;
}

std::vector<std::uint8_t> GameExtension::ToBinary(const Json& json) {
    return Json::to_cbor(json);
}

std::optional<GameExtension::Json> GameExtension::FromBinary(
    const std::vector<std::uint8_t>& bytes) {
    Json json = Json::from_cbor(bytes, true, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

void GameExtension::LogFailure(std::string_view operation, std::string_view typeName,
                               std::string_view reason) {
    LOG_WARNING("ondel",
                std::string(operation) + "<" + std::string(typeName) + ">: " + std::string(reason));
}

}  // namespace Ondel
