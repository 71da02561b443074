#include "framework/base/base_class.h"

#include <typeinfo>

#include "framework/base/source_names.h"

namespace Ondel {

std::string BaseClass::ClassName() const {
    return SourceNames::ClassNameOf(typeid(*this));
}

std::string BaseClass::MethodName(std::source_location caller) {
    return SourceNames::MethodNameOf(caller);
}

std::string BaseClass::ClassMethodName(std::source_location caller) const {
    return ClassName() + " " + MethodName(caller) + " ";
}

}  // namespace Ondel
