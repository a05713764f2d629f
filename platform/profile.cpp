#include "platform/profile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace dorv::platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b]))
    ++b;
  while (e > b && IsBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A file line by line, without its line ends (CR, LF or CR LF). Only a chunk of the file and the
// line at hand are held: the hand history grows by a section a hand, and every key read or written
// passes through the whole file.
class LineReader {
public:
  explicit LineReader(QIODevice *file) : file_(file) {}
  bool Next(std::string &line) {
    line.clear();
    for (;;) {
      if (at_ == end_ && !Fill())
        return !line.empty();
      const char c = chunk_[at_++];
      if (skipLf_) {
        skipLf_ = false;
        if (c == '\n')
          continue;
      }
      if (c == '\n' || c == '\r') {
        skipLf_ = c == '\r';
        return true;
      }
      line += c;
    }
  }

private:
  bool Fill() {
    if (!file_)
      return false;
    const qint64 n = file_->read(chunk_, sizeof chunk_);
    at_ = 0;
    end_ = n > 0 ? n : 0;
    return end_ > 0;
  }
  QIODevice *file_;
  char chunk_[16384];
  qint64 at_ = 0, end_ = 0;
  bool skipLf_ = false;
};

// "[name]" gives name; anything else gives nothing.
std::optional<std::string> SectionName(const std::string& line) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[')
    return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos)
    return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// "key=value" gives (key, value), both trimmed.
std::optional<std::pair<std::string, std::string>> KeyValue(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos)
    return std::nullopt;
  std::string key = Trim(line.substr(0, eq));
  if (key.empty() || key.front() == ';')
    return std::nullopt;
  return std::make_pair(key, Trim(line.substr(eq + 1)));
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

uint32_t CopyOut(const std::string& text, char* buffer, uint32_t size) {
  if (!buffer || size == 0)
    return 0;
  uint32_t n = static_cast<uint32_t>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

// A list of NUL-ended names, ended by a second NUL, cut to fit like the original does.
uint32_t CopyList(const std::vector<std::string>& names, char* buffer, uint32_t size) {
  if (!buffer || size == 0)
    return 0;
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::string all;
  for (const auto& n : names) {
    all += n;
    all += '\0';
  }
  if (all.size() + 1 > size) {
    all.resize(size - 2);
    all += '\0';
    std::memcpy(buffer, all.data(), all.size());
    buffer[size - 1] = '\0';
    return size - 2;
  }
  std::memcpy(buffer, all.data(), all.size());
  buffer[all.size()] = '\0';
  return static_cast<uint32_t>(all.empty() ? 0 : all.size());
}

// CR and LF become blanks.
std::string OnOneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

} // namespace

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  uint32_t size, const char* file) {
  std::string def = defaultValue ? defaultValue : "";
  while (!def.empty() && IsBlank(def.back()))
    def.pop_back();
  QFile f(QString::fromUtf8(file ? file : ""));
  if (!file || !f.open(QIODevice::ReadOnly))
    return section && key ? CopyOut(def, buffer, size) : CopyList({}, buffer, size);
  LineReader in(&f);
  std::string line;

  if (!section) {
    std::vector<std::string> names;
    while (in.Next(line))
      if (auto n = SectionName(line))
        names.push_back(*n);
    return CopyList(names, buffer, size);
  }
  // The first section of that name; its body runs to the next section.
  bool found = false;
  while (!found && in.Next(line))
    if (auto n = SectionName(line); n && EqualNoCase(*n, section))
      found = true;
  if (!key) {
    std::vector<std::string> names;
    while (found && in.Next(line) && !SectionName(line))
      if (auto kv = KeyValue(line))
        names.push_back(kv->first);
    return CopyList(names, buffer, size);
  }
  while (found && in.Next(line) && !SectionName(line))
    if (auto kv = KeyValue(line); kv && EqualNoCase(kv->first, key))
      return CopyOut(Unquote(kv->second), buffer, size);
  return CopyOut(def, buffer, size);
}

int WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
  if (!section || !file)
    return 0;
  // Names and values may come from the network: a line break in any of them would start a line of
  // its own in the file.
  const std::string safeSection = OnOneLine(section);
  const std::optional<std::string> safeKey = key ? std::optional(OnOneLine(key)) : std::nullopt;
  const std::optional<std::string> safeValue = value ? std::optional(OnOneLine(value)) : std::nullopt;

  // The file is copied line by line into its replacement, changed on the way; a file that cannot
  // be read counts as empty.
  const QString path = QString::fromUtf8(file);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return 0;
  QFile old(path);
  LineReader in(old.open(QIODevice::ReadOnly) ? &old : nullptr);
  bool ok = true;
  auto write = [&](const std::string &l) {
    ok = ok && out.write(l.data(), qint64(l.size())) == qint64(l.size()) && out.write("\r\n", 2) == 2;
  };
  // Blank lines at the end of the section wait: a new key goes after its last non-blank line.
  std::vector<std::string> blanks;
  auto writeBlanks = [&] {
    for (const auto &b : blanks)
      write(b);
    blanks.clear();
  };
  enum class At { Before, Inside, After } at = At::Before;
  bool keyFound = false;
  auto endSection = [&] {
    if (safeKey && !keyFound && safeValue)
      write(*safeKey + "=" + *safeValue);
    writeBlanks();
  };

  std::string line;
  while (ok && in.Next(line)) {
    const std::optional<std::string> name = SectionName(line);
    if (at == At::Inside && name) {
      endSection();
      at = At::After;
    }
    if (at == At::Before && name && EqualNoCase(*name, safeSection)) {
      at = At::Inside;
      if (safeKey)
        write(line); // a null key deletes the section, header and body
      continue;
    }
    if (at != At::Inside) {
      write(line);
      continue;
    }
    if (!safeKey)
      continue;
    if (!keyFound)
      if (auto kv = KeyValue(line); kv && EqualNoCase(kv->first, *safeKey)) {
        keyFound = true;
        writeBlanks();
        // The key keeps the spelling it has in the file; a null value deletes it.
        if (safeValue)
          write(kv->first + "=" + *safeValue);
        continue;
      }
    if (!keyFound && Trim(line).empty()) {
      blanks.push_back(line);
      continue;
    }
    writeBlanks();
    write(line);
  }
  if (at == At::Inside)
    endSection();
  if (at == At::Before && safeKey && safeValue) {
    write("[" + safeSection + "]");
    write(*safeKey + "=" + *safeValue);
  }
  return ok && out.commit() ? 1 : 0;
}

} // namespace dorv::platform
