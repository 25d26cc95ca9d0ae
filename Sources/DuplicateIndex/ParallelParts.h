#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Splitting a large batch of index values, or a list of tasks, among the cores.
namespace kelvane::duplicateindex {

/// The cores this process may run on when first asked, at most four.
std::size_t usableCores();

/// Splits [0, count) into contiguous parts of at least `smallestPart` values, at most one per
/// usable core, and runs `work(part, first, end)` for each, all at once; returns the part count
/// (1 for a small count, run on this thread). An error thrown by any part is rethrown here once
/// all have ended.
std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work,
                        std::size_t smallestPart = 2048);

/// Encodes [0, count) piece by piece and hands the pieces' texts to `write` in order on this
/// thread, so that a large file is never held as text: the cores take pieces of `valuesPerPiece`
/// values in order (`append(text, first, end)` writes a piece's values to its text, which starts
/// empty), at most `piecesInFlight` pieces ahead of the one being written. `beforeWrite` runs
/// before each piece is handed on, and may throw to stop there. An error thrown by `append`,
/// `write` or `beforeWrite` is rethrown here once every core has stopped.
void encodeInPieces(std::size_t count, std::size_t valuesPerPiece, std::size_t piecesInFlight,
                    const std::function<void(std::string&, std::size_t, std::size_t)>& append,
                    const std::function<void(std::string_view)>& write,
                    const std::function<void()>& beforeWrite = {});

/// Cuts [begin, end) of a text into `count` runs of whole items: each run after the first
/// starts at the first item at or after its even share, `nextStart(from)` answering where the
/// first item at or after `from` starts (`end` when none does). Returns the `count` starts
/// and then `end`.
std::vector<std::size_t> evenCutStarts(std::size_t begin, std::size_t end, std::size_t count,
                                       const std::function<std::size_t(std::size_t)>& nextStart);

/// Runs `work(task)` for every task of [0, count) on at most usableCores() threads, which take
/// the tasks in order; an error thrown by any task is rethrown here once all have ended.
void forEachTask(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace kelvane::duplicateindex
