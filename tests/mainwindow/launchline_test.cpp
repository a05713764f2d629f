/*
 * Checks how a launch line, a row of fields separated by "$", is split into LaunchFields and
 * converted. The fields have a fixed order, and a line may stop early, leaving the later ones zero
 * or empty. The ending chooses the mode: a final "$" means a player, text after the last "$" a
 * watcher. Bad numbers raise a RuntimeError.
 */
#include "mainwindow/launchline.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;

TEST(LaunchLine, Fields) {
  // The outer blanks must not count: otherwise the last "$" would no longer end the line, and it
  // would read as a watcher's.
  LaunchFields f = ParseLaunchLine("  a$b$1.2.3.4$9000$Town$0$$0$$$0$L$C$1$7$  ");
  EXPECT_FALSE(f.WatchMode);
  EXPECT_EQ(f.UserName, "a");
  EXPECT_EQ(f.LoginTicket, "b");
  EXPECT_EQ(f.ServerHost, "1.2.3.4");
  EXPECT_EQ(f.ServerPort, 9000);
  EXPECT_EQ(f.LocationText, "Town");
  EXPECT_EQ(f.ConnectMode, 0);
  EXPECT_EQ(f.ProxyHost, "");
  EXPECT_EQ(f.ProxyPort, 0);
  EXPECT_FALSE(f.CustomLobby);
  EXPECT_EQ(f.LobbyTitle, "L");
  EXPECT_EQ(f.WindowCaption, "C");
  EXPECT_EQ(f.PropsEnabled, 1);
  EXPECT_EQ(f.PropParam, 7);

  struct Case {
    const char* line;
    bool watch, custom;
    std::string host, user, proxyUser, proxyPassword;
    uint16_t port, proxyPort;
    int mode;
    // An id such as 123456789012 does not fit in 32 bits.
    uint64_t watched;
  } cases[] = {
      {"a$b$1.2.3.4$9000$Town$0$$0$$$1$L$C$1$7$", false, true, "1.2.3.4", "a", "", "", 9000, 0, 0, 0},
      // Five fields, then the watched player's id and no final "$".
      {"a$b$h$40000$Town$123456789012", true, false, "h", "a", "", "", 40000, 0, 0, 123456789012ULL},
      // Two fields and a host with no "$" after it: the host does not count.
      {"a$b$1.2.3.4", true, false, "", "a", "", "", 0, 0, 0, 0},
      {"u$t$10.0.0.1$65535$X$5$127.0.0.1$1080$us er$p$0$$$0$0$", false, false, "10.0.0.1", "u", "us er",
       "p", 65535, 1080, 5, 0},
      {"u$t$h$1$X$3$", false, false, "h", "u", "", "", 1, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LaunchFields g = ParseLaunchLine(c.line);
    EXPECT_EQ(g.WatchMode, c.watch);
    EXPECT_EQ(g.CustomLobby, c.custom);
    EXPECT_EQ(g.ServerHost, c.host);
    EXPECT_EQ(g.UserName, c.user);
    EXPECT_EQ(g.ProxyUser, c.proxyUser);
    EXPECT_EQ(g.ProxyPassword, c.proxyPassword);
    EXPECT_EQ(g.ServerPort, c.port);
    EXPECT_EQ(g.ProxyPort, c.proxyPort);
    EXPECT_EQ(g.ConnectMode, c.mode);
    EXPECT_EQ(g.WatchedUserId, c.watched);
  }
}

// A port goes up to 65535, so 65536 and -1 overflow. The mode has a narrower range: 40000
// overflows there although it is a valid port. Letters or an empty port are a type mismatch.
TEST(LaunchLine, BadNumbersRaiseTheConversionError) {
  struct Case {
    const char* line;
    int error;
  } cases[] = {
      {"a$b$h$port$T$0$", dorv::platform::ErrTypeMismatch},
      {"a$b$h$$T$0$", dorv::platform::ErrTypeMismatch},
      {"a$b$h$65536$T$0$", dorv::platform::ErrOverflow},
      {"a$b$h$-1$T$0$", dorv::platform::ErrOverflow},
      {"a$b$h$1$T$40000$", dorv::platform::ErrOverflow},
      {"a$b$h$1$T$0$p$99999999999999999999$", dorv::platform::ErrOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      ParseLaunchLine(c.line);
      ADD_FAILURE();
    } catch (const dorv::platform::RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.error);
    }
  }
  std::string longUser = "a$b$h$1$T$5$p$1$" + std::string(256, 'u') + "$pw$";
  EXPECT_THROW(ParseLaunchLine(longUser), dorv::platform::RuntimeError);
  std::string maxUser = "a$b$h$1$T$5$p$1$" + std::string(255, 'u') + "$pw$";
  EXPECT_EQ(ParseLaunchLine(maxUser).ProxyUser.size(), 255u);
}

// The fields after the split move one place on, so "ticket" lands in the host and 9, meant as the
// host, becomes the port. That passes only because 9 is a number; "h" in its place raises.
TEST(LaunchLine, DollarInsideAFieldEndsIt) {
  // The lobby has no escape for "$": a name holding one splits into two fields.
  LaunchFields f = ParseLaunchLine("n$ame$ticket$9$T$");
  EXPECT_EQ(f.UserName, "n");
  EXPECT_EQ(f.LoginTicket, "ame");
  EXPECT_EQ(f.ServerHost, "ticket");
  EXPECT_EQ(f.ServerPort, 9);
  EXPECT_THROW(ParseLaunchLine("n$ame$ticket$h$1$T$"), dorv::platform::RuntimeError); // "h" as the port
}

TEST(LaunchLine, EmptyLine) {
  EXPECT_EQ(TrimLaunchLine("   "), "");
  LaunchFields f = ParseLaunchLine("");
  EXPECT_EQ(f.UserName, "");
  // There is no final "$" here either, yet an empty line does not count as watching.
  EXPECT_FALSE(f.WatchMode);
}

} // namespace
