/*
 * Checks that installing a graphics service deletes the one before it, and that a payload keeps
 * the answers of receivers running on several threads.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "platform/graphics/drawutil/messaging.hpp"
#include "platform/graphics/drawutil/service.hpp"

namespace {

// Counts deletions in an int of the test, which must outlive the service because the destructor
// writes to it.
struct CountedService : GLServices::GLService<CountedService> {
  static constexpr char const* kName = "Counted";
  explicit CountedService(int& deletions) : deletions(deletions) {}
  ~CountedService() override { ++deletions; }
  int& deletions;
};

TEST(Services, AreDeletedWhenReplacedEvenByNull) {
  int deletions = 0;
  CountedService::install(new CountedService(deletions));
  auto* const second = new CountedService(deletions);
  CountedService::install(second);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(CountedService::get(), second);

  CountedService::install(nullptr);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(CountedService::get(), nullptr);
  // Installing null leaves the name in the map with no service; erasing it returns 1 and tidies up
  // the shared map.
  EXPECT_EQ(GLServices::GLServiceBase::g_serviceMap.erase(CountedService::kName), 1u);
}

TEST(Requests, LoseNoAnswerFromConcurrentReceivers) {
  constexpr int kAnswersEach = 20'000;
  GLIM::PayloadWithReturnValue<int> payload;
  {
    // The jthreads join at the end of this block, so the results are read once the deliveries are
    // over.
    std::vector<std::jthread> threads;
    for (int answer : {1, 2, 3, 4})
      threads.emplace_back([&payload, answer] {
        GLIM::Receiver<int> receiver([answer] { return answer; });
        for (int i = 0; i < kAnswersEach; ++i) payload.deliverTo(receiver);
      });
  }
  std::list<int> const answers = payload.results();
  EXPECT_EQ(std::accumulate(answers.begin(), answers.end(), 0), (1 + 2 + 3 + 4) * kAnswersEach);
}

}  // namespace
