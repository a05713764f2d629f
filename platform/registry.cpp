/*
 * Keeps registry keys and values in text files, one per hive, behind calls shaped like the Windows
 * ones. Creating a key or setting a value takes the hive's lock, loads the whole file into a Hive,
 * changes it in memory and writes it all back, so no hive is cached between calls. Only the table
 * of open handles lives on: RegCreateKeyA fills it, Resolve looks handles up in it and RegCloseKey
 * removes them.
 */
#include "platform/registry.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace dorv::platform {

namespace {

// Keys are compared without regard to case, as the registry does; the store keeps the spelling
// of the first write.
std::string Lower(std::string s) {
  // The parameter is an unsigned char because tolower is undefined for negative values, which a
  // plain char from 0x80 up can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

struct Hive {
  // key path (lower case) -> (spelling, values by lower-case name -> (spelling, value))
  struct Key {
    std::string path;
    std::map<std::string, std::pair<std::string, RegistryValue>> values;
  };
  std::map<std::string, Key> keys;
};

const char* HiveName(HKEY hive) {
  switch (hive) {
  case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
  case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
  case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
  case HKEY_USERS: return "HKEY_USERS";
  default: return nullptr;
  }
}

// Keeps a name or text on one line of the store and must stay the inverse of Unescape. A line feed
// (0x0A) becomes \x0a; bytes from 0x80 up pass unchanged.
std::string Escape(const std::string& bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// Reads an escaped, quoted text starting at s[i] == '"'; moves i past the closing quote.
std::optional<std::string> Unescape(const std::string& s, size_t& i) {
  if (i >= s.size() || s[i] != '"')
    return std::nullopt;
  std::string out;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      ++i;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size())
      return std::nullopt;
    if (s[i] == 'x') {
      if (i + 2 >= s.size())
        return std::nullopt;
      // stoi throws when no hex digit stands here; LoadHive catches that and drops the line.
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return std::nullopt;
}

std::string ToHex(const std::string& bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

std::string FromHex(const std::string& text) {
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out += char(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

// Returns false when the hive file exists but cannot be read.
bool LoadHive(HKEY hive, Hive& out) {
  std::error_code ec;
  auto path = RegistryHiveFile(hive);
  // A missing file is an empty hive and succeeds. Callers that save must stop on false, because
  // saving after it would replace the stored values with an almost empty hive.
  if (!std::filesystem::exists(path, ec))
    return !ec;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::string line;
  Hive::Key* current = nullptr;
  while (std::getline(in, line)) try {
    // A store edited elsewhere may end its lines in CR LF.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == ';')
      continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string keyPath = line.substr(1, line.size() - 2);
      // A section that appears twice is merged into one key. The pointer kept in current stays
      // valid, because inserting into a std::map does not move its other elements.
      auto& k = out.keys[Lower(keyPath)];
      k.path = keyPath;
      current = &k;
      continue;
    }
    if (!current)
      continue;
    size_t i = 0;
    auto name = Unescape(line, i);
    if (!name || i >= line.size() || line[i] != '=')
      continue;
    std::string rest = line.substr(i + 1);
    RegistryValue v;
    if (rest.rfind("sz:", 0) == 0) {
      size_t j = 3;
      auto text = Unescape(rest, j);
      if (!text)
        continue;
      v.type = REG_SZ;
      v.data = *text + '\0';
    } else if (rest.rfind("hex(", 0) == 0) {
      size_t close = rest.find("):");
      if (close == std::string::npos)
        continue;
      // In hex(4):01000000 the closing mark is found at 5, so the type is the text from 4 up to
      // it, "4", and the bytes start at 7.
      v.type = static_cast<uint32_t>(std::stoul(rest.substr(4, close - 4)));
      v.data = FromHex(rest.substr(close + 2));
    } else {
      continue;
    }
    current->values[Lower(*name)] = {*name, v};
  } catch (const std::exception&) {
    // A damaged line (a bad number) is skipped; the rest of the store stays usable.
  }
  return true;
}

bool SaveHive(HKEY hive, const Hive& h) {
  std::error_code ec;
  std::filesystem::create_directories(RegistryStoreFolder(), ec);
  if (ec)
    return false;
  std::ostringstream out;
  out << "; dorv registry store: one key a section, one value a line\n";
  for (const auto& [lower, key] : h.keys) {
    out << '[' << key.path << "]\n";
    for (const auto& [lowerName, entry] : key.values) {
      const auto& [name, v] = entry;
      out << '"' << Escape(name) << "\"=";
      // The readable form fits only text with exactly one NUL, at its end, since reading adds that
      // NUL back. The bytes of ab plus a NUL are saved as sz:"ab"; ab without one is saved as
      // hex(1):6162, so its length survives.
      bool plainText = v.type == REG_SZ && !v.data.empty() && v.data.back() == '\0' &&
                       v.data.find('\0') == v.data.size() - 1;
      if (plainText)
        out << "sz:\"" << Escape(v.data.substr(0, v.data.size() - 1)) << '"';
      else
        out << "hex(" << v.type << "):" << ToHex(v.data);
      out << '\n';
    }
  }
  // The hive file is replaced only at commit, so RegistryStoreRead, which takes no lock, finds
  // either the old store or the new one whole.
  QSaveFile f(QString::fromStdString(RegistryHiveFile(hive).string()));
  if (!f.open(QIODevice::WriteOnly))
    return false;
  std::string text = out.str();
  if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
    return false;
  return f.commit();
}

// Held around every load-modify-save of a hive, so that writers in several processes never save
// over each other's values: an exclusive lock on a file beside the hive's.
class HiveLock {
public:
  // Waits until the lock is free; on failure Held is false. The hive file itself cannot carry the
  // lock: SaveHive puts a new file in its place, and a lock on the replaced one would not stop a
  // process that opens the new one.
  explicit HiveLock(HKEY hive) {
    std::error_code ec;
    std::filesystem::create_directories(RegistryStoreFolder(), ec);
    const std::string path = RegistryHiveFile(hive).string() + ".lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
      return;
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0)
      close(fd_); // closing drops the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool Held() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

// Holds a path rather than a pointer to the key, because each call loads a fresh Hive.
struct OpenKey {
  HKEY hive;
  std::string path;
};
std::map<HKEY, OpenKey> g_open;
HKEY g_nextHandle = 0x100;

std::optional<OpenKey> Resolve(HKEY key) {
  if (HiveName(key))
    return OpenKey{key, ""};
  auto it = g_open.find(key);
  if (it == g_open.end())
    return std::nullopt;
  return it->second;
}

// Joins with one backslash and strips those at both ends: "Software" and "Dorv\" give
// "Software\Dorv". An empty side adds no separator.
std::string JoinPath(const std::string& a, const std::string& b) {
  std::string s = a.empty() ? b : (b.empty() ? a : a + "\\" + b);
  while (!s.empty() && s.back() == '\\')
    s.pop_back();
  while (!s.empty() && s.front() == '\\')
    s.erase(s.begin());
  return s;
}

} // namespace

std::filesystem::path RegistryStoreFolder() {
  if (const char* dir = std::getenv("DORV_REGISTRY_DIR"); dir && *dir)
    return dir;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "dorv" / "registry";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/tmp") / ".local" / "share" / "dorv" / "registry";
}

std::filesystem::path RegistryHiveFile(HKEY hive) {
  const char* name = HiveName(hive);
  return RegistryStoreFolder() / (std::string(name ? name : "UNKNOWN") + ".reg");
}

long RegCreateKeyA(HKEY key, const char* subKey, HKEY* result) {
  auto parent = Resolve(key);
  if (!parent || !result)
    return ERROR_INVALID_HANDLE;
  std::string path = JoinPath(parent->path, subKey ? subKey : "");
  // The lock comes before the load and lasts until after the save; loading first could lose what
  // another process writes in between.
  HiveLock lock(parent->hive);
  Hive h;
  if (!lock.Held() || !LoadHive(parent->hive, h))
    return ERROR_ACCESS_DENIED;
  // Every key on the way exists once its child does.
  std::string prefix;
  size_t start = 0;
  // For Software\Dorv the first round makes Software; the second finds no further separator, makes
  // the full path and stops. An empty path, the hive itself, adds no key.
  while (start <= path.size() && !path.empty()) {
    size_t sep = path.find('\\', start);
    prefix = path.substr(0, sep);
    auto& k = h.keys[Lower(prefix)];
    if (k.path.empty())
      k.path = prefix;
    if (sep == std::string::npos)
      break;
    start = sep + 1;
  }
  if (!SaveHive(parent->hive, h))
    return ERROR_ACCESS_DENIED;
  HKEY handle = g_nextHandle++;
  g_open[handle] = {parent->hive, path};
  *result = handle;
  return ERROR_SUCCESS;
}

long RegSetValueExA(HKEY key, const char* valueName, uint32_t, uint32_t type, const uint8_t* data, uint32_t size) {
  auto target = Resolve(key);
  if (!target)
    return ERROR_INVALID_HANDLE;
  HiveLock lock(target->hive);
  Hive h;
  if (!lock.Held() || !LoadHive(target->hive, h))
    return ERROR_ACCESS_DENIED;
  auto& k = h.keys[Lower(target->path)];
  if (k.path.empty())
    k.path = target->path;
  std::string name = valueName ? valueName : "";
  RegistryValue v{type, data ? std::string(reinterpret_cast<const char*>(data), size) : std::string()};
  // An existing value is replaced together with its type, and its name takes the new spelling,
  // unlike the key's.
  k.values[Lower(name)] = {name, v};
  return SaveHive(target->hive, h) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A second close of the same handle gives ERROR_INVALID_HANDLE. Hive constants are never in the
// table, so closing them changes nothing.
long RegCloseKey(HKEY key) {
  if (HiveName(key))
    return ERROR_SUCCESS;
  return g_open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::optional<RegistryValue> RegistryStoreRead(HKEY hive, const std::string& keyPath, const std::string& name) {
  Hive h;
  if (!LoadHive(hive, h))
    return std::nullopt;
  // Joining with an empty part strips the outer backslashes, so the path has the form
  // RegCreateKeyA stored.
  auto k = h.keys.find(Lower(JoinPath(keyPath, "")));
  if (k == h.keys.end())
    return std::nullopt;
  auto v = k->second.values.find(Lower(name));
  if (v == k->second.values.end())
    return std::nullopt;
  return v->second.second;
}

} // namespace dorv::platform
