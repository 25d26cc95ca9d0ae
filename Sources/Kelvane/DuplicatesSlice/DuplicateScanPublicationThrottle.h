#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace kelvane {

/// Decides which progress snapshots of a running duplicate scan reach the screen: at once when
/// what the screen lists changes (the active stage, the number of visible groups or of issue
/// rows), otherwise at most once per interval, so counters alone cost at most two state updates
/// a second. Monotonic time, so a clock change never stalls or floods the screen.
class DuplicateScanPublicationThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds interval{500};

    /// What the screen lists of a snapshot; the stage as its position in the mode's stage order.
    struct Shape {
        int stage = 0;
        std::size_t groupCount = 0;
        std::size_t issueCount = 0;

        friend bool operator==(const Shape&, const Shape&) = default;
    };

    /// The shape of the snapshot an accumulator of either mode would give now, without building
    /// it: its issue rows are its largest buckets, at most `visibleIssueLimit` of them.
    template <typename Accumulator>
    static Shape shapeOf(const Accumulator& accumulator) {
        const std::size_t buckets = accumulator.issueBuckets.byCountDescending().size();
        const auto limit =
            static_cast<std::size_t>(std::max<std::int64_t>(accumulator.visibleIssueLimit, 0));
        return {static_cast<int>(accumulator.activeStage), accumulator.groups.size(),
                std::min(buckets, limit)};
    }

    /// `published` was shown at `at`.
    DuplicateScanPublicationThrottle(Shape published, Clock::time_point at)
        : published_(published), publishedAt_(at) {}

    /// True, and `shape` taken as the published one, when it differs from the last published
    /// shape or `interval` has passed since that was published.
    bool shouldPublish(Shape shape, Clock::time_point now) {
        if (shape == published_ && now - publishedAt_ < interval)
            return false;
        published_ = shape;
        publishedAt_ = now;
        return true;
    }

private:
    Shape published_;
    Clock::time_point publishedAt_;
};

} // namespace kelvane
