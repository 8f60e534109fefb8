#pragma once
// A catalogue kept in one file beside the executable ("Produtos.dat",
// "Formulas.dat", "Custo.dat"): its root, the dataset over the root's
// collection with its data source, the full path last read or written and
// whether it changed since; a save asks before writing over the file when
// another program changed it, or over the file beside the executable that
// could not be read at start.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/db/DB.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SafeFile.h"
#include "platform/rtl/SysUtils.h"
#include "storage/CollectionDataSet.h"
#include "storage/DataModule.h"
#include "storage/DocumentFile.h"
#include "storage/KnownFile.h"
#include "storage/PersistUnit.h"
#include "storage/SavedImage.h"

// Said once when a file that could not be read at start is first saved over:
// kMsgDamagedKept1, that file, kMsgDamagedKept2, the copy that keeps it, "".".
inline constexpr const char* kMsgDamagedKept1 = "O arquivo \"";
inline constexpr const char* kMsgDamagedKept2 = "\" não pôde ser lido ao iniciar e foi guardado como \"";
inline constexpr const char* kDamagedSuffix = ".danificado";

// R is a TCollectionRoot. The owner declares the dataset's fields and events,
// then calls LoadAtStart.
template <class R>
class TCatalogueFile {
public:
  // The dialogs report a damaged file and ask before a save writes over one
  // changed outside the program.
  TCatalogueFile(TDataFolders folders, IDialogs& dialogs, std::string fileName, const std::string& dataSetName,
                 const std::string& sourceName)
      : folders_(std::move(folders)), dialogs_(dialogs), fileName_(std::move(fileName)), root_(std::make_unique<R>()) {
    dataSet_.SetName(dataSetName);
    source_.SetName(sourceName);
    source_.SetDataSet(&dataSet_);
    dataSet_.SetCollection(&root_->Items());
    saved_.Keep(*root_);
  }

  // The file beside the executable, when there is one; one that cannot be
  // read is reported through the dialogs and the catalogue stays empty. It
  // is remembered until a load or save reaches it, whatever was read or
  // written elsewhere meanwhile. The first save over a damaged file that
  // still holds what could not be read keeps it first under a free name
  // beside it (kDamagedSuffix) and says so; when it holds other bytes or is
  // gone, the save asks as over a file changed outside. One that cannot be
  // opened is not kept: its save asks before replacing it (kMsgNeverRead).
  // The dataset is open afterwards.
  void LoadAtStart() {
    const std::string path = folders_.BesideExe(fileName_);
    if (FileExists(path)) {
      try {
        Load(path);
      } catch (const EFOpenError& e) {
        start_.KeepUnread(path);
        dialogs_.Error(e.Message());
      } catch (const Exception& e) {
        std::string bytes;
        damaged_ = ReadWholeFile(path, bytes) == 0;
        if (damaged_)
          start_.Keep(path, std::move(bytes));
        else
          start_.KeepUnread(path);
        dialogs_.Error(e.Message());
      }
    } else {
      // A file another program writes there later is not written over
      // unasked, while plain saves go there.
      start_.KeepMissing(path);
      missing_ = true;
    }
    if (!dataSet_.Active()) dataSet_.Open();
  }

  // What the file lacks keeps its value; the root is replaced only when the
  // whole file was read, so a failed load changes nothing.
  void Load(const std::string& path) {
    const std::string full = folders_.Resolve(path);
    std::string bytes;
    std::unique_ptr<R> fresh = LoadComponentCopy(full, *root_, &bytes);
    dataSet_.Close();
    dataSet_.SetCollection(&fresh->Items());
    root_ = std::move(fresh);
    dataSet_.Open();
    saved_.Keep(*root_);
    file_.Opened(full, std::move(bytes));
    Reached(full);
  }

  // What the root must look like in its file: runs what with the root so,
  // for the writing and for Changed. By default what alone. A save posts the
  // pending record and asks its question before, on the root as it is.
  void SetStoredForm(std::function<void(const std::function<void()>& what)> asStored) {
    asStored_ = std::move(asStored);
  }

  // With a path: Filename := its bare name (kept when the save fails).
  // Without: the path last read or written, else the stored Filename (or
  // the catalogue's own name) beside the executable; Filename unchanged.
  // The record being edited is posted first (an untouched one is dropped),
  // so the controls show it as posted. The file last read or written there,
  // changed outside the program since, or the one not read at start (see
  // LoadAtStart), is written over only when the dialogs' question is
  // answered Sim. False when nothing was written.
  bool Save(const std::string& path = "") {
    if (dataSet_.Editing()) dataSet_.CheckBrowseMode();
    const std::string full = Target(path);
    const bool damaged = damaged_ && start_.Unchanged(full);
    if (!start_.MayWrite(full, dialogs_)) return false;
    const bool written = file_.Save(full, dialogs_, [&] {
      if (damaged) KeepDamaged(full);
      std::string bytes;
      AsStored([&] {
        bytes = path.empty() ? SaveComponent(full, *root_) : SaveComponentAs(full, *root_);
        saved_.Keep(*root_);
      });
      return bytes;
    });
    if (written) Reached(full);
    return written;
  }

  // A save would write other bytes than were last read or written.
  bool Changed() const {
    bool differs = false;
    AsStored([&] { differs = saved_.Differs(*root_); });
    return differs;
  }

  R& Root() const { return *root_; }
  TCollectionDataSet& DataSet() { return dataSet_; }
  TDataSource& Source() { return source_; }
  // Full path last read or written; empty for none.
  const std::string& Path() const { return file_.Path(); }

private:
  // The full path a save to path writes.
  std::string Target(const std::string& path) const {
    if (!path.empty()) return folders_.Resolve(path);
    if (!file_.Path().empty()) return file_.Path();
    return folders_.BesideExe(root_->Filename().empty() ? fileName_ : root_->Filename());
  }

  void AsStored(const std::function<void()>& what) const {
    if (asStored_)
      asStored_(what);
    else
      what();
  }

  // Before the first save over the file that could not be read at start,
  // once that save may write it.
  void KeepDamaged(const std::string& full) {
    CheckMayReplace(full);
    const std::string kept = KeepFileCopy(full, kDamagedSuffix);
    Reached(full);
    dialogs_.Information(kMsgDamagedKept1 + full + kMsgDamagedKept2 + kept + "\".");
  }

  // The file at full was read, written or kept aside. A missing file is
  // forgotten with any: plain saves no longer go there.
  void Reached(const std::string& full) {
    if (!missing_ && !start_.Knows(full)) return;
    start_.Forget();
    damaged_ = missing_ = false;
  }

  TDataFolders folders_;
  IDialogs& dialogs_;
  std::string fileName_;
  std::unique_ptr<R> root_;
  TCollectionDataSet dataSet_;
  TDataSource source_;
  TSavedImage saved_;
  // The file last read or written.
  TDocumentFile file_;
  // The file beside the executable when it was not read at start: missing,
  // unreadable, or damaged with the bytes it held then.
  TKnownFile start_;
  bool damaged_ = false, missing_ = false;
  std::function<void(const std::function<void()>&)> asStored_;
};
