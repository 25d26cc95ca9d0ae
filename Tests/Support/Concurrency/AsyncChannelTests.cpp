/*
 * Drives a channel's producer and consumer ends through delivery, finishing, failure, cancellation
 * and destruction, on one thread and across several. Elements come out in send order, followed by
 * one closing outcome: a plain end, the producer's error, or a CancellationError if the producer
 * vanished unfinished. In the other direction, a departing consumer raises the producer's stop
 * token, runs its termination handler and makes later sends return false. Which side leaves first
 * decides whether that handler runs, so the order of calls in each test matters.
 */
#include "Support/Concurrency/AsyncChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using IntChannel = AsyncChannel<int>;

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(AsyncChannelTests, DeliversElementsInOrderThenTheEnd) {
    auto [producer, consumer] = IntChannel::make();
    constexpr int count = 1000;
    // Declared after both channel ends, so the thread is joined before the ends it refers to are
    // destroyed, even if the test leaves early.
    std::jthread sender([&producer] {
        for (int value = 0; value < count; ++value) {
            EXPECT_TRUE(producer.send(value));
        }
        producer.finish();
    });

    for (int expected = 0; expected < count; ++expected) {
        EXPECT_EQ(consumer.next(), expected);
    }
    EXPECT_EQ(consumer.next(), std::nullopt);
    // The end is lasting: reading again gives nullopt again instead of blocking.
    EXPECT_EQ(consumer.next(), std::nullopt);
    // Finishing normally is not a stop, so the token must stay clear although the channel is over.
    EXPECT_FALSE(producer.stopToken().stop_requested());
}

// A burst goes in whole when nothing is buffered and behind what is when something is; either
// way the order holds and the sender's vector comes back empty, ready for the next burst.
TEST(AsyncChannelTests, BurstsKeepTheOrderWhetherOrNotTheReaderKeptUp) {
    auto [producer, consumer] = IntChannel::make();
    std::vector<int> burst{0, 1, 2};
    EXPECT_TRUE(producer.sendAll(burst));
    EXPECT_TRUE(burst.empty());
    // Taking just the 0 leaves 1 and 2 buffered, so the 3 and the next two bursts have to queue
    // behind them. The loop below therefore starts at 1.
    EXPECT_EQ(consumer.next(), 0);
    EXPECT_TRUE(producer.send(3));
    burst = {4, 5};
    EXPECT_TRUE(producer.sendAll(burst));
    EXPECT_TRUE(burst.empty());
    burst = {6};
    EXPECT_TRUE(producer.sendAll(burst));
    producer.finish();

    std::vector<int> read;
    while (std::optional<int> value = consumer.next())
        read.push_back(*value);
    EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(AsyncChannelTests, ErrorIsThrownOnceAfterTheLastElement) {
    auto [producer, consumer] = IntChannel::make();
    producer.send(1);
    producer.send(2);
    producer.finish(std::make_exception_ptr(ReadError("disk gone")));
    // The first finish decides the outcome. If this second, plain one replaced it, the reader
    // would get nullopt after 2 instead of the error.
    producer.finish();
    EXPECT_FALSE(producer.send(3));

    EXPECT_EQ(consumer.next(), 1);
    EXPECT_EQ(consumer.next(), 2);
    try {
        consumer.next();
        FAIL() << "expected the producer's error";
    } catch (const ReadError& error) {
        EXPECT_STREQ(error.what(), "disk gone");
    }
    // The error is handed over once; after that the channel reads as ended.
    EXPECT_EQ(consumer.next(), std::nullopt);
}

TEST(AsyncChannelTests, EveryWayTheConsumerLeavesStopsTheProducerOnce) {
    // Each action takes the optional rather than the consumer itself, so that "destroy" can empty
    // it in place.
    const std::vector<
        std::pair<std::string, std::function<void(std::optional<IntChannel::Consumer>&)>>>
        leaves = {
            {"cancel", [](auto& consumer) { consumer->cancel(); }},
            {"destroy", [](auto& consumer) { consumer.reset(); }},
            {"assign over", [](auto& consumer) { *consumer = IntChannel::make().second; }},
            {"cancelled read with elements waiting",
             [](auto& consumer) {
                 std::stop_source stop;
                 stop.request_stop();
                 // One element is already buffered when this runs, so the throw shows that a
                 // stopped token takes precedence over waiting data.
                 EXPECT_THROW(consumer->next(stop.get_token()), CancellationError);
             }},
        };
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        auto [producer, readingSide] = IntChannel::make();
        std::optional<IntChannel::Consumer> consumer(std::move(readingSide));
        int terminations = 0;
        producer.onTermination([&terminations] { ++terminations; });
        producer.send(1);

        leave(consumer);
        // A second departure must not count again. After "destroy" there is no consumer left to
        // cancel, and after "assign over" this cancels the consumer of the new channel, which has
        // no handler attached.
        if (consumer) {
            consumer->cancel();
        }

        EXPECT_TRUE(producer.stopToken().stop_requested());
        EXPECT_EQ(terminations, 1);
        EXPECT_FALSE(producer.send(2));
        // Finishing after the consumer has left is allowed and must not run the handler a second
        // time.
        producer.finish();
        EXPECT_EQ(terminations, 1);
    }
}

TEST(AsyncChannelTests, CancelledConsumerReadsTheEndWithoutAStopToken) {
    auto [producer, consumer] = IntChannel::make();
    producer.send(1);
    consumer.cancel();
    // The buffered 1 is dropped by the cancel, and a read without a token reports the end instead
    // of throwing.
    EXPECT_EQ(consumer.next(), std::nullopt);
}

TEST(AsyncChannelTests, ConsumerGoingAwayStopsAProducerThread) {
    auto [producer, readingSide] = IntChannel::make();
    std::optional<IntChannel::Consumer> consumer(std::move(readingSide));
    std::atomic<int> terminations = 0;
    producer.onTermination([&terminations] { ++terminations; });
    // The loop has no bound of its own: it ends when the consumer's departure raises the stop
    // token. If that signal were lost, the join below would hang.
    std::jthread sender([&producer] {
        const auto stop = producer.stopToken();
        for (int value = 0; !stop.stop_requested(); ++value) {
            producer.send(value);
        }
        EXPECT_FALSE(producer.send(-1));
    });

    for (int expected = 0; expected < 10; ++expected) {
        EXPECT_EQ(consumer->next(), expected);
    }
    consumer.reset();
    sender.join();
    EXPECT_EQ(terminations, 1);
}

TEST(AsyncChannelTests, StopWakesABlockedReaderAndReachesTheProducer) {
    auto [producer, consumer] = IntChannel::make();
    std::atomic<int> terminations = 0;
    producer.onTermination([&terminations] { ++terminations; });
    std::stop_source readerStop;
    // The latch proves that the reader thread has started, not that it is already blocked. Both
    // cases must pass, because next() has to throw whether the stop comes before or during its
    // wait.
    std::latch reading(1);
    bool cancelled = false;
    std::jthread reader([&] {
        reading.count_down();
        try {
            consumer.next(readerStop.get_token());
        } catch (const CancellationError&) {
            cancelled = true;
        }
    });

    reading.wait();
    readerStop.request_stop();
    // Joining first makes the reader's write to the plain bool visible here.
    reader.join();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(producer.stopToken().stop_requested());
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(producer.send(1));
}

TEST(AsyncChannelTests, ProducerDestroyedWithoutFinishingEndsTheChannelAsCancelled) {
    auto [sendingSide, consumer] = IntChannel::make();
    std::optional<IntChannel::Producer> producer(std::move(sendingSide));
    int terminations = 0;
    producer->onTermination([&terminations] { ++terminations; });
    producer->send(7);
    std::latch reading(1);
    std::jthread reader([&] {
        EXPECT_EQ(consumer.next(), 7);
        reading.count_down();
        EXPECT_THROW(consumer.next(), CancellationError);
        EXPECT_EQ(consumer.next(), std::nullopt);
    });

    // Waits until 7 has been read, so the producer disappears while the reader is at, or on its
    // way into, its second next().
    reading.wait();
    producer.reset();
    reader.join();
    consumer.cancel();
    // The producer left first, so neither its destruction nor the later cancel may run the
    // handler.
    EXPECT_EQ(terminations, 0);
}

TEST(AsyncChannelTests, TerminationHandlerRunsOnlyWhenTheConsumerLeavesFirst) {
    {
        auto [producer, consumer] = IntChannel::make();
        consumer.cancel();
        int terminations = 0;
        producer.onTermination([&terminations] { ++terminations; });
        EXPECT_EQ(terminations, 1) << "a late handler runs at once";
    }
    {
        auto [producer, consumer] = IntChannel::make();
        int terminations = 0;
        producer.onTermination([&terminations] { ++terminations; });
        producer.finish();
        consumer.cancel();
        // Registering after the finish must not run the handler either, unlike the late
        // registration above, where the consumer had left an unfinished channel.
        producer.onTermination([&terminations] { ++terminations; });
        EXPECT_EQ(terminations, 0) << "a finished channel has nobody to stop";
    }
}

TEST(AsyncChannelTests, ConcurrentSendersKeepEachOnesOrder) {
    auto [producer, consumer] = IntChannel::make();
    constexpr int senders = 4;
    constexpr int perSender = 2000;
    std::jthread sending([&producer] {
        {
            // The inner scope joins all four senders when the vector is destroyed. Without it
            // finish() could overtake them, their remaining sends would be refused, and the total
            // would fall short.
            std::vector<std::jthread> threads;
            for (int sender = 0; sender < senders; ++sender) {
                threads.emplace_back([&producer, sender] {
                    for (int index = 0; index < perSender; ++index) {
                        // Packs sender and index into one number: sender 2 at index 5 sends 4005,
                        // which the reader splits back into 4005 / 2000 = 2 and 4005 % 2000 = 5.
                        producer.send(sender * perSender + index);
                    }
                });
            }
        }
        producer.finish();
    });

    std::vector<int> lastSeen(senders, -1);
    int received = 0;
    while (const auto value = consumer.next()) {
        const int sender = *value / perSender;
        // Senders may interleave freely, but each one's indexes must rise strictly, which also
        // rules out duplicates. Starting from -1 lets index 0 pass. Together with the final count
        // of 8000 this proves that nothing was lost.
        EXPECT_GT(*value % perSender, lastSeen[sender]);
        lastSeen[sender] = *value % perSender;
        ++received;
    }
    EXPECT_EQ(received, senders * perSender);
}

TEST(AsyncChannelTests, CarriesMoveOnlyElements) {
    auto [producer, consumer] = AsyncChannel<std::unique_ptr<int>>::make();
    producer.send(std::make_unique<int>(5));
    producer.finish();
    const auto element = consumer.next();
    // Checks the optional and then the pointer inside it, because the double dereference below
    // needs both.
    ASSERT_TRUE(element && *element);
    EXPECT_EQ(**element, 5);
}

} // namespace
} // namespace kelvane
