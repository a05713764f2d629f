#pragma once
// GBK, the code page of the wire and of the INI files, to and from the program's UTF-8.

#include <string>
#include <string_view>

namespace dorv::platform {

// UTF-8 to GBK bytes. Characters GBK cannot hold become '?'.
std::string ToGbk(std::string_view utf8);
// GBK bytes to UTF-8. A lead byte with no trail byte at the end (a character split at a buffer
// edge) is dropped; invalid sequences become U+FFFD.
std::string FromGbk(std::string_view gbk);

// True when byte b starts a double-byte GBK character.
inline bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// The longest prefix of gbk that holds at most maxBytes bytes and does not split a character.
std::string_view GbkPrefix(std::string_view gbk, size_t maxBytes);

// Length in bytes once converted to GBK (the client counts double-byte characters as 2).
size_t GbkLength(std::string_view utf8);

} // namespace dorv::platform
