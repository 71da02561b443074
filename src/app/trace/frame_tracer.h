#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/engine_system.h"

namespace App {

/// Writes one JSON object per traced frame, at the end of the frame: the frame, game time, the
/// current state, every active ball, the shooter, the pick-ups and the level progress. The tool
/// for finding out what a level did. Construct after Engine::Boot; it adds itself to the engine.
class FrameTracer final : public Platform::EngineSystem {
public:
    /// Opens (truncates) `path`; check IsOpen(). Traces every `every`-th frame from frame 1.
    FrameTracer(const std::string& path, int64_t every);
    ~FrameTracer() override;
    FrameTracer(const FrameTracer&) = delete;
    FrameTracer& operator=(const FrameTracer&) = delete;

    bool IsOpen() const { return out.is_open() && out.good(); }
    void OnRender() override;
    /// The line for the current frame, without the newline.
    static std::string FrameLine();

private:
    std::ofstream out;
    int64_t every = 1;
    bool isAdded = false;
};

}  // namespace App
