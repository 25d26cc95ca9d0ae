#pragma once

#include "Support/Concurrency/CancellationError.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace kelvane {

/// An unbounded stream of elements from a producer to one consumer that ends normally or with
/// an error:
///
///     auto [producer, consumer] = AsyncChannel<Event>::make();
///
/// Sending never blocks. When the consumer stops reading (destroyed, `cancel()`, or a read
/// whose stop token is stopped), the channel is terminated: buffered and later elements are
/// dropped, the producer's stop token is stopped and its termination handler runs.
template <typename T>
class AsyncChannel {
    struct State {
        std::mutex mutex;
        std::condition_variable_any changed;
        // Swapped whole with the reader's drained buffer, so in a steady stream neither side
        // allocates: the two vectors keep their capacity and change hands.
        std::vector<T> elements;
        bool finished = false;
        std::exception_ptr error;
        bool terminated = false;
        // Mirrors `terminated` for the consumer's check without the lock.
        std::atomic<bool> isTerminated = false;
        std::stop_source producerStop;
        std::function<void()> onTermination;
    };

public:
    class Producer;
    class Consumer;

    static std::pair<Producer, Consumer> make() {
        auto state = std::make_shared<State>();
        return {Producer(state), Consumer(state)};
    }

    /// The sending side. Move-only; a moved-from producer may only be assigned or destroyed.
    /// `send`, `finish` and `onTermination` may be called from several threads at once on one
    /// producer. Destroying a producer that has not finished finishes the channel with
    /// CancellationError: a consumer never waits forever, and never takes an abandoned stream
    /// for a complete one.
    class Producer {
    public:
        Producer(Producer&&) noexcept = default;
        Producer& operator=(Producer&& other) noexcept {
            if (this != &other) {
                abandon();
                state_ = std::move(other.state_);
            }
            return *this;
        }
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() { abandon(); }

        /// False when nobody listens any more (the consumer went away or cancelled) or the
        /// channel has already finished; the element is then dropped.
        bool send(T element) {
            {
                std::lock_guard lock(state_->mutex);
                if (state_->terminated || state_->finished) {
                    return false;
                }
                state_->elements.push_back(std::move(element));
            }
            state_->changed.notify_all();
            return true;
        }

        /// Sends every element of `elements`, in order, at the cost of one send; `elements` is
        /// left empty. False, and nothing sent, when nobody listens or the channel finished.
        bool sendAll(std::vector<T>& elements) {
            if (elements.empty()) {
                return true;
            }
            {
                std::lock_guard lock(state_->mutex);
                if (state_->terminated || state_->finished) {
                    elements.clear();
                    return false;
                }
                // A reader that keeps up left nothing buffered: the burst changes hands whole,
                // and the caller gets back the reader's drained buffer, rather than moving each
                // element.
                if (state_->elements.empty()) {
                    state_->elements.swap(elements);
                } else {
                    for (auto& element : elements) {
                        state_->elements.push_back(std::move(element));
                    }
                }
            }
            elements.clear();
            state_->changed.notify_all();
            return true;
        }

        /// Ends the channel: the consumer reads the remaining elements, then the end, or `error`
        /// rethrown when it is set. Only the first finish counts.
        void finish(std::exception_ptr error = nullptr) {
            std::function<void()> unusedHandler;
            {
                std::lock_guard lock(state_->mutex);
                if (state_->finished) {
                    return;
                }
                state_->finished = true;
                state_->error = std::move(error);
                unusedHandler = std::move(state_->onTermination);
            }
            state_->changed.notify_all();
        }

        /// Stopped once the consumer went away or cancelled.
        std::stop_token stopToken() const { return state_->producerStop.get_token(); }

        /// `handler` runs once, on the consumer's thread, when the consumer goes away or
        /// cancels before the channel finished; at once, on this thread, when that has already
        /// happened. It is dropped unrun once the channel finishes. A later handler replaces an
        /// earlier one. It must not throw.
        void onTermination(std::function<void()> handler) {
            {
                std::lock_guard lock(state_->mutex);
                if (state_->finished) {
                    return;
                }
                if (!state_->terminated) {
                    state_->onTermination = std::move(handler);
                    return;
                }
            }
            handler();
        }

    private:
        friend class AsyncChannel;
        explicit Producer(std::shared_ptr<State> state) : state_(std::move(state)) {}

        void abandon() {
            if (state_) {
                finish(std::make_exception_ptr(CancellationError()));
            }
        }

        std::shared_ptr<State> state_;
    };

    /// The reading side. Move-only; a moved-from consumer may only be assigned or destroyed.
    /// Destroying it, or assigning to it, terminates its channel; it must not be destroyed
    /// while another thread is inside `next`. `cancel` may come from any thread, and wakes a
    /// reader blocked in `next`.
    class Consumer {
    public:
        Consumer(Consumer&&) noexcept = default;
        Consumer& operator=(Consumer&& other) noexcept {
            if (this != &other) {
                cancel();
                state_ = std::move(other.state_);
            }
            return *this;
        }
        Consumer(const Consumer&) = delete;
        Consumer& operator=(const Consumer&) = delete;
        ~Consumer() { cancel(); }

        /// Blocks until the next element, which it returns, or the end (nullopt). A producer's
        /// error is thrown once, after the last element; the end follows. A stop requested on
        /// `token`, before or while waiting, terminates the channel and throws
        /// CancellationError. After `cancel()` the answer is nullopt.
        std::optional<T> next(std::stop_token token = {}) {
            if (token.stop_requested()) {
                cancel();
                throw CancellationError();
            }
            if (state_->isTerminated.load(std::memory_order_acquire)) {
                taken_.clear();
                nextTaken_ = 0;
                return std::nullopt;
            }
            if (nextTaken_ == taken_.size() && !takeAvailable(token)) {
                return endOfStream();
            }
            return std::optional<T>(std::move(taken_[nextTaken_++]));
        }

        /// Stops reading: drops what is buffered and tells the producer to stop. Idempotent.
        void cancel() noexcept {
            if (!state_) {
                return;
            }
            std::vector<T> dropped;
            std::function<void()> handler;
            {
                std::lock_guard lock(state_->mutex);
                if (state_->terminated) {
                    return;
                }
                state_->terminated = true;
                state_->isTerminated.store(true, std::memory_order_release);
                dropped.swap(state_->elements);
                handler = std::move(state_->onTermination);
            }
            state_->changed.notify_all();
            state_->producerStop.request_stop();
            if (handler) {
                handler();
            }
        }

    private:
        friend class AsyncChannel;
        explicit Consumer(std::shared_ptr<State> state) : state_(std::move(state)) {}

        // Everything buffered is taken at once, so a fast producer costs the reader one lock
        // per burst rather than one per element. False at the end of the stream.
        bool takeAvailable(const std::stop_token& token) {
            std::unique_lock lock(state_->mutex);
            state_->changed.wait(lock, token, [this] {
                return !state_->elements.empty() || state_->finished || state_->terminated;
            });
            if (token.stop_requested()) {
                lock.unlock();
                cancel();
                throw CancellationError();
            }
            if (state_->elements.empty()) {
                return false;
            }
            taken_.clear();
            nextTaken_ = 0;
            taken_.swap(state_->elements);
            return true;
        }

        std::optional<T> endOfStream() {
            std::exception_ptr error;
            {
                std::lock_guard lock(state_->mutex);
                error = std::exchange(state_->error, nullptr);
            }
            if (error) {
                std::rethrow_exception(error);
            }
            return std::nullopt;
        }

        std::vector<T> taken_;
        std::size_t nextTaken_ = 0;

        std::shared_ptr<State> state_;
    };
};

} // namespace kelvane
