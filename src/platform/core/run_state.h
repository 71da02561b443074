#pragma once

#include <string_view>
#include <vector>

namespace Platform {

/// Process-wide state that belongs to one run of the game. Each piece joins with a
/// RunState::Entry defined next to it, and ResetAll puts every piece back to its start value,
/// so a second boot in the same process plays as the first did. State that must outlive a boot
/// (log sinks, live-object lists, the current engine) stays out and says so where it is defined;
/// tests/checks/run_state_check.py fails the build's tests on a static that does neither.
class RunState {
public:
    using ResetFunction = void (*)();

    /// Joins during static initialisation. Define it at namespace scope in the file that
    /// defines the state, right after it.
    class Entry {
    public:
        Entry(std::string_view name, ResetFunction reset);
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    };

    /// Runs every reset, in the order the entries joined. Boot and shutdown call it; no engine
    /// may be running, as resets drop subscribers and current objects.
    static void ResetAll();
    /// The names of the entries, in the order they joined.
    static std::vector<std::string_view> Names();
};

}  // namespace Platform
