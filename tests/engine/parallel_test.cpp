/*
 * Checks the threading helpers: items shared between the caller and a pool's threads, a pool that
 * works off queued jobs, and a group of threads running beside its creator. Latches and atomic
 * counters prove who ran when, without sleeping for a guessed time. The two tests for simultaneous
 * work give up after ten seconds, so a failure there is reported instead of hanging.
 */
#include "engine/base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Split {
    std::size_t items;
    std::size_t helpers;
};
void PrintTo(const Split& s, std::ostream* os) {
    *os << s.items << " items with " << s.helpers << " helpers";
}

class EveryItemOnce : public ::testing::TestWithParam<Split> {};

TEST_P(EveryItemOnce, WhateverTheSplit) {
    // One counter per item, starting at zero, shows an item left out as 0 and one run twice as 2.
    std::vector<std::atomic<int>> calls(GetParam().items);
    engine::WorkerPool helpers(GetParam().helpers);
    engine::runInParallel(
        calls.size(), [&](std::size_t k) { ++calls[k]; }, helpers);
    for (std::size_t k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k], 1) << "item " << k;
}

// Covers no items at all, no helpers, more helpers than items, and a count that three helpers and
// the caller can share in many ways.
INSTANTIATE_TEST_SUITE_P(Splits, EveryItemOnce,
                         ::testing::Values(Split{0, 4}, Split{1, 4}, Split{5, 0}, Split{5, 1}, Split{3, 8},
                                           Split{1000, 3}));

TEST(RunInParallel, ItemsRunAtTheSameTime) {
    // Each item waits for the other: one thread alone would wait out the time.
    std::latch bothStarted(2);
    std::atomic<int> sawTheOther{0};
    engine::WorkerPool helper(1);
    engine::runInParallel(
        2,
        [&](std::size_t) {
            bothStarted.count_down();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!bothStarted.try_wait() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            if (bothStarted.try_wait()) ++sawTheOther;
        },
        helper);
    EXPECT_EQ(sawTheOther, 2);
}

TEST(ThreadGroup, RunsWhileTheCallerGoesOn) {
    std::latch callerWentOn(1), ran(2);
    std::atomic<int> sawTheCaller{0};
    // If the constructor waited for its threads, they would wait in vain for the caller, give up
    // after ten seconds and leave the count at 0. The group is declared after the latches and the
    // counter, so it is destroyed before what its threads use.
    const engine::ThreadGroup group(2, [&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!callerWentOn.try_wait() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        if (callerWentOn.try_wait()) ++sawTheCaller;
        ran.count_down();
    });
    EXPECT_EQ(group.size(), 2u);
    callerWentOn.count_down();
    ran.wait();
    EXPECT_EQ(sawTheCaller, 2) << "the group waited for its threads before it returned";
}

TEST(WorkerPool, KeepsItsThreadsFromOneJobToTheNextAndRunsThemInTheOrderTheyCame) {
    // With a single thread the order is fixed by the queue; with more, jobs could overtake each
    // other.
    engine::WorkerPool pool(1);
    ASSERT_EQ(pool.threads(), 1u);
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::latch ran(3);
    for (int job = 0; job < 3; ++job) {
        pool.run([&, job] {
            {
                const std::lock_guard lock(mutex);
                order.push_back(job);
                threads.push_back(std::this_thread::get_id());
            }
            ran.count_down();
        });
    }
    // Each job counts down after its writes, so once this returns both vectors can be read without
    // the mutex.
    ran.wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
}

TEST(WorkerPool, GoneRunsTheJobsStillWaitingFirst) {
    std::atomic<int> ran{0};
    {
        engine::WorkerPool pool(2);
        ASSERT_EQ(pool.threads(), 2u);
        // The block ends right after the last job is queued, so the pool's destructor has to
        // finish what is still waiting.
        for (int job = 0; job < 50; ++job) pool.run([&] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}

TEST(RunInParallel, EndsWithoutWaitingForAHelperBusyElsewhere) {
    std::latch itemsDone(1);
    engine::WorkerPool helpers(1);
    ASSERT_EQ(helpers.threads(), 1u);
    // This job ends only after runInParallel has returned, so waiting for the helper would lock up
    // for good. The plain int counters are enough because the caller runs every item.
    helpers.run([&] { itemsDone.wait(); });  // the one helper, busy until the items are done
    std::vector<int> calls(3);
    engine::runInParallel(
        calls.size(), [&](std::size_t k) { ++calls[k]; }, helpers);
    itemsDone.count_down();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1})) << "all on the caller's thread";
}

TEST(RunInParallel, TheMachinesWorkersAreAtLeastOne) {
    EXPECT_GE(engine::workersForThisMachine(), 1u);
}

}  // namespace
