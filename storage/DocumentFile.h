#pragma once
// A document's file: the full path last read or written, what it held then,
// and the name a file dialog proposes. A save there asks before writing over
// the file when another program changed it.

#include <functional>
#include <string>

#include "platform/services/Services.h"
#include "storage/KnownFile.h"

class TDocumentFile {
public:
  // The document was read from path, which held bytes; an empty path: a new
  // document, from no file of its own.
  void Opened(const std::string& path, std::string bytes = {});

  // Writes the document to the full path: write writes it and returns the
  // bytes written. The file last read or written there, changed by another
  // program since, is written over only when the dialogs' question is
  // answered Sim (TKnownFile::MayWrite). False when nothing was written.
  bool Save(const std::string& full, IDialogs& dialogs, const std::function<std::string()>& write);

  // Full path last read or written; empty for a new document.
  const std::string& Path() const { return path_; }
  // What a dialog proposes: the bare name of the file last read or written,
  // for a new document storedName.
  std::string ProposedName(const std::string& storedName) const;

private:
  std::string path_;
  TKnownFile known_;
};
