#pragma once
// classIniFile: one INI file read and written through the private profile functions. Every call
// goes to the file on disk; nothing is kept open between calls. Texts are UTF-8 here and GBK in
// the file.

#include <string>

namespace dorv {

class classIniFile {
public:
  void WriteIniKey(const std::string& section, const std::string& key, const std::string& value);
  std::string GetIniKey(const std::string& section, const std::string& key);
  void INIFileName(const std::string& path) { path_ = path; }
  const std::string& INIFileName() const { return path_; }
  void DelIniKey(const std::string& section, const std::string& key);
  void DelIniSec(const std::string& section);

private:
  std::string path_;
};

} // namespace dorv
