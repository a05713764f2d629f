/*
 * Checks the bytes sent to a SOCKS5 proxy and the verdicts on its answers, using plain byte
 * vectors and no socket. A step number ties the two halves together: a sending step selects a
 * request, and a waiting step decides how an answer is read. An accepted answer names the next
 * step, so the method reply leads either through authentication or straight to the connect
 * request. It also tells how many bytes it used, which lets the caller keep what follows.
 */
#include "link/socks5.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

using platform::RuntimeError;

// Version 5, a count of two, then methods 0 and 2. The count must change together with the list.
TEST(Socks5Requests, GreetingOffersNoAuthAndUserPassword) {
  EXPECT_EQ(Socks5Greeting(), (ByteVector{5, 2, 0, 2}));
}

// Each length is a single byte, so 255 is the longest text: 1 + 1 + 255 + 1 = 258 bytes with an
// empty password. At 256 the length would wrap to 0, hence the error. The leading 1 is the version
// of the authentication step, not of SOCKS.
TEST(Socks5Requests, AuthRequestCarriesLengthsAndBytes) {
  EXPECT_EQ(Socks5AuthRequest("ab", "xyz"), (ByteVector{1, 2, 'a', 'b', 3, 'x', 'y', 'z'}));
  EXPECT_EQ(Socks5AuthRequest("", ""), (ByteVector{1, 0, 0}));
  EXPECT_EQ(Socks5AuthRequest(std::string(255, 'u'), "").size(), 258u);
  EXPECT_THROW(Socks5AuthRequest(std::string(256, 'u'), ""), RuntimeError);
  EXPECT_THROW(Socks5AuthRequest("", std::string(256, 'p')), RuntimeError);
}

// The port goes high byte first: 258 is 1 x 256 + 2, sent as 1, 2, and 9000 is 0x2328. The request
// uses address type 1 with four raw bytes, so a host name is refused instead of being looked up.
TEST(Socks5Requests, ConnectRequestIsIPv4WithBigEndianPort) {
  EXPECT_EQ(Socks5ConnectRequest("1.2.3.4", 258), (ByteVector{5, 1, 0, 1, 1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(Socks5ConnectRequest("127.0.0.1", 9000), (ByteVector{5, 1, 0, 1, 127, 0, 0, 1, 0x23, 0x28}));
  EXPECT_EQ(Socks5ConnectRequest("255.255.255.255", 65535),
            (ByteVector{5, 1, 0, 1, 255, 255, 255, 255, 255, 255}));
  for (const char* bad :
       {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1.2.3.4 ", "1..2.3", "localhost", "0001.2.3.4"})
    EXPECT_THROW(Socks5ConnectRequest(bad, 1), RuntimeError) << bad;
}

TEST(Socks5Requests, RequestByStep) {
  EXPECT_EQ(Socks5Request(ProxySendGreeting, "u", "p", "1.2.3.4", 1), Socks5Greeting());
  EXPECT_EQ(Socks5Request(ProxySendAuth, "u", "p", "1.2.3.4", 1), Socks5AuthRequest("u", "p"));
  EXPECT_EQ(Socks5Request(ProxySendConnect, "u", "p", "1.2.3.4", 1), Socks5ConnectRequest("1.2.3.4", 1));
  // A waiting step has nothing to send and yields an empty request, not an error.
  EXPECT_TRUE(Socks5Request(ProxyWaitMethod, "u", "p", "1.2.3.4", 1).empty());
}

// The length is the number of bytes the reply itself uses, which may be fewer than have arrived.
struct ReplyCase {
  const char* name;
  int step;
  ByteVector bytes;
  ProxyVerdict verdict;
  size_t length;
  int nextStep;
};

// A connect reply is 4 bytes, the address and a 2-byte port: 4 + 4 + 2 = 10 for IPv4, 4 + 16 + 2 =
// 22 for IPv6, and 4 + 1 + 3 + 2 = 10 for a three-letter name with its length byte. With 12 bytes
// present, the last two are already game data and must survive. A refusal needs no full reply: two
// bytes are enough to see the error code.
TEST(Socks5Replies, CheckedByTheirExactLength) {
  const ReplyCase cases[] = {
      {"method none", ProxyWaitMethod, {5, 0}, ProxyVerdict::Accepted, 2, ProxySendConnect},
      {"method user/password", ProxyWaitMethod, {5, 2}, ProxyVerdict::Accepted, 2, ProxySendAuth},
      {"method refused", ProxyWaitMethod, {5, 0xFF}, ProxyVerdict::Refused, 2, 0},
      {"method wrong version", ProxyWaitMethod, {4, 0}, ProxyVerdict::Refused, 2, 0},
      {"method half", ProxyWaitMethod, {5}, ProxyVerdict::Incomplete, 0, 0},
      {"method with trailing bytes",
       ProxyWaitMethod,
       {5, 0, 9, 9},
       ProxyVerdict::Accepted,
       2,
       ProxySendConnect},
      {"auth ok", ProxyWaitAuth, {1, 0}, ProxyVerdict::Accepted, 2, ProxySendConnect},
      {"auth failed", ProxyWaitAuth, {1, 1}, ProxyVerdict::Refused, 2, 0},
      {"auth half", ProxyWaitAuth, {1}, ProxyVerdict::Incomplete, 0, 0},
      {"connect ipv4", ProxyWaitConnect, {5, 0, 0, 1, 1, 2, 3, 4, 0, 80}, ProxyVerdict::Accepted, 10, 0},
      {"connect ipv4 and game bytes",
       ProxyWaitConnect,
       {5, 0, 0, 1, 1, 2, 3, 4, 0, 80, 7, 7},
       ProxyVerdict::Accepted,
       10,
       0},
      {"connect ipv4 short", ProxyWaitConnect, {5, 0, 0, 1, 1, 2, 3, 4, 0}, ProxyVerdict::Incomplete, 0, 0},
      {"connect ipv6", ProxyWaitConnect,
       ByteVector{5, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 80}, ProxyVerdict::Accepted,
       22, 0},
      {"connect name",
       ProxyWaitConnect,
       {5, 0, 0, 3, 3, 'a', 'b', 'c', 0, 80},
       ProxyVerdict::Accepted,
       10,
       0},
      {"connect name short",
       ProxyWaitConnect,
       {5, 0, 0, 3, 3, 'a', 'b', 'c', 0},
       ProxyVerdict::Incomplete,
       0,
       0},
      {"connect refused on two bytes", ProxyWaitConnect, {5, 5}, ProxyVerdict::Refused, 2, 0},
      {"connect refused", ProxyWaitConnect, {5, 1, 0, 1, 0, 0, 0, 0, 0, 0}, ProxyVerdict::Refused, 4, 0},
      {"connect unknown address type", ProxyWaitConnect, {5, 0, 0, 9, 0}, ProxyVerdict::Refused, 4, 0},
      {"connect one byte", ProxyWaitConnect, {5}, ProxyVerdict::Incomplete, 0, 0},
      {"not a waiting step", ProxySendConnect, {5, 0}, ProxyVerdict::Incomplete, 0, 0},
      {"idle", ProxyIdle, {5, 0}, ProxyVerdict::Incomplete, 0, 0},
  };
  for (const auto& c : cases) {
    const ProxyReply r = CheckProxyReply(c.step, c.bytes);
    EXPECT_EQ(r.verdict, c.verdict) << c.name;
    // An incomplete reply has used nothing and leads nowhere yet, so the zeros in those rows are
    // only placeholders and are not compared.
    if (c.verdict != ProxyVerdict::Incomplete) {
      EXPECT_EQ(r.length, c.length) << c.name;
      EXPECT_EQ(r.nextStep, c.nextStep) << c.name;
    }
  }
}

// The text depends only on the step that was refused; the proxy's own error code does not reach
// the user through it.
TEST(Socks5Replies, RefusalTexts) {
  EXPECT_STREQ(ProxyRefusalText(ProxyWaitMethod), "请求代理失败！");
  EXPECT_STREQ(ProxyRefusalText(ProxyWaitAuth), "代理服务器用户验证失败！");
  EXPECT_STREQ(ProxyRefusalText(ProxyWaitConnect), "通过代理连接主站失败！");
}

} // namespace
} // namespace dorv
