// The queues and the stage runner: items flow in order through bounded queues, and a failure
// anywhere ends every stage, even those blocked on a full or an empty queue, with the first
// failure reported.
#include "pipeline/bounded_queue.h"
#include "pipeline/stage_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using tool::BoundedQueue;
using tool::PipelineStopped;
using tool::StageRunner;

namespace {

// Capacities around the wake-up batch (half the queue): every item arrives, in order, also
// when fewer than a batch are left at the close.
class QueueCapacity : public ::testing::TestWithParam<std::size_t> {};

TEST_P(QueueCapacity, DeliversInOrderAndEndsAfterCloseWhenDrained) {
    for (const int count : {100, 1, 3, 7}) {
        BoundedQueue<int> queue(GetParam());
        std::thread producer([&] {
            for (int i = 0; i < count; ++i) {
                queue.push(i);
            }
            queue.close();
        });
        std::vector<int> received;
        while (auto item = queue.pop()) {
            EXPECT_LE(queue.size(), queue.capacity());
            received.push_back(*item);
        }
        producer.join();
        ASSERT_EQ(received.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(received[static_cast<std::size_t>(i)], i);
        }
        EXPECT_FALSE(queue.pop().has_value());
    }
}

// A consumer slower than its producer, and the other way round, through a queue that wakes
// in batches.
TEST_P(QueueCapacity, KeepsFlowingWhicheverSideIsSlower) {
    for (const bool slowConsumer : {true, false}) {
        BoundedQueue<int> queue(GetParam());
        std::thread producer([&] {
            for (int i = 0; i < 40; ++i) {
                if (!slowConsumer) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                queue.push(i);
            }
            queue.close();
        });
        int expected = 0;
        while (auto item = queue.pop()) {
            if (slowConsumer) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            EXPECT_EQ(*item, expected++);
        }
        producer.join();
        EXPECT_EQ(expected, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, QueueCapacity, ::testing::Values(1, 2, 3, 8, 16));

TEST(BoundedQueue, AbortWakesABlockedProducerAndABlockedConsumer) {
    BoundedQueue<int> full(1);
    BoundedQueue<int> empty(1);
    full.push(1);
    std::atomic<int> stopped{0};
    std::thread producer([&] {
        try {
            full.push(2);
        } catch (const PipelineStopped&) {
            ++stopped;
        }
    });
    std::thread consumer([&] {
        try {
            empty.pop();
        } catch (const PipelineStopped&) {
            ++stopped;
        }
    });
    full.abort();
    empty.abort();
    producer.join();
    consumer.join();
    EXPECT_EQ(stopped.load(), 2);
    EXPECT_THROW(full.pop(), PipelineStopped);
    EXPECT_THROW(empty.push(3), PipelineStopped);
}

// source -> first -> middle -> second -> sink, queues of two items.
struct Chain {
    BoundedQueue<int> first{2};
    BoundedQueue<int> second{2};
    std::vector<int> delivered;
};

void waitUntilFull(const BoundedQueue<int>& queue) {
    while (queue.size() < queue.capacity()) {
        std::this_thread::yield();
    }
}

enum class Failing { None, Source, Middle, Sink, Outside };

// Runs the chain; the failing stage throws once its neighbours are stuck: the sink when both
// queues are full (so the producers are blocked on push), the middle when its input is full and
// the sink waits on an empty queue, the source when the others wait on empty queues; from
// outside while everything runs.
void runChain(Chain& chain, Failing failing, int items) {
    StageRunner runner;
    runner.onStop([&] {
        chain.first.abort();
        chain.second.abort();
    });
    runner.start("source", [&] {
        if (failing == Failing::Source) {
            chain.first.push(-1);
            throw std::runtime_error("source failed");
        }
        for (int i = 0; failing != Failing::None || i < items; ++i) {
            chain.first.push(i);
        }
        chain.first.close();
    });
    runner.start("middle", [&] {
        if (failing == Failing::Middle) {
            waitUntilFull(chain.first);
            throw std::runtime_error("middle failed");
        }
        while (auto item = chain.first.pop()) {
            chain.second.push(*item * 10);
        }
        chain.second.close();
    });
    runner.start("sink", [&] {
        if (failing == Failing::Sink) {
            waitUntilFull(chain.second);
            waitUntilFull(chain.first);
            throw std::runtime_error("sink failed");
        }
        while (auto item = chain.second.pop()) {
            chain.delivered.push_back(*item);
        }
    });
    if (failing == Failing::Outside) {
        runner.fail(std::make_exception_ptr(std::runtime_error("stopped from outside")));
    }
    runner.join();
}

TEST(StageRunner, PassesEveryItemThroughInOrder) {
    Chain chain;
    runChain(chain, Failing::None, 500);
    ASSERT_EQ(chain.delivered.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(chain.delivered[static_cast<std::size_t>(i)], i * 10);
    }
}

struct FailureCase {
    const char* name;
    Failing failing;
    const char* reported;
};

class StageFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StageFailure, StopsEveryStageAndReportsTheFirstError) {
    // Repeated, so that the failure meets the neighbours in more than one state.
    for (int round = 0; round < 20; ++round) {
        Chain chain;
        try {
            runChain(chain, GetParam().failing, 0);
            FAIL() << "the failure was not reported";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), GetParam().reported);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachStage, StageFailure,
                         ::testing::Values(FailureCase{"Source", Failing::Source, "source failed"},
                                           FailureCase{"Middle", Failing::Middle, "middle failed"},
                                           FailureCase{"Sink", Failing::Sink, "sink failed"},
                                           FailureCase{"Outside", Failing::Outside,
                                                       "stopped from outside"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StageRunner, OnlyTheFirstOfSeveralFailuresIsReported) {
    StageRunner runner;
    BoundedQueue<int> gate(1);
    runner.onStop([&] { gate.abort(); });
    runner.start("first", [&] { throw std::runtime_error("first"); });
    // Fails only after the stop reached it, so it is second by construction.
    runner.start("second", [&] {
        try {
            gate.pop();
        } catch (const PipelineStopped&) {
            throw std::runtime_error("second");
        }
    });
    try {
        runner.join();
        FAIL() << "no failure reported";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
}

} // namespace
