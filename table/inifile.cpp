/*
 * Wraps the private profile functions, converting section, key and value to GBK on the way out and
 * read values back to UTF-8. The path is passed on as stored, so INIFileName must set it before
 * the other calls.
 */
#include "table/inifile.h"

#include "platform/gbk.h"
#include "platform/profile.h"

#include <algorithm>

namespace dorv {

using platform::FromGbk;
using platform::ToGbk;

void classIniFile::WriteIniKey(const std::string& section, const std::string& key, const std::string& value) {
  platform::WritePrivateProfileStringA(ToGbk(section).c_str(), ToGbk(key).c_str(), ToGbk(value).c_str(),
                                       path_.c_str());
}

std::string classIniFile::GetIniKey(const std::string& section, const std::string& key) {
  std::string buffer(1024, ' ');
  platform::GetPrivateProfileStringA(ToGbk(section).c_str(), ToGbk(key).c_str(), "", buffer.data(),
                                     static_cast<uint32_t>(buffer.size()), path_.c_str());
  // The function writes the value and a NUL into the blank buffer: trim the blanks around the
  // whole buffer, then drop the NULs.
  size_t b = buffer.find_first_not_of(' ');
  // The NUL is not a blank, so it stops the trim: a value "7" comes out as "7" plus NUL, and
  // blanks at the value's own end survive. A missing key leaves just the NUL, hence an empty
  // string.
  size_t e = buffer.find_last_not_of(' ');
  std::string value = b == std::string::npos ? std::string() : buffer.substr(b, e - b + 1);
  value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
  return FromGbk(value);
}

void classIniFile::DelIniKey(const std::string& section, const std::string& key) {
  platform::WritePrivateProfileStringA(ToGbk(section).c_str(), ToGbk(key).c_str(), nullptr, path_.c_str());
}

void classIniFile::DelIniSec(const std::string& section) {
  // A null key removes the whole section, whatever the value argument holds.
  platform::WritePrivateProfileStringA(ToGbk(section).c_str(), nullptr, "", path_.c_str());
}

} // namespace dorv
