#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/base/json_record.h"
#include "framework/base/source_names.h"

namespace Ondel {

/// JSON conversion and name helpers for any object. Conversions never throw: bad input gives
/// defaults and one warning line.
class GameExtension {
public:
    /// Every field under its own name, in declaration order; indented by four when pretty.
    template <class T>
    requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>) static std::string
        ToJson(const T& obj, bool isPretty = false);
    /// "{}" for null.
    template <class T>
    static std::string ToJson(const T* obj, bool isPretty = false);
    static std::string ToJson(std::nullptr_t, bool isPretty = false);

    /// A T read from JSON. Empty, null or malformed text, or a value of the wrong type anywhere
    /// in it, gives a default-constructed T; absent members keep their defaults.
    template <class T>
    static T ToObject(std::string_view json);

    /// A deep copy through an in-memory binary form (CBOR).
    template <class T>
    static T DeepClone(const T& obj);

    /// The record's declared name, else the run-time type's name, without namespaces.
    template <class T>
    static std::string GetClassName(const T& obj);

    /// The calling method's name and "()".
    template <class T>
    static std::string GetMethodName(const T& obj,
                                     std::source_location caller = std::source_location::current());
    /// Class name, a blank, the calling method's name and "() ".
    template <class T>
    static std::string GetClassMethodName(
        const T& obj, std::source_location caller = std::source_location::current());
    /// The calling method's name and a blank.
    template <class T>
    static std::string GetCurrentMethodName(
        const T& obj, std::source_location caller = std::source_location::current());
    /// Class name, a blank, the calling method's name and ":: ".
    template <class T>
    static std::string GetCurrentClassAndMethodName(
        const T& obj, std::source_location caller = std::source_location::current());

private:
    using Json = JsonRecord::Json;

    static std::string Dump(const Json& json, bool isPretty);
    /// Null when the text is not JSON (and says so in the log).
    static std::optional<Json> Parse(std::string_view text, std::string_view typeName);
    static std::vector<std::uint8_t> ToBinary(const Json& json);
    static std::optional<Json> FromBinary(const std::vector<std::uint8_t>& bytes);
    static void LogFailure(std::string_view operation, std::string_view typeName,
                           std::string_view reason);

    template <class T>
    static std::string TypeName();
};

template <class T>
requires(!std::is_pointer_v<T> &&
         !std::is_null_pointer_v<T>) std::string GameExtension::ToJson(const T& obj,
                                                                       bool isPretty) {
    try {
        return Dump(JsonRecord::Write(obj, JsonRecord::FloatForm::ShortestText), isPretty);
    } catch (const std::exception& exception) {
        LogFailure("ToJson", TypeName<T>(), exception.what());
        return "{}";
    }
}

template <class T>
std::string GameExtension::ToJson(const T* obj, bool isPretty) {
    return obj == nullptr ? std::string("{}") : ToJson(*obj, isPretty);
}

template <class T>
T GameExtension::ToObject(std::string_view json) {
    static_assert(std::is_default_constructible_v<T>, "ToObject needs a default constructor");
    if (json.empty()) return T{};
    std::optional<Json> parsed = Parse(json, TypeName<T>());
    if (!parsed.has_value() || parsed->is_null()) return T{};
    try {
        T result{};
        JsonRecord::Read(*parsed, result);
        return result;
    } catch (const JsonRecord::WrongType&) {
        LogFailure("ToObject", TypeName<T>(), "a value has the wrong type; defaults used");
    } catch (const std::exception& exception) {
        LogFailure("ToObject", TypeName<T>(), exception.what());
    }
    return T{};
}

template <class T>
T GameExtension::DeepClone(const T& obj) {
    try {
        std::optional<Json> copied =
            FromBinary(ToBinary(JsonRecord::Write(obj, JsonRecord::FloatForm::Exact)));
        T result{};
        if (copied.has_value()) {
            JsonRecord::Read(*copied, result);
            return result;
        }
        LogFailure("DeepClone", TypeName<T>(), "the binary form did not read back");
    } catch (const JsonRecord::WrongType&) {
        LogFailure("DeepClone", TypeName<T>(), "a value did not read back");
    } catch (const std::exception& exception) {
        LogFailure("DeepClone", TypeName<T>(), exception.what());
    }
    return T{};
}

template <class T>
std::string GameExtension::GetClassName(const T& obj) {
    if constexpr (JsonRecordType<T>) {
        return std::string(BroltRecordName(static_cast<const T*>(nullptr)));
    } else {
        // typeid of a polymorphic object names its dynamic type.
        return SourceNames::ClassNameOf(typeid(obj));
    }
}

template <class T>
std::string GameExtension::GetMethodName(const T&, std::source_location caller) {
    return SourceNames::MethodNameOf(caller) + "()";
}

template <class T>
std::string GameExtension::GetClassMethodName(const T& obj, std::source_location caller) {
    return GetClassName(obj) + " " + SourceNames::MethodNameOf(caller) + "() ";
}

template <class T>
std::string GameExtension::GetCurrentMethodName(const T&, std::source_location caller) {
    return SourceNames::MethodNameOf(caller) + " ";
}

template <class T>
std::string GameExtension::GetCurrentClassAndMethodName(const T& obj, std::source_location caller) {
    return GetClassName(obj) + " " + SourceNames::MethodNameOf(caller) + ":: ";
}

template <class T>
std::string GameExtension::TypeName() {
    if constexpr (JsonRecordType<T>) {
        return std::string(BroltRecordName(static_cast<const T*>(nullptr)));
    } else {
        return SourceNames::ClassNameOf(typeid(T));
    }
}

}  // namespace Ondel
