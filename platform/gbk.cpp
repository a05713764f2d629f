#include "platform/gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace dorv::platform {

namespace {

// One converter per direction; iconv descriptors are reset before every use.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv cannot convert between GBK and UTF-8");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on an invalid sequence calls `onInvalid(out)` and skips `skip(in)` bytes.
  template <typename Invalid, typename Skip>
  std::string Run(std::string_view in, Invalid onInvalid, Skip skip) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r != static_cast<size_t>(-1))
        continue;
      if (errno == E2BIG)
        continue;
      if (errno == EINVAL) // incomplete sequence at the end
        break;
      onInvalid(out);
      size_t n = skip(std::string_view(src, srcLeft));
      src += n;
      srcLeft -= n;
    }
    return out;
  }

private:
  iconv_t cd_;
};

Converter& ToGbkConverter() {
  static Converter c("GBK", "UTF-8");
  return c;
}

Converter& FromGbkConverter() {
  static Converter c("UTF-8", "GBK");
  return c;
}

size_t Utf8SequenceLength(std::string_view s) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  return n > s.size() ? s.size() : n;
}

} // namespace

std::string ToGbk(std::string_view utf8) {
  return ToGbkConverter().Run(
      utf8, [](std::string& out) { out += '?'; }, Utf8SequenceLength);
}

std::string FromGbk(std::string_view gbk) {
  return FromGbkConverter().Run(
      gbk, [](std::string& out) { out += "\xEF\xBF\xBD"; },
      [](std::string_view s) { return IsGbkLeadByte(static_cast<unsigned char>(s[0])) && s.size() > 1 ? 2 : 1; });
}

std::string_view GbkPrefix(std::string_view gbk, size_t maxBytes) {
  size_t i = 0;
  while (i < gbk.size()) {
    size_t n = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) ? 2 : 1;
    if (i + n > maxBytes || i + n > gbk.size())
      break;
    i += n;
  }
  return gbk.substr(0, i);
}

size_t GbkLength(std::string_view utf8) { return ToGbk(utf8).size(); }

} // namespace dorv::platform
