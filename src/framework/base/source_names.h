#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Ondel {

/// The class and method names that C++ can give at run time, for log lines.
class SourceNames {
public:
    /// The type's own name without namespaces: "GameUserProfile" for Brolt::GameUserProfile.
    static std::string ClassNameOf(const std::type_info& type);
    /// The bare name of the function at `location`: "Bar" for "void Brolt::Foo::Bar(int) const".
    /// Inside a lambda, the enclosing function's name.
    static std::string MethodNameOf(const std::source_location& location);
    /// The same for a signature as the compiler writes it.
    static std::string MethodNameOfSignature(std::string_view signature);
};

}  // namespace Ondel
