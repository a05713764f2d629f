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

// The file as lines, without their line ends.
std::optional<std::vector<std::string>> ReadLines(const char* path) {
  QFile f(QString::fromUtf8(path));
  if (!f.open(QIODevice::ReadOnly))
    return std::nullopt;
  QByteArray all = f.readAll();
  std::vector<std::string> lines;
  std::string current;
  for (int i = 0; i < all.size(); ++i) {
    char c = all[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
        ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty())
    lines.push_back(current);
  return lines;
}

bool WriteLines(const char* path, const std::vector<std::string>& lines) {
  QSaveFile f(QString::fromUtf8(path));
  if (!f.open(QIODevice::WriteOnly))
    return false;
  std::string all;
  for (const auto& l : lines) {
    all += l;
    all += "\r\n";
  }
  if (f.write(all.data(), static_cast<qint64>(all.size())) != static_cast<qint64>(all.size()))
    return false;
  return f.commit();
}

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

// Index range [begin, end) of a section's body lines, begin pointing at the header.
struct SectionSpan {
  size_t header;
  size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines, const std::string& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(lines[i]);
    if (!name || !EqualNoCase(*name, section))
      continue;
    size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end]))
      ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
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
  auto lines = file ? ReadLines(file) : std::nullopt;
  if (!lines)
    return section && key ? CopyOut(def, buffer, size) : CopyList({}, buffer, size);

  if (!section) {
    std::vector<std::string> names;
    for (const auto& l : *lines)
      if (auto n = SectionName(l))
        names.push_back(*n);
    return CopyList(names, buffer, size);
  }
  auto span = FindSection(*lines, section);
  if (!key) {
    std::vector<std::string> names;
    if (span)
      for (size_t i = span->header + 1; i < span->end; ++i)
        if (auto kv = KeyValue((*lines)[i]))
          names.push_back(kv->first);
    return CopyList(names, buffer, size);
  }
  if (span)
    for (size_t i = span->header + 1; i < span->end; ++i)
      if (auto kv = KeyValue((*lines)[i]); kv && EqualNoCase(kv->first, key))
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
  std::vector<std::string> lines = ReadLines(file).value_or(std::vector<std::string>{});
  auto span = FindSection(lines, safeSection);

  if (!key) {
    if (span)
      lines.erase(lines.begin() + span->header, lines.begin() + span->end);
    return WriteLines(file, lines) ? 1 : 0;
  }

  std::optional<size_t> existing;
  if (span)
    for (size_t i = span->header + 1; i < span->end; ++i)
      if (auto kv = KeyValue(lines[i]); kv && EqualNoCase(kv->first, *safeKey)) {
        existing = i;
        break;
      }

  if (!value) {
    if (existing)
      lines.erase(lines.begin() + *existing);
    return WriteLines(file, lines) ? 1 : 0;
  }

  const std::string safeValue = OnOneLine(value);
  std::string entry = *safeKey + "=" + safeValue;
  if (existing) {
    // The key keeps the spelling it has in the file.
    lines[*existing] = KeyValue(lines[*existing])->first + "=" + safeValue;
  } else if (span) {
    // After the section's last non-empty line, as the original places new keys.
    size_t at = span->end;
    while (at > span->header + 1 && Trim(lines[at - 1]).empty())
      --at;
    lines.insert(lines.begin() + at, entry);
  } else {
    lines.push_back("[" + safeSection + "]");
    lines.push_back(entry);
  }
  return WriteLines(file, lines) ? 1 : 0;
}

} // namespace dorv::platform
