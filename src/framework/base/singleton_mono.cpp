#include "framework/base/singleton_mono.h"

#include <unordered_map>

#include "platform/core/handle.h"
#include "platform/core/run_state.h"

namespace Ondel {
namespace {

std::unordered_map<std::type_index, Platform::Handle<MonoParent>> instances;
const Platform::RunState::Entry instancesRunState("SingletonMono::instance",
                                                  [] { instances.clear(); });

}  // namespace

MonoParent* SingletonRegistry::Find(std::type_index type) {
    const auto found = instances.find(type);
    return found == instances.end() ? nullptr : found->second.Get();
}

void SingletonRegistry::Store(std::type_index type, MonoParent& instance) {
    instances[type] = Platform::Handle<MonoParent>(instance);
}

}  // namespace Ondel
