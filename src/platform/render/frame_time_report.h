#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

/// One report of a FrameTimeReport: the frame rate over the interval and the time the frames'
/// own work took (not the wait for the next frame's slot).
struct FrameTimeSummary {
    double seconds = 0.0;  // from the interval's first frame start to the next interval's
    int64_t frames = 0;
    double framesPerSecond = 0.0;
    double workP50Seconds = 0.0;
    double workP99Seconds = 0.0;
};

/// Gathers each frame's start time and work time and sums them up once every interval: the
/// frames that started since the last report, over the time they span. Percentiles are by
/// nearest rank (p99 of 100 frames is the 99th shortest), so a reported time is one a frame
/// really took.
class FrameTimeReport {
public:
    static constexpr double kDefaultIntervalSeconds = 5.0;

    explicit FrameTimeReport(double intervalSeconds = kDefaultIntervalSeconds);

    /// A frame that started at `startSeconds` (any monotonic clock) and worked `workSeconds`.
    /// Returns the summary of the interval that this frame's start closes, if it closes one.
    std::optional<FrameTimeSummary> AddFrame(double startSeconds, double workSeconds);

    /// The value at `fraction` (0 to 1) of `values` by nearest rank; 0 for none. Reorders them.
    static double NearestRank(std::vector<double>& values, double fraction);

private:
    double interval;
    double intervalStart = 0.0;
    std::vector<double> works;
};

}  // namespace Platform
