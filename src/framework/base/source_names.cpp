#include "framework/base/source_names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ondel {
namespace {

// Start of the last name part of `text` at bracket depth 0: after its last "::" or blank.
size_t LastNameStart(std::string_view text) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<' || c == '(') ++depth;
        if ((c == '>' || c == ')') && depth > 0) --depth;
        if (depth != 0) continue;
        if (c == ' ') start = i + 1;
        if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') start = i + 2;
    }
    return start;
}

}  // namespace

std::string SourceNames::ClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
    return std::string(name.substr(LastNameStart(name)));
}

std::string SourceNames::MethodNameOf(const std::source_location& location) {
    return MethodNameOfSignature(location.function_name());
}

std::string SourceNames::MethodNameOfSignature(std::string_view signature) {
    // GCC appends the template arguments: "void F() [with T = int]".
    signature = signature.substr(0, signature.find(" [with "));
    // The parameter list is the first "(" outside template brackets; a lambda's own
    // "::<lambda()>" comes after its enclosing function's list.
    int angleDepth = 0;
    size_t parameters = std::string_view::npos;
    for (size_t i = 0; i < signature.size(); ++i) {
        char c = signature[i];
        if (c == '<') ++angleDepth;
        if (c == '>' && angleDepth > 0) --angleDepth;
        if (c == '(' && angleDepth == 0) {
            parameters = i;
            break;
        }
    }
    std::string_view qualified = signature.substr(0, parameters);
    if (!qualified.empty() && qualified.back() == '>') {
        // Drop explicit template arguments: "F<int>" names F.
        int depth = 0;
        for (size_t i = qualified.size(); i-- > 0;) {
            if (qualified[i] == '>') ++depth;
            if (qualified[i] == '<' && --depth == 0) {
                qualified = qualified.substr(0, i);
                break;
            }
        }
    }
    return std::string(qualified.substr(LastNameStart(qualified)));
}

}  // namespace Ondel
