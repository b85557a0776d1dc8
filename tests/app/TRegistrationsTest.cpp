#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TRegistrations.h"

namespace {

// Stand-ins for module-wide hooks: a plain pointer and a std::function.
int* sCounter = nullptr;
void SetCounter(int* counter) { sCounter = counter; }
std::function<int()> sQuery;
void SetQuery(std::function<int()> query) { sQuery = std::move(query); }

}  // namespace

// Each registration is made at once and undone when the object dies, the
// last first, so an undo still finds everything registered before it.
TEST(TRegistrationsTest, UndoesInReverseOrderWhenItDies) {
  std::vector<std::string> log;
  int counter = 0;
  {
    TRegistrations hooks;
    hooks.Make([&] { log.push_back("make 1"); }, [&] { log.push_back("undo 1"); });
    hooks.Set(&SetCounter, &counter);
    hooks.Set(&SetQuery, [&counter] { return counter; });
    hooks.Make([&] { log.push_back("make 2"); },
               [&] { log.push_back(std::string("undo 2") + (sCounter != nullptr && sQuery ? " with hooks" : "")); });
    EXPECT_EQ(sCounter, &counter);
    counter = 7;
    ASSERT_TRUE(sQuery);
    EXPECT_EQ(sQuery(), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"make 1", "make 2"}));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"make 1", "make 2", "undo 2 with hooks", "undo 1"}));
  EXPECT_EQ(sCounter, nullptr);
  EXPECT_FALSE(sQuery);
}
