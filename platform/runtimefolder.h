#pragma once
// The per-user runtime folder: where our windows' sockets and the single-instance lock live.
// Only the user's own processes may reach it, so it must be a real directory owned by the user
// with no access for group or others.

#include <string>

namespace dorv::platform {

// "$XDG_RUNTIME_DIR/dorv-windows" when XDG_RUNTIME_DIR is an absolute path, else "/tmp/dorv-<uid>".
std::string RuntimeFolderPath();

// Creates `path` with mode 0700 when it is missing, then checks that it is a directory (not a
// link), owned by the effective user and closed to group and others. On refusal it returns false
// and says why in `error`.
bool PrepareRuntimeFolder(const std::string& path, std::string* error = nullptr);

// The checked runtime folder, or an empty string when it cannot be used (the reason is kept in
// RuntimeFolderError). Checked again on every call, so a folder swapped meanwhile is noticed.
std::string RuntimeFolder();
std::string RuntimeFolderError();

} // namespace dorv::platform
