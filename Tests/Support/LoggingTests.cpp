/*
 * Checks that log lines reach their destination whole, first with a sink that records each call
 * and then with a real pipe. Several threads write at once, and every line carries its thread and
 * index, so a torn, lost or reordered line shows up as a mismatch. The last test covers the text
 * form of durations and stands apart from the sinks.
 */
#include "Support/Logging.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

// Keeps every call made to the sink, so a test can tell one call per line from several.
class RecordingSink {
public:
    // The returned sink refers to this object, which must therefore outlive it. The lock is needed
    // because several threads call the sink at once. No newline is added here, so one that a test
    // finds was put there before this function was called.
    LogSink sink() {
        return [this](std::string_view line) {
            const std::lock_guard lock(mutex_);
            calls_.emplace_back(line);
        };
    }
    // Returns a copy made under the lock, so the caller can go through it without holding the
    // mutex.
    std::vector<std::string> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

// lineOf(3, 17, 2) gives "t3 n17 xx". Writers and checks both use it, so the expected line can be
// rebuilt from the thread and index alone.
std::string lineOf(int thread, int index, std::size_t padding) {
    return "t" + std::to_string(thread) + " n" + std::to_string(index) + " " +
           std::string(padding, 'x');
}

TEST(LoggingTests, LogLineHandsTheWholeTaggedLineToTheSinkInOneCall) {
    RecordingSink recorder;
    logLine("IndexStore", "saved 3 sessions in 0.25s", recorder.sink());
    logLine("Scanner", "", recorder.sink());
    // Bytes that are not valid UTF-8 pass through unchanged.
    logLine("T", "caf\xE9 \xFF", recorder.sink());
    EXPECT_EQ(recorder.calls(),
              (std::vector<std::string>{"[IndexStore] saved 3 sessions in 0.25s\n", "[Scanner] \n",
                                        "[T] caf\xE9 \xFF\n"}));
}

TEST(LoggingTests, ALineHandedOverWithoutItsNewlineReachesTheWriterWithOne) {
    RecordingSink recorder;
    const LogSink sink = recorder.sink();
    // Only the end of the line counts: an existing final newline is not doubled, an empty line
    // becomes a lone newline, and a newline inside the text stays.
    for (const std::string_view line : {"[A] no newline", "[B] newline\n", "", "[C] inner\nlast"})
        sink(line);
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"[A] no newline\n", "[B] newline\n", "\n",
                                                          "[C] inner\nlast\n"}));
}

TEST(LoggingTests, ConcurrentThreadsProduceOneSinkCallPerWholeLine) {
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 200;
    RecordingSink recorder;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([&recorder, thread] {
            for (int index = 0; index < linesPerThread; ++index) {
                logLine("Tag", lineOf(thread, index, 50), recorder.sink());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<std::string> calls = recorder.calls();
    ASSERT_EQ(calls.size(), std::size_t{threadCount * linesPerThread});
    // Lines of different threads may mix in any order, but those of one thread must keep theirs.
    // The next index expected is therefore tracked for each thread.
    std::vector<int> nextIndex(threadCount, 0);
    for (const std::string& call : calls) {
        // "[Tag] t" is seven characters long, so the thread number starts at offset 7, and stoi
        // stops at the space after it.
        const int thread = std::stoi(call.substr(7));
        ASSERT_EQ(call, "[Tag] " + lineOf(thread, nextIndex[thread]++, 50) + "\n");
    }
}

// Lines far longer than a pipe's buffer force partial writes; they must still arrive whole.
TEST(LoggingTests, FileDescriptorSinkKeepsLongLinesOfConcurrentThreadsWhole) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 20;
    constexpr std::size_t padding = 150'000;
    // Only the reader thread touches this text until it has been joined; the checks read it
    // afterwards, so it needs no lock.
    std::string received;
    // The pipe has to be emptied while the writers run, since they block as soon as its buffer is
    // full.
    std::thread reader([&received, readEnd = pipeEnds[0]] {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t count = read(readEnd, buffer.data(), buffer.size());
            // A read interrupted by a signal has lost nothing and is tried again. A count of zero
            // means that the write end is closed and everything has been read.
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return;
            }
            received.append(buffer.data(), static_cast<std::size_t>(count));
        }
    });
    const LogSink sink = fileDescriptorSink(pipeEnds[1]);
    std::vector<std::thread> writers;
    for (int thread = 0; thread < threadCount; ++thread) {
        writers.emplace_back([&sink, thread] {
            for (int index = 0; index < linesPerThread; ++index) {
                logLine("Big", lineOf(thread, index, padding), sink);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // This must come after the writers are joined and before the reader is: the reader ends only
    // when the write end is closed, so without it the join below would wait forever.
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);

    std::vector<int> nextIndex(threadCount, 0);
    std::size_t start = 0;
    int lines = 0;
    while (start < received.size()) {
        const std::size_t end = received.find('\n', start);
        // Each line must end in a newline; a missing one means that the last line was cut off.
        ASSERT_NE(end, std::string::npos);
        const std::string line = received.substr(start, end - start);
        const int thread = std::stoi(line.substr(7));
        ASSERT_EQ(line, "[Big] " + lineOf(thread, nextIndex[thread]++, padding));
        start = end + 1;
        ++lines;
    }
    EXPECT_EQ(lines, threadCount * linesPerThread);
}

TEST(LoggingTests, FormatDurationRoundsTheDoubleToTwoDecimals) {
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {0, "0.00s"},       {0.004, "0.00s"},     {0.005, "0.01s"},
        {1.235, "1.24s"},   {2.675, "2.67s"},     {0.125, "0.12s"},
        {59.999, "60.00s"}, {1234.5, "1234.50s"}, {-0.5, "-0.50s"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(formatDuration(testCase.seconds), testCase.expected) << testCase.seconds;
    }
}

} // namespace
} // namespace kelvane
