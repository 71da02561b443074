#pragma once

#include <cstdint>

namespace Platform {

/// Identity of an engine object (a GameObject or a component) for checked handles. Ids are
/// unique for the whole process, so a handle never resolves to a later object in the same slot.
struct ObjectId {
    uint32_t slot = 0;
    uint64_t serial = 0;

    constexpr bool IsNull() const { return serial == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Base of every engine object that a handle can point at. Registers itself on construction and
/// unregisters on destruction; the registry answers whether an id is still alive.
class TrackedObject {
public:
    TrackedObject();
    virtual ~TrackedObject();
    TrackedObject(const TrackedObject&) = delete;
    TrackedObject& operator=(const TrackedObject&) = delete;

    ObjectId Id() const { return trackedId; }

    /// True while the object with `objectId` exists (Destroy only marks; this turns false when
    /// the object is really removed at the end of the frame).
    static bool IsAlive(ObjectId objectId);
    /// The live object with `objectId`, or null.
    static TrackedObject* Find(ObjectId objectId);
    /// Objects alive right now, for leak checks at shutdown.
    static int LiveCount();

private:
    ObjectId trackedId;
};

}  // namespace Platform
