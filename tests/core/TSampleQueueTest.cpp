#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/TSampleQueue.h"

TEST(TSampleQueue, KeepsOrderAndCountsWhatFindsNoRoom) {
  TSampleQueue<int> queue(4, 3, 1);  // room for 12
  for (int i = 0; i < 15; ++i) queue.Push(i);
  std::vector<int> seen;
  EXPECT_EQ(queue.Drain([&](int v) { seen.push_back(v); }), 12u);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(queue.TakeDropped(), 3u);
  EXPECT_EQ(queue.TakeDropped(), 0u);
  // The chunks came back: the full capacity is available again.
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(queue.Push(100 + i));
  EXPECT_FALSE(queue.Push(0));
  seen.clear();
  queue.Drain([&](int v) { seen.push_back(v); });
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(seen.front(), 100);
  EXPECT_EQ(seen.back(), 111);
}

// A producer and a consumer race over the hand-over; every record arrives
// exactly once and in order, or is counted as dropped. Run under
// ThreadSanitizer this also proves the hand-over free of data races.
TEST(TSampleQueue, ConcurrentHandOverLosesNothing) {
  constexpr std::int64_t kCount = 300000;
  TSampleQueue<std::int64_t> queue(64, 1024);
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (std::int64_t i = 1; i <= kCount; ++i) {
      while (!queue.Push(i)) std::this_thread::yield();
    }
    done = true;
  });
  std::int64_t expected = 1;
  bool inOrder = true;
  auto take = [&] {
    queue.Drain([&](std::int64_t v) {
      inOrder = inOrder && v == expected;
      expected = v + 1;
    });
  };
  while (!done) {
    take();
    std::this_thread::yield();
  }
  producer.join();
  take();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(expected, kCount + 1);
}
