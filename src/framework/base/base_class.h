#pragma once

#include <source_location>
#include <string>

namespace Ondel {

/// Base of the framework's plain data classes. It has no fields. JSON conversion of a derived
/// record is GameExtension's (ToJson, ToObject, DeepClone), so that record headers stay free of
/// the JSON library.
class BaseClass {
public:
    virtual ~BaseClass() = default;

    /// The run-time class name, without namespaces.
    std::string ClassName() const;
    /// The calling method's name (from the call site).
    static std::string MethodName(std::source_location caller = std::source_location::current());
    /// Class name, a blank, the calling method's name and a blank.
    std::string ClassMethodName(
        std::source_location caller = std::source_location::current()) const;

protected:
    BaseClass() = default;
    BaseClass(const BaseClass&) = default;
    BaseClass& operator=(const BaseClass&) = default;
    BaseClass(BaseClass&&) = default;
    BaseClass& operator=(BaseClass&&) = default;
};

}  // namespace Ondel
