#include "DuplicateIndex/ParallelParts.h"

#include "Support/ParallelParts.h"
#include "Support/UsableProcessorCount.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace kelvane::duplicateindex {

namespace {

/// The texts of the pieces between the cores encoding them and the thread writing them in order:
/// a piece's text takes the place of the piece `size` before it once that one is written, so the
/// writer always reads a text no core is filling. Each wait has a condition of its own, so that
/// a piece written wakes only the core waiting for its place, and a piece encoded the writer only
/// when it waits for that piece: thousands of pieces woke every core twice each otherwise.
class PieceWindow {
public:
    explicit PieceWindow(std::size_t size)
        : texts_(size), pieceIn_(size, noPiece), placeFreed_(size) {}

    /// The text to encode `piece` into, once there is room for it; null once stopped.
    std::string* freeText(std::size_t piece) {
        const std::size_t slot = piece % texts_.size();
        std::unique_lock lock(mutex_);
        placeFreed_[slot].wait(lock, [&] { return stopped_ || piece < written_ + texts_.size(); });
        return stopped_ ? nullptr : &texts_[slot];
    }

    void markEncoded(std::size_t piece) {
        bool awaited = false;
        {
            const std::lock_guard lock(mutex_);
            pieceIn_[piece % texts_.size()] = piece;
            awaited = piece == written_;
        }
        if (awaited)
            encoded_.notify_one();
    }

    /// The text of `piece`, once encoded; null once stopped.
    const std::string* encodedText(std::size_t piece) {
        const std::size_t slot = piece % texts_.size();
        std::unique_lock lock(mutex_);
        encoded_.wait(lock, [&] { return stopped_ || pieceIn_[slot] == piece; });
        return stopped_ ? nullptr : &texts_[slot];
    }

    void markWritten(std::size_t piece) {
        {
            const std::lock_guard lock(mutex_);
            written_ = piece + 1;
        }
        placeFreed_[piece % texts_.size()].notify_all();
    }

    /// Stops every wait; the first error given is kept.
    void stop(std::exception_ptr error) {
        {
            const std::lock_guard lock(mutex_);
            if (!error_)
                error_ = std::move(error);
            stopped_ = true;
        }
        encoded_.notify_all();
        for (std::condition_variable& freed : placeFreed_)
            freed.notify_all();
    }

    std::exception_ptr error() const {
        const std::lock_guard lock(mutex_);
        return error_;
    }

private:
    static constexpr std::size_t noPiece = std::numeric_limits<std::size_t>::max();

    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    std::vector<std::size_t> pieceIn_;
    std::vector<std::condition_variable> placeFreed_;
    std::condition_variable encoded_;
    std::size_t written_ = 0;
    bool stopped_ = false;
    std::exception_ptr error_;
};

} // namespace

std::size_t usableCores() {
    // Read once: callers size their per-part state by it before splitting work by it again, so
    // the two must agree even when the process's processor set changes in between. At most four, as
    // the hash workers: a duplicate scan's other stages are short and bound by memory and system
    // calls, and spread over eight cores they took more CPU time (hand-offs, threads started,
    // caches filled anew) for no shorter wall time.
    constexpr std::size_t mostCores = 4;
    static const std::size_t cores = std::min(usableProcessorCount(), mostCores);
    return cores;
}

std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work,
                        std::size_t smallestPart) {
    const std::size_t parts =
        std::clamp<std::size_t>(count / std::max<std::size_t>(smallestPart, 1), 1, usableCores());
    if (parts == 1) {
        work(0, 0, count);
        return 1;
    }
    runInParts(count, parts, work);
    return parts;
}

void encodeInPieces(std::size_t count, std::size_t valuesPerPiece, std::size_t piecesInFlight,
                    const std::function<void(std::string&, std::size_t, std::size_t)>& append,
                    const std::function<void(std::string_view)>& write,
                    const std::function<void()>& beforeWrite) {
    const std::size_t pieces = (count + valuesPerPiece - 1) / valuesPerPiece;
    const auto encode = [&](std::string& text, std::size_t piece) {
        text.clear();
        const std::size_t first = piece * valuesPerPiece;
        append(text, first, std::min(first + valuesPerPiece, count));
    };
    const auto hand = [&](const std::string& text) {
        if (beforeWrite)
            beforeWrite();
        write(text);
    };
    const std::size_t encoders = std::min(pieces, usableCores());
    if (encoders <= 1) {
        std::string text;
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            encode(text, piece);
            hand(text);
        }
        return;
    }
    PieceWindow window(std::max<std::size_t>(piecesInFlight, 1));
    {
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> threads;
        try {
            for (std::size_t thread = 0; thread < encoders; ++thread) {
                threads.emplace_back([&] {
                    try {
                        for (std::size_t piece = next++; piece < pieces; piece = next++) {
                            std::string* text = window.freeText(piece);
                            if (text == nullptr)
                                return;
                            encode(*text, piece);
                            window.markEncoded(piece);
                        }
                    } catch (...) {
                        window.stop(std::current_exception());
                    }
                });
            }
            for (std::size_t piece = 0; piece < pieces; ++piece) {
                const std::string* text = window.encodedText(piece);
                if (text == nullptr)
                    break;
                hand(*text);
                window.markWritten(piece);
            }
        } catch (...) {
            window.stop(std::current_exception());
        }
    }
    if (window.error())
        std::rethrow_exception(window.error());
}

std::vector<std::size_t> evenCutStarts(std::size_t begin, std::size_t end, std::size_t count,
                                       const std::function<std::size_t(std::size_t)>& nextStart) {
    std::vector<std::size_t> starts{begin};
    for (std::size_t run = 1; run < count; ++run) {
        const std::size_t share = begin + (end - begin) * run / count;
        starts.push_back(nextStart(std::max(share, starts.back())));
    }
    starts.push_back(end);
    return starts;
}

void forEachTask(std::size_t count, const std::function<void(std::size_t)>& work) {
    const std::size_t threads = std::min(count, usableCores());
    if (threads <= 1) {
        for (std::size_t task = 0; task < count; ++task)
            work(task);
        return;
    }
    std::atomic<std::size_t> next = 0;
    runInParts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t task = next++; task < count; task = next++)
            work(task);
    });
}

} // namespace kelvane::duplicateindex
