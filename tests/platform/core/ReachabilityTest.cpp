/*
 * Tests that Reachability::isConnectedToNetwork is true only when the Reachable flag is set and
 * ConnectionRequired is not. Other bits are ignored, and unreadable flags count as not connected.
 * setFlagsSource replaces the flags with a function that returns an optional value per case.
 */
#include <gtest/gtest.h>

#include "platform/core/Reachability.h"

using platform::Reachability;

TEST(Reachability, ConnectedExactlyWhenReachableWithoutConnectionRequired) {
  struct Case {
    const char* name;
    std::optional<unsigned> flags;
    bool connected;
  };
  const Case cases[] = {
      {"reachable", Reachability::Reachable, true},
      {"reachable, other flags ignored", Reachability::Reachable | (1u << 5) | 1u, true},
      {"reachable but connection required", Reachability::Reachable | Reachability::ConnectionRequired,
       false},
      {"connection required only", Reachability::ConnectionRequired, false},
      {"no flags", 0u, false},
      {"flags unreadable", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Returns nullopt to stand for flags that cannot be read.
    Reachability::setFlagsSource([&c] { return c.flags; });
    EXPECT_EQ(Reachability::isConnectedToNetwork(), c.connected);
  }
  // Cleared so later calls do not use a function that refers to a loop case.
  Reachability::setFlagsSource({});
}
