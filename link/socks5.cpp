/*
 * Builds the handshake's requests and judges the proxy's replies without touching the socket or
 * keeping state between calls. The caller passes the current step in: Socks5Request gives the
 * bytes for a sending step, and CheckProxyReply reads the buffered answer for the waiting step
 * after it, returning a verdict, the bytes to consume and the next step. An incomplete reply is
 * simply checked again from its first byte when more has arrived.
 */
#include "link/socks5.h"

#include "platform/errors.h"

#include <charconv>

namespace dorv {

using platform::RuntimeError;

ByteVector Socks5Greeting() { return {0x05, 0x02, 0x00, 0x02}; }

ByteVector Socks5AuthRequest(const std::string& user, const std::string& password) {
  if (user.size() > 255 || password.size() > 255)
    throw RuntimeError(platform::ErrOverflow);
  ByteVector out;
  out.reserve(3 + user.size() + password.size());
  out.push_back(0x01);
  out.push_back(static_cast<uint8_t>(user.size()));
  out.insert(out.end(), user.begin(), user.end());
  out.push_back(static_cast<uint8_t>(password.size()));
  out.insert(out.end(), password.begin(), password.end());
  return out;
}

namespace {

bool ParseDottedIPv4(const std::string& host, uint8_t (&octets)[4]) {
  const char* p = host.data();
  const char* end = host.data() + host.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != '.')
        return false;
      ++p;
    }
    if (p == end || *p < '0' || *p > '9')
      return false;
    unsigned value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    // At most three digits count as a number, so 0001 fails, while 010 is read as decimal 10.
    if (ec != std::errc() || value > 255 || next - p > 3)
      return false;
    octets[i] = static_cast<uint8_t>(value);
    p = next;
  }
  // Anything left after the fourth number, a fifth part or a trailing space, makes the host
  // invalid.
  return p == end;
}

} // namespace

ByteVector Socks5ConnectRequest(const std::string& host, uint16_t port) {
  uint8_t octets[4];
  if (!ParseDottedIPv4(host, octets))
    throw RuntimeError(platform::ErrTypeMismatch);
  // Port 8000, which is 0x1F40, ends the request as 1F 40.
  return {0x05,
          0x01,
          0x00,
          0x01,
          octets[0],
          octets[1],
          octets[2],
          octets[3],
          static_cast<uint8_t>(port >> 8),
          static_cast<uint8_t>(port & 0xFF)};
}

ByteVector Socks5Request(int step, const std::string& user, const std::string& password,
                         const std::string& serverHost, uint16_t serverPort) {
  switch (step) {
  case ProxySendGreeting: return Socks5Greeting();
  case ProxySendAuth: return Socks5AuthRequest(user, password);
  case ProxySendConnect: return Socks5ConnectRequest(serverHost, serverPort);
  default: return {};
  }
}

ProxyReply CheckProxyReply(int step, std::span<const uint8_t> r) {
  ProxyReply reply;
  switch (step) {
  case ProxyWaitMethod:
    if (r.size() < 2)
      return reply;
    reply.length = 2;
    if (r[0] == 5 && (r[1] == 0 || r[1] == 2)) {
      reply.verdict = ProxyVerdict::Accepted;
      // Method 0 needs no credentials, so the handshake jumps from step 2 straight to 5.
      reply.nextStep = r[1] == 2 ? ProxySendAuth : ProxySendConnect;
    } else {
      reply.verdict = ProxyVerdict::Refused;
    }
    return reply;
  case ProxyWaitAuth:
    if (r.size() < 2)
      return reply;
    reply.length = 2;
    // The first byte is the version of the user-name exchange, 1, not the 5 of SOCKS itself.
    if (r[0] == 1 && r[1] == 0) {
      reply.verdict = ProxyVerdict::Accepted;
      reply.nextStep = ProxySendConnect;
    } else {
      reply.verdict = ProxyVerdict::Refused;
    }
    return reply;
  case ProxyWaitConnect: {
    if (r.size() < 2)
      return reply;
    if (r[0] != 5 || r[1] != 0) {
      reply.verdict = ProxyVerdict::Refused;
      // Never more than has arrived: a refusal seen with two bytes buffered takes two.
      reply.length = r.size() < 4 ? r.size() : 4;
      return reply;
    }
    // The fifth byte is needed because it holds the length when the address is a name; no complete
    // reply is shorter.
    if (r.size() < 5)
      return reply;
    size_t address;
    switch (r[3]) {
    case 1: address = 4; break;
    case 4: address = 16; break;
    case 3: address = 1 + static_cast<size_t>(r[4]); break;
    default:
      // An address type we cannot measure: the rest of the stream could not be trusted.
      reply.verdict = ProxyVerdict::Refused;
      reply.length = 4;
      return reply;
    }
    // IPv4 gives 10 bytes and IPv6 22; a 9-byte name gives 4 + 10 + 2 = 16.
    const size_t total = 4 + address + 2;
    if (r.size() < total)
      return reply;
    reply.verdict = ProxyVerdict::Accepted;
    reply.length = total;
    reply.nextStep = ProxyIdle;
    return reply;
  }
  // Idle and sending steps expect no reply: the verdict stays Incomplete and the length 0.
  default: return reply;
  }
}

const char* ProxyRefusalText(int step) {
  switch (step) {
  case ProxyWaitMethod: return "请求代理失败！";
  case ProxyWaitAuth: return "代理服务器用户验证失败！";
  case ProxyWaitConnect: return "通过代理连接主站失败！";
  default: return "";
  }
}

// The greeting has fixed bytes and cannot fail to build, so only steps 3 and 5 have texts of their
// own.
const char* ProxyRequestFailureText(int step) {
  switch (step) {
  case ProxySendAuth: return "代理服务器用户名或密码过长，无法验证！";
  case ProxySendConnect: return "通过代理连接主站失败：主站地址不是IPv4地址！";
  default: return "请求代理失败！";
  }
}

} // namespace dorv
