/*
 * Gathers the work times of frames until one starts at or past the interval's length, then turns
 * the batch into a rate and two percentiles and begins a new batch with that frame.
 */
#include "platform/render/frame_time_report.h"

#include <algorithm>
#include <cmath>

namespace Platform {

FrameTimeReport::FrameTimeReport(double intervalSeconds) : interval(intervalSeconds) {}

std::optional<FrameTimeSummary> FrameTimeReport::AddFrame(double startSeconds, double workSeconds) {
    std::optional<FrameTimeSummary> summary;
    if (works.empty()) {
        intervalStart = startSeconds;
    } else if (startSeconds - intervalStart >= interval) {
        FrameTimeSummary closed;
        closed.seconds = startSeconds - intervalStart;
        closed.frames = static_cast<int64_t>(works.size());
        closed.framesPerSecond = static_cast<double>(closed.frames) / closed.seconds;
        closed.workP50Seconds = NearestRank(works, 0.5);
        closed.workP99Seconds = NearestRank(works, 0.99);
        summary = closed;
        works.clear();
        intervalStart = startSeconds;
    }
    // Stored after the clear, so the closing frame counts in the new interval: with 5 s and starts
    // at 0, 1, 2, 3, 4 and 5, the summary has 5 frames over 5 s.
    works.push_back(workSeconds);
    return summary;
}

double FrameTimeReport::NearestRank(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0.0;
    double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    // Ranks count from 1, indexes from 0: p50 of 5 values is rank ceil(2.5) = 3, index 2.
    size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    index = std::min(index, values.size() - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

}  // namespace Platform
