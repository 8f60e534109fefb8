/*
 * Remembers one path and what it held when last read or written: its bytes, no file, or a file
 * that could not be read. Knows matches paths by normalised text or by filesystem identity.
 * MayWrite compares the file on disk with that state and asks through IDialogs only on a mismatch.
 */
#include "storage/KnownFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  // Lexical equality matches a path whose file does not exist yet. fs::equivalent reports an error
  // through ec when a file is missing, and then returns false.
  if (fs::path(a).lexically_normal() == fs::path(b).lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Whether the file at path holds exactly bytes; for none, whether there is
// no file. A file that cannot be read holds something else.
bool Holds(const std::string& path, const std::optional<std::string>& bytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // An empty bytes_ matches only an absent path, so a file that KeepUnread noted and that is still
  // there counts as changed.
  if (!bytes) return status.type() == fs::file_type::not_found;
  if (!fs::is_regular_file(status) || fs::file_size(path, ec) != bytes->size() || ec) return false;
  std::ifstream in(path, std::ios::binary);
  std::string now(bytes->size(), '\0');
  in.read(now.data(), static_cast<std::streamsize>(now.size()));
  // Requiring end-of-file right after the read makes a file that grew after the size check count
  // as changed.
  return in.gcount() == static_cast<std::streamsize>(now.size()) && in.peek() == std::ifstream::traits_type::eof() &&
         now == *bytes;
}

}  // namespace

void TKnownFile::Keep(const std::string& path, std::string bytes) {
  path_ = path;
  bytes_ = std::move(bytes);
  unread_ = false;
}

void TKnownFile::KeepMissing(const std::string& path) {
  path_ = path;
  bytes_.reset();
  unread_ = false;
}

void TKnownFile::KeepUnread(const std::string& path) {
  KeepMissing(path);
  unread_ = true;
}

void TKnownFile::Forget() {
  KeepMissing({});
}

bool TKnownFile::Knows(const std::string& path) const {
  return !path_.empty() && SameFile(path, path_);
}

bool TKnownFile::Unchanged(const std::string& path) const {
  // A file that was never read is never unchanged, even after it has vanished.
  return Knows(path) && !unread_ && Holds(path_, bytes_);
}

bool TKnownFile::MayWrite(const std::string& path, IDialogs& dialogs) const {
  // An unread file that is gone holds nothing to lose.
  if (!Knows(path) || Holds(path_, bytes_)) return true;
  const std::string text = unread_ ? kMsgNeverRead1 + path + kMsgNeverRead2
                                   : kMsgChangedOutside1 + path + kMsgChangedOutside2;
  // Enter writes nothing.
  return dialogs.AskYesNoCancel(text, TMsgDlgBtn::No) == TMsgDlgBtn::Yes;
}
