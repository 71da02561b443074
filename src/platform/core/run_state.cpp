#include "platform/core/run_state.h"

namespace Platform {
namespace {

struct Registered {
    std::string_view name;
    RunState::ResetFunction reset;
};

// A function-local list: entries of other files join during static initialisation, in an order
// the linker picks, possibly before this file's own globals are constructed.
std::vector<Registered>& Entries() {
    // Not run state: the list of entries itself.
    static std::vector<Registered> entries;
    return entries;
}

}  // namespace

RunState::Entry::Entry(std::string_view name, ResetFunction reset) {
    Entries().push_back({name, reset});
}

void RunState::ResetAll() {
    for (const Registered& entry : Entries()) entry.reset();
}

std::vector<std::string_view> RunState::Names() {
    std::vector<std::string_view> names;
    for (const Registered& entry : Entries()) names.push_back(entry.name);
    return names;
}

}  // namespace Platform
