#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace kelvane {

/// The connections open in all the loops of one server, counted against one cap. Beyond the cap a
/// new connection is admitted only when another can be closed for it: first the one that has been
/// idle longest after its answer, then the oldest still waiting for its whole request head. A
/// connection whose request is being read or answered is never offered, so it is never closed for
/// room. Safe from every loop's thread.
class MCPConnectionCap {
public:
    /// In the order they are closed for room.
    enum class Standing { idleAfterAnswer, awaitingHead };

    /// A connection a loop has offered to close for room, while it stands as it did.
    struct Offer {
        Standing standing;
        std::uint64_t sequence;
        friend auto operator<=>(const Offer&, const Offer&) = default;
    };

    /// A connection to be closed for room, named by its loop, its identifier and its offer.
    struct Victim {
        std::size_t loop;
        std::uint64_t connection;
        Offer offer;
    };

    /// Taken before an accept, confirmed or cancelled after it: a place within the cap, or one
    /// beyond it that an offered connection will make room for.
    enum class Admission { withinCap, beyondCap };

    /// Closes a victim in its own loop; called from any thread, without the cap's lock held.
    using Evictor = std::function<void(const Victim&)>;

    explicit MCPConnectionCap(std::size_t cap);

    /// Registers a loop; the index returned names it in its offers.
    std::size_t addLoop(Evictor evictor);

    /// Nothing when the cap is reached and every offered connection is spoken for.
    std::optional<Admission> reserve();
    /// The accept brought no connection.
    void cancel(Admission admission);
    /// The accept brought a connection: counts it, and when more connections have come than the
    /// cap has the first offered connection in closing order closed for it. The victim is chosen
    /// only now, so that an accept that finds nothing never holds the best one back from another
    /// nor has one closed for a place it gives back.
    void confirm(Admission admission);

    Offer offer(std::size_t loop, std::uint64_t connection, Standing standing);
    /// The connection no longer stands as offered. When it was being closed for room, another
    /// is closed in its place.
    void withdraw(const Offer& offer);
    /// A connection closed, with its offer if it had one.
    void closed(const std::optional<Offer>& offer);

    /// True when `reserve` would admit.
    bool mayAdmit() const;

private:
    struct Candidate {
        std::size_t loop;
        std::uint64_t connection;
        bool evicting = false;
    };
    using Candidates = std::map<Offer, Candidate>;

    struct Eviction {
        Evictor evictor;
        Victim victim;
    };

    bool hasPlaceWithinCap() const { return open_ + pendingWithinCap_ < cap_; }
    bool hasSpareCandidate() const { return spare_ > pendingBeyondCap_; }
    /// More connections are open than the cap and those being closed for room allow.
    bool beyondCap() const { return open_ > cap_ + evicting_; }
    /// The admission's accept has ended, bringing a connection or not.
    void endReservation(Admission admission);
    /// Starts closing the first offered connection in closing order, if one is left.
    std::optional<Eviction> startEvicting();
    void erase(Candidates::iterator found);
    static void run(const std::optional<Eviction>& eviction);

    const std::size_t cap_;
    mutable std::mutex mutex_;
    /// Connections accepted and not yet closed.
    std::size_t open_ = 0;
    /// Places within the cap waiting for their accept.
    std::size_t pendingWithinCap_ = 0;
    /// Candidates not being closed.
    std::size_t spare_ = 0;
    std::size_t evicting_ = 0;
    /// Admissions beyond the cap waiting for their accept.
    std::size_t pendingBeyondCap_ = 0;
    std::uint64_t nextSequence_ = 0;
    Candidates candidates_;
    std::vector<Evictor> evictors_;
};

} // namespace kelvane
