/*
 * Checks that a storyboard looked up by name is one shared registry, and that each instantiation
 * builds a new parentless screen the caller owns. Registering an identifier again replaces its
 * factory, and an unknown identifier or a scene of another class ends the process with a message
 * naming it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {
class SampleVC : public ViewController {};
}  // namespace

TEST(ContainersStoryboard, InstantiatesANewScreenPerCall) {
  Storyboard& board = Storyboard::named("ContainersTest");
  EXPECT_EQ(&board, &Storyboard::named("ContainersTest"));
  board.registerClass<SampleVC>("SampleVC");
  // The caller owns what it instantiates.
  const std::unique_ptr<SampleVC> first(board.instantiate<SampleVC>("SampleVC"));
  const std::unique_ptr<SampleVC> second(board.instantiate<SampleVC>("SampleVC"));
  // Comparing the unique_ptrs compares the held pointers, so this requires two distinct screens.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_NE(std::unique_ptr<ViewController>(board.instantiate<ViewController>("SampleVC")), nullptr)
      << "a base class is fine";

  // Registering again replaces the factory, so each library may register more than once.
  board.registerScene("SampleVC", [] { return new NavigationController; });
  EXPECT_NE(std::unique_ptr<NavigationController>(board.instantiate<NavigationController>("SampleVC")),
            nullptr);
}

TEST(ContainersStoryboardDeathTest, UnknownIdentifierOrWrongClassEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The named board is shared across tests, and the test above left a NavigationController factory
  // under this identifier, so it is set back to SampleVC for the class check below to fail.
  Storyboard::named("ContainersTest").registerClass<SampleVC>("SampleVC");
  EXPECT_DEATH(Storyboard::main().instantiate<ViewController>("NoSuchVC"),
               "Storyboard \"Main\" has no scene with identifier \"NoSuchVC\"");
  EXPECT_DEATH(Storyboard::named("ContainersTest").instantiate<NavigationController>("SampleVC"),
               "scene \"SampleVC\" is a .*, not a platform::NavigationController");
}
