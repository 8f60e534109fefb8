/*
 * Keeps a document's path and the bytes its file last held. Save asks TKnownFile before writing,
 * then records the bytes just written.
 */
#include "storage/DocumentFile.h"

#include <utility>

#include "platform/rtl/SysUtils.h"

void TDocumentFile::Opened(const std::string& path, std::string bytes) {
  path_ = path;
  // An empty path forgets the known file, so the next save asks nothing.
  if (path.empty())
    known_.Forget();
  else
    known_.Keep(path, std::move(bytes));
}

bool TDocumentFile::Save(const std::string& full, IDialogs& dialogs, const std::function<std::string()>& write) {
  if (!known_.MayWrite(full, dialogs)) return false;
  // write runs only after MayWrite agreed, so a refused save writes nothing and keeps the old
  // state.
  Opened(full, write());
  return true;
}

std::string TDocumentFile::ProposedName(const std::string& storedName) const {
  return path_.empty() ? storedName : ExtractFileName(path_);
}
