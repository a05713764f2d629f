#pragma once
// The registry calls of the registry tool, over a file store: one file per hive in the store folder
// ($DORV_REGISTRY_DIR, else $XDG_DATA_HOME/dorv/registry, else ~/.local/share/dorv/registry).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace dorv::platform {

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;

long RegCreateKeyA(HKEY key, const char* subKey, HKEY* result);
long RegSetValueExA(HKEY key, const char* valueName, uint32_t reserved, uint32_t type, const uint8_t* data,
                    uint32_t size);
long RegCloseKey(HKEY key);

// Reading the store back (tools and tests; the client itself reads nothing).
struct RegistryValue {
  uint32_t type = 0;
  std::string data; // the bytes as written, terminating NUL included
};
std::optional<RegistryValue> RegistryStoreRead(HKEY hive, const std::string& keyPath, const std::string& name);
std::filesystem::path RegistryStoreFolder();
std::filesystem::path RegistryHiveFile(HKEY hive);

} // namespace dorv::platform
