#pragma once
// The private profile (INI file) functions, with the behaviour of the Windows originals that the
// client relies on. Section, key and value are bytes in the file's code page (GBK); file is a path.

#include <cstdint>

namespace dorv::platform {

// Copies the value of key in section into buffer (at most size - 1 bytes and a NUL) and returns the
// number of bytes copied. Sections and keys match without regard to case; the value is trimmed of
// blanks and loses one pair of enclosing quotes. Missing file, section or key gives the default.
// A null section lists the section names, a null key the section's key names, each NUL-ended.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  uint32_t size, const char* file);

// Writes key=value into section, creating the file, section or key. A null value deletes the key,
// a null key deletes the section. CR and LF inside a value are written as blanks, so a value can
// never start a key or section of its own. Returns nonzero on success.
int WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);

} // namespace dorv::platform
