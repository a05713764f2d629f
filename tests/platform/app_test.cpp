// The launch line: from the private channel (DORV_LAUNCH_LINE) when the lobby uses it, else from
// the command line; taken out of the environment so no child process inherits the ticket.

#include "platform/app.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace dorv::platform;

class LaunchLine : public ::testing::Test {
protected:
  void SetUp() override { ResetLaunchLine(); }
  void TearDown() override {
    unsetenv(kLaunchLineVariable);
    ResetLaunchLine();
  }
  static std::string Arguments() {
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return args.join(' ').toStdString();
  }
};

TEST_F(LaunchLine, ThePrivateChannelComesFirstAndLeavesNoTrace) {
  const struct {
    const char* name;
    const char* variable; // nullptr: not set
    bool fromVariable;
  } cases[] = {
      {"set", "张三$ticket$1.2.3.4$9000$T$0$", true},
      {"empty", "", false},
      {"not set", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLaunchLine();
    if (c.variable)
      setenv(kLaunchLineVariable, c.variable, 1);
    else
      unsetenv(kLaunchLineVariable);
    const std::string line = CommandLine();
    EXPECT_EQ(line, c.fromVariable ? std::string(c.variable) : Arguments());
    EXPECT_EQ(std::getenv(kLaunchLineVariable), nullptr); // child processes never see it
    EXPECT_EQ(CommandLine(), line);                         // still there for a later reader
  }
}

} // namespace
