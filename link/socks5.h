#pragma once
// The SOCKS5 requests the client sends (version 5 with user-name and password authentication,
// CONNECT to an IPv4 address) and the checks of the proxy's replies. Pure byte functions: the
// handshake driver in proxy.cpp feeds them what the socket delivered.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dorv {

using ByteVector = std::vector<uint8_t>;

// Handshake steps: odd steps send a request, even steps wait for its reply.
enum ProxyStepKind : uint8_t {
  ProxyIdle = 0,
  ProxySendGreeting = 1,
  ProxyWaitMethod = 2,
  ProxySendAuth = 3,
  ProxyWaitAuth = 4,
  ProxySendConnect = 5,
  ProxyWaitConnect = 6,
};

// 05 02 00 02: two methods offered, none and user name/password.
ByteVector Socks5Greeting();
// 01, user length, user bytes, password length, password bytes. Each text goes byte for byte (the
// caller gives them in GBK, as they were measured on the launch line); one longer than 255 bytes
// raises RuntimeError 6 (its length would not fit the length byte).
ByteVector Socks5AuthRequest(const std::string& user, const std::string& password);
// 05 01 00 01, the four numbers of the dotted IPv4 host, the port high byte first. A host that is
// no dotted IPv4 address raises RuntimeError 13.
ByteVector Socks5ConnectRequest(const std::string& host, uint16_t port);
// The request of a sending step (1, 3 or 5); empty for any other step.
ByteVector Socks5Request(int step, const std::string& user, const std::string& password,
                         const std::string& serverHost, uint16_t serverPort);

enum class ProxyVerdict { Incomplete, Accepted, Refused };

struct ProxyReply {
  ProxyVerdict verdict = ProxyVerdict::Incomplete;
  // Bytes the reply takes off the front of the buffer (valid unless Incomplete).
  size_t length = 0;
  // The step that follows an accepted reply: 3 or 5 after the method reply, 5 after the
  // authentication, 0 once the tunnel stands.
  int nextStep = 0;
};

// Looks at the bytes received so far in a waiting step (2, 4 or 6) and tells whether the reply is
// complete and what it says. The method and authentication replies are two bytes; the CONNECT
// reply is 4 bytes, the bound address (4 for IPv4, 16 for IPv6, a length byte and that many for a
// name) and 2 port bytes. A CONNECT refusal is decided on its first two bytes, since a refusing
// proxy may close without sending the rest.
ProxyReply CheckProxyReply(int step, std::span<const uint8_t> received);

// The message box text for a refused reply of this step (also for a handshake that ran out of time
// waiting for that reply).
const char* ProxyRefusalText(int step);
// The message box text for a request of this sending step that cannot be built: credentials too
// long for their length byte, a game server host that is no dotted IPv4 address.
const char* ProxyRequestFailureText(int step);

} // namespace dorv
