#include "mainwindow/launchline.h"

#include "platform/errors.h"
#include "platform/gbk.h"

#include <cctype>
#include <limits>

namespace dorv {

using platform::RuntimeError;

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// A whole field as a number in [low, high]: an optional sign and decimal digits, blanks around.
long long ToInteger(const std::string& field, long long low, long long high) {
  std::string t = Trim(field);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-'))
    negative = t[i++] == '-';
  if (i == t.size())
    throw RuntimeError(platform::ErrTypeMismatch);
  long long value = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i])))
      throw RuntimeError(platform::ErrTypeMismatch);
    value = value * 10 + (t[i] - '0');
    if (value > 1000000) // far outside every field's range; stop before the sum could overflow
      throw RuntimeError(platform::ErrOverflow);
  }
  if (negative)
    value = -value;
  if (value < low || value > high)
    throw RuntimeError(platform::ErrOverflow);
  return value;
}

int16_t ToInt16(const std::string& field) { return static_cast<int16_t>(ToInteger(field, -32768, 32767)); }
uint16_t ToPort(const std::string& field) { return static_cast<uint16_t>(ToInteger(field, 0, 65535)); }

// The leading number of a text, 0 when it starts with none (the flag field and the watched id are
// read this way).
uint64_t LeadingNumber(const std::string& text) {
  std::string t = Trim(text);
  uint64_t value = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      break;
    if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10)
      throw RuntimeError(platform::ErrOverflow);
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

// The proxy's user and password go on the wire with a one-byte length.
std::string ProxyCredential(const std::string& field) {
  if (platform::GbkLength(field) > 255)
    throw RuntimeError(platform::ErrOverflow);
  return field;
}

} // namespace

std::string TrimLaunchLine(const std::string& line) { return Trim(line); }

LaunchFields ParseLaunchLine(const std::string& rawLine) {
  LaunchFields f;
  std::string line = Trim(rawLine);
  if (line.empty())
    return f;
  f.WatchMode = line.back() != '$';
  for (int field = 1; field <= 15; ++field) {
    size_t dollar = line.find('$');
    if (dollar == std::string::npos)
      break;
    std::string text = line.substr(0, dollar);
    std::string rest = line.substr(dollar + 1);
    switch (field) {
    case 1: f.UserName = text; break;
    case 2: f.LoginTicket = text; break;
    case 3: f.ServerHost = text; break;
    case 4: f.ServerPort = ToPort(text); break;
    case 5:
      f.LocationText = text;
      f.HasLocation = true;
      if (f.WatchMode)
        f.WatchedUserId = LeadingNumber(rest);
      break;
    case 6: f.ConnectMode = ToInt16(text); break;
    case 7: f.ProxyHost = text; break;
    case 8: f.ProxyPort = ToPort(text); break;
    case 9: f.ProxyUser = ProxyCredential(text); break;
    case 10: f.ProxyPassword = ProxyCredential(text); break;
    case 11: f.CustomLobby = LeadingNumber(text) == 1; break;
    case 12: f.LobbyTitle = text; break;
    case 13: f.WindowCaption = text; break;
    case 14: f.PropsEnabled = ToInt16(text); break;
    case 15: f.PropParam = ToInt16(text); break;
    }
    line = rest;
  }
  return f;
}

} // namespace dorv
