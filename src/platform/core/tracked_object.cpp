#include "platform/core/tracked_object.h"

#include <cassert>
#include <vector>

namespace Platform {
namespace {

struct Slot {
    uint64_t serial = 0;
    TrackedObject* object = nullptr;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id never resolves
    std::vector<uint32_t> freeSlots;
    uint64_t nextSerial = 1;
    int liveCount = 0;
};

Registry& TheRegistry() {
    // Not run state: every live engine object, of every boot; leak checks count them.
    static Registry registry;
    return registry;
}

}  // namespace

TrackedObject::TrackedObject() {
    Registry& registry = TheRegistry();
    uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    trackedId = {slot, registry.nextSerial++};
    registry.slots[slot] = {trackedId.serial, this};
    registry.liveCount += 1;
}

TrackedObject::~TrackedObject() {
    Registry& registry = TheRegistry();
    assert(registry.slots[trackedId.slot].object == this && "registry slot overwritten");
    registry.slots[trackedId.slot] = {};
    registry.freeSlots.push_back(trackedId.slot);
    registry.liveCount -= 1;
}

TrackedObject* TrackedObject::Find(ObjectId objectId) {
    if (objectId.IsNull()) return nullptr;
    Registry& registry = TheRegistry();
    if (objectId.slot >= registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[objectId.slot];
    return slot.serial == objectId.serial ? slot.object : nullptr;
}

bool TrackedObject::IsAlive(ObjectId objectId) { return Find(objectId) != nullptr; }

int TrackedObject::LiveCount() { return TheRegistry().liveCount; }

}  // namespace Platform
