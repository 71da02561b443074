#pragma once

// Conversion of records (framework/base/record.h) and the standard containers to and from JSON.
// Heavy: include it only where text is converted, never from a record's own header.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/base/record.h"

namespace Ondel {

template <class T>
concept JsonRecordType = requires(const T* type) {
    { BroltRecordName(type) } -> std::convertible_to<std::string_view>;
};

class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    /// How floats become JSON numbers: as their shortest text (0.1f writes "0.1"), or as the
    /// exact double for an in-memory copy that must give back the same bits.
    enum class FloatForm { ShortestText, Exact };

    /// Thrown while reading when a value does not fit its field; readers catch it at the top.
    struct WrongType {};

    template <class T>
    static Json Write(const T& value, FloatForm form);

    /// Fills `value` from `json`. Absent members keep what `value` holds. Null is a value like
    /// any other: text reads it as "" (there is no null string), an optional as empty, and
    /// every other field (numbers, bools, records, lists, maps, and their items) as the wrong
    /// type. A value of another JSON type, a fraction for an integer or an integer out of range
    /// throws WrongType.
    template <class T>
    static void Read(const Json& json, T& value);

    /// A T read from JSON text; nothing when the text is not JSON or a value does not fit
    /// (Read). Silent: the caller decides what a refused text means.
    template <class T>
    static std::optional<T> TryReadText(std::string_view text);

    /// The double whose shortest text is that of `value`.
    static double ShortestDouble(float value);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class K>
    static std::string KeyText(const K& key);
    template <class K>
    static K KeyFromText(const std::string& text);
    template <class I>
    static I ReadInteger(const Json& json);
};

template <class T>
JsonRecord::Json JsonRecord::Write(const T& value, FloatForm form) {
    if constexpr (JsonRecordType<T>) {
        Json object = Json::object();
        BroltVisitRecordFields(
            [&](const char* name, const auto& field) { object[name] = Write(field, form); }, value,
            static_cast<const T*>(nullptr));
        return object;
    } else if constexpr (std::is_same_v<T, float>) {
        return form == FloatForm::ShortestText ? Json(ShortestDouble(value))
                                               : Json(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsOptional<T>::value) {
        return value.has_value() ? Write(*value, form) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Write(item, form));
        return array;
    } else if constexpr (IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[KeyText(key)] = Write(item, form);
        return object;
    } else {
        return Json(value);
    }
}

template <class T>
void JsonRecord::Read(const Json& json, T& value) {
    if constexpr (JsonRecordType<T>) {
        if (!json.is_object()) throw WrongType{};
        BroltVisitRecordFields(
            [&](const char* name, auto& field) {
                auto member = json.find(name);
                if (member != json.end()) Read(*member, field);
            },
            value, static_cast<const T*>(nullptr));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw WrongType{};
        value = json.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throw WrongType{};
        double number = json.template get<double>();
        // 1e300 does not fit a float; converting it would be undefined.
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<T>::max()) {
            throw WrongType{};
        }
        value = static_cast<T>(number);
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A null text member replaces the default, as a null string would, and every reader
        // of text takes null as empty.
        if (json.is_null()) {
            value.clear();
            return;
        }
        if (!json.is_string()) throw WrongType{};
        value = json.template get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        typename T::value_type item{};
        Read(json, item);
        value = std::move(item);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) throw WrongType{};
        T items;
        items.reserve(json.size());
        for (const Json& element : json) {
            typename T::value_type item{};
            Read(element, item);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object()) throw WrongType{};
        T items;
        for (const auto& [key, element] : json.items()) {
            typename T::mapped_type item{};
            Read(element, item);
            items.insert_or_assign(KeyFromText<typename T::key_type>(key), std::move(item));
        }
        value = std::move(items);
    } else {
        static_assert(std::is_same_v<T, void>, "this field type has no JSON form; see record.h");
    }
}

template <class T>
std::optional<T> JsonRecord::TryReadText(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    try {
        T result{};
        Read(parsed, result);
        return result;
    } catch (const WrongType&) {
        return std::nullopt;
    }
}

template <class K>
std::string JsonRecord::KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        static_assert(std::is_integral_v<K>, "map keys are text or integers");
        return std::to_string(key);
    }
}

template <class K>
K JsonRecord::KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (error != std::errc() || end != text.data() + text.size()) throw WrongType{};
        return key;
    }
}

template <class I>
I JsonRecord::ReadInteger(const Json& json) {
    using Limits = std::numeric_limits<I>;
    if (json.is_number_unsigned()) {
        auto number = json.template get<uint64_t>();
        if (number > static_cast<uint64_t>(Limits::max())) throw WrongType{};
        return static_cast<I>(number);
    }
    if (json.is_number_integer()) {
        auto number = json.template get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (number < 0 || static_cast<uint64_t>(number) > Limits::max()) throw WrongType{};
        } else {
            if (number < Limits::min() || number > Limits::max()) throw WrongType{};
        }
        return static_cast<I>(number);
    }
    if (json.is_number_float()) {
        // 3.0 is an integer written by a float-minded tool; 3.5 is not an integer.
        double number = json.template get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) throw WrongType{};
        if (number < static_cast<double>(Limits::min()) ||
            number >= std::ldexp(1.0, Limits::digits)) {
            throw WrongType{};
        }
        return static_cast<I>(number);
    }
    throw WrongType{};
}

}  // namespace Ondel
