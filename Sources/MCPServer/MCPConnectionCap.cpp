/*
 * Shares one connection limit among several loops, with all counts under one mutex. A loop
 * registers its evictor, reserves a place before accepting, then confirms or cancels it;
 * connections it offers become candidates for closing. When a confirmed connection exceeds the
 * cap, a candidate is marked and its loop's evictor is called after the mutex is released.
 */
#include "MCPServer/MCPConnectionCap.h"

#include <utility>

namespace kelvane {

MCPConnectionCap::MCPConnectionCap(std::size_t cap) : cap_(cap) {}

std::size_t MCPConnectionCap::addLoop(Evictor evictor) {
    const std::lock_guard lock(mutex_);
    evictors_.push_back(std::move(evictor));
    return evictors_.size() - 1;
}

std::optional<MCPConnectionCap::Admission> MCPConnectionCap::reserve() {
    const std::lock_guard lock(mutex_);
    if (hasPlaceWithinCap()) {
        ++pendingWithinCap_;
        return Admission::withinCap;
    }
    // At the cap, a place is granted only if some candidate is not yet being evicted.
    if (!hasSpareCandidate())
        return std::nullopt;
    ++pendingBeyondCap_;
    return Admission::beyondCap;
}

void MCPConnectionCap::cancel(Admission admission) {
    const std::lock_guard lock(mutex_);
    endReservation(admission);
}

void MCPConnectionCap::confirm(Admission admission) {
    std::optional<Eviction> eviction;
    {
        const std::lock_guard lock(mutex_);
        endReservation(admission);
        ++open_;
        // Only connections that came count: a connection that closed meanwhile may have left the
        // room already, and a place reserved within the cap whose accept finds nothing never
        // needed one.
        if (beyondCap())
            eviction = startEvicting();
    }
    run(eviction);
}

MCPConnectionCap::Offer MCPConnectionCap::offer(std::size_t loop, std::uint64_t connection,
                                                Standing standing) {
    const std::lock_guard lock(mutex_);
    // The sequence number keeps two offers of the same standing distinct.
    const Offer offered{standing, nextSequence_++};
    candidates_.emplace(offered, Candidate{loop, connection});
    ++spare_;
    return offered;
}

// An offer that is already gone is ignored. If the withdrawn one had been picked for eviction, its
// room may still be needed, so another is picked.
void MCPConnectionCap::withdraw(const Offer& offer) {
    std::optional<Eviction> replacement;
    {
        const std::lock_guard lock(mutex_);
        const auto found = candidates_.find(offer);
        if (found == candidates_.end())
            return;
        erase(found);
        if (beyondCap())
            replacement = startEvicting();
    }
    run(replacement);
}

void MCPConnectionCap::closed(const std::optional<Offer>& offer) {
    const std::lock_guard lock(mutex_);
    --open_;
    if (!offer)
        return;
    const auto found = candidates_.find(*offer);
    if (found != candidates_.end())
        erase(found);
}

bool MCPConnectionCap::mayAdmit() const {
    const std::lock_guard lock(mutex_);
    return hasPlaceWithinCap() || hasSpareCandidate();
}

void MCPConnectionCap::endReservation(Admission admission) {
    if (admission == Admission::withinCap)
        --pendingWithinCap_;
    else
        --pendingBeyondCap_;
}

// Needs mutex_ held. The marked candidate stays listed until it closes or is withdrawn, so it is
// not picked twice: with two spare candidates, the counts become one spare and one evicting.
std::optional<MCPConnectionCap::Eviction> MCPConnectionCap::startEvicting() {
    for (auto& [offered, candidate] : candidates_) {
        if (candidate.evicting)
            continue;
        candidate.evicting = true;
        --spare_;
        ++evicting_;
        return Eviction{evictors_[candidate.loop],
                        Victim{candidate.loop, candidate.connection, offered}};
    }
    return std::nullopt;
}

// The mark tells which counter held this candidate, and must be read before the iterator is
// erased.
void MCPConnectionCap::erase(Candidates::iterator found) {
    if (found->second.evicting)
        --evicting_;
    else
        --spare_;
    candidates_.erase(found);
}

// Called after the lock's scope ends, so an evictor that leads back to closed or withdraw finds
// mutex_ free.
void MCPConnectionCap::run(const std::optional<Eviction>& eviction) {
    if (eviction)
        eviction->evictor(eviction->victim);
}

} // namespace kelvane
