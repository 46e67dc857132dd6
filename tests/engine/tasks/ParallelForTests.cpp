#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/tasks/ParallelFor.h"

namespace Engine {
namespace {

// Every iteration runs exactly once, whatever the number of workers, and what the iterations
// wrote is seen by the caller once the run returns; runs follow each other, with and without a
// wake in between, on the same workers.
TEST(ParallelForTest, EveryIterationRunsOnceAndIsSeenAfterTheRun) {
    struct Case {
        int workers;
        int count;
    };
    for (const Case c : {Case{0, 5}, Case{3, 0}, Case{3, 1}, Case{3, 1000}, Case{7, 37}, Case{7, 20000}}) {
        ParallelFor parallel(c.workers);
        for (int round = 0; round < 4; ++round) {
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(c.count));
            std::vector<int> written(static_cast<std::size_t>(c.count), -1);
            auto body = [&](int index) {
                calls[static_cast<std::size_t>(index)].fetch_add(1, std::memory_order_relaxed);
                written[static_cast<std::size_t>(index)] = index * 3 + round;
            };
            if (round == 2) {
                parallel.Wake();
            }
            parallel.Run(c.count, body);
            for (int index = 0; index < c.count; ++index) {
                ASSERT_EQ(calls[static_cast<std::size_t>(index)].load(), 1)
                    << c.workers << " workers, " << c.count << " iterations, index " << index;
                ASSERT_EQ(written[static_cast<std::size_t>(index)], index * 3 + round);
            }
        }
    }
}

}  // namespace
}  // namespace Engine
