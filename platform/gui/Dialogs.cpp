/*
 * Turns the programs' dialog requests into Qt dialogs. QtFileFilter rewrites "Description|pattern"
 * filters into Qt's ";;" form with the help of Split and QtPatterns, and RunFileDialog hands that
 * filter to the one QFileDialog that OpenFile and SaveFile share. Every message box goes through
 * Ask, which sets its own button captions, the default and escape buttons, and turns a close
 * without a pressed button into the escape answer. The file dialogs and message boxes call
 * CancelCaptureMode first and open over DialogParent.
 */
#include "platform/gui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/gui/InputHub.h"
#include "platform/gui/QtTypes.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Cuts at every separator and keeps empty pieces: "a||b" gives "a", "" and "b"; text without a
// separator gives one piece, the whole text, and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// "*.dat; *.txt" gives "*.dat *.txt"; blank pieces are dropped, and when none is left the result
// is "*", so an entry without patterns still shows every file.
std::string QtPatterns(std::string_view patterns) {
  std::string out;
  for (const std::string& part : Split(patterns, ';')) {
    std::string pattern = Trim(part);
    if (pattern.empty()) continue;
    if (pattern == "*.*") pattern = "*";
    if (!out.empty()) out += ' ';
    out += pattern;
  }
  return out.empty() ? "*" : out;
}

// A message box with our own button texts; returns the button pressed.
QMessageBox::StandardButton Ask(const std::string& title, QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault,
                                QMessageBox::StandardButton escape) {
  // Ends any mouse capture before the modal box takes the input.
  CancelCaptureMode();
  QMessageBox box(icon, ToQString(title), ToQString(text), buttons, TQtDialogs::DialogParent());
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {{QMessageBox::Yes, "&Sim"},
                                                                       {QMessageBox::No, "&N\xC3\xA3o"},
                                                                       {QMessageBox::Cancel, "Cancelar"},
                                                                       {QMessageBox::Ok, "OK"}};
  // button() gives null for a button not in the box, so only the buttons shown are renamed.
  for (const auto& [button, caption] : texts)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(caption));
  box.setDefaultButton(byDefault);
  box.setEscapeButton(escape);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  // When no standard button is recorded as clicked, the answer is the escape button;
  // AskYesNoCancel, for one, then reads Cancel.
  return clicked == QMessageBox::NoButton ? escape : clicked;
}

}  // namespace

// Walks the parts two at a time, the even one a description and the odd one its patterns:
// "Text|*.txt" gives "Text (*.txt)", and a last description without patterns gets "*".
std::string QtFileFilter(std::string_view filter) {
  if (Trim(filter).empty()) return {};
  const std::vector<std::string> parts = Split(filter, '|');
  std::string out;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    std::string description = Trim(parts[i]);
    // A pair with nothing in either half is skipped; a trailing "|", for one, leaves an empty last
    // description with no patterns after it.
    if (description.empty() && (i + 1 >= parts.size() || Trim(parts[i + 1]).empty())) continue;
    const std::string patterns = QtPatterns(i + 1 < parts.size() ? parts[i + 1] : std::string());
    // A description that ends in "(...)" gets the patterns there, as Qt reads
    // them from the last parentheses.
    const std::size_t open = description.rfind('(');
    // "All Files (*.*)" loses its "(*.*)" here and is rebuilt below as "All Files (*)", so the
    // parentheses always hold the converted patterns.
    if (!description.empty() && description.back() == ')' && open != std::string::npos)
      description = TrimRight(description.substr(0, open));
    if (!out.empty()) out += ";;";
    // Without a description the entry is just "(patterns)".
    out += description.empty() ? "(" + patterns + ")" : description + " (" + patterns + ")";
  }
  return out;
}

TQtDialogs::TQtDialogs(std::function<bool(QWidget* parent)> printerSetup, std::string title)
    : printerSetup_(std::move(printerSetup)), title_(std::move(title)) {}

// With neither a modal nor an active window this is null and the dialog opens without a parent.
QWidget* TQtDialogs::DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

std::string TQtDialogs::RunFileDialog(const FileDialogOptions& options, bool save) {
  CancelCaptureMode();
  QFileDialog dialog(DialogParent(), ToQString(options.title), ToQString(options.initialDir),
                     ToQString(QtFileFilter(options.filter)));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Only an open with fileMustExist insists on an existing file; a save takes any name.
  dialog.setFileMode(!save && options.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  std::string suffix = options.defaultExt;
  // ".dat" and "dat" both give the suffix "dat", which Qt adds to a typed name that has none.
  if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
  if (!suffix.empty()) dialog.setDefaultSuffix(ToQString(suffix));
  // The overwrite question comes only on a save with overwritePrompt set.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && options.overwritePrompt));
  if (!options.fileName.empty()) dialog.selectFile(ToQString(options.fileName));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  // The empty string is the cancelled answer that IDialogs promises.
  return files.isEmpty() ? std::string() : FromQString(files.front());
}

std::string TQtDialogs::OpenFile(const FileDialogOptions& options) {
  return RunFileDialog(options, false);
}

std::string TQtDialogs::SaveFile(const FileDialogOptions& options) {
  return RunFileDialog(options, true);
}

void TQtDialogs::Information(const std::string& text) {
  Ask(title_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void TQtDialogs::Error(const std::string& text) {
  Ask(title_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

TMsgDlgBtn TQtDialogs::AskYesNo(const std::string& text) {
  const auto answer = Ask(title_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                          QMessageBox::No);
  // Anything but Yes, the escape answer included, is No.
  return answer == QMessageBox::Yes ? TMsgDlgBtn::Yes : TMsgDlgBtn::No;
}

TMsgDlgBtn TQtDialogs::AskYesNoCancel(const std::string& text, TMsgDlgBtn byDefault) {
  const auto answer = Ask(title_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          byDefault == TMsgDlgBtn::No ? QMessageBox::No : QMessageBox::Yes, QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return TMsgDlgBtn::Yes;
  if (answer == QMessageBox::No) return TMsgDlgBtn::No;
  return TMsgDlgBtn::Cancel;
}

bool TQtDialogs::PrinterSetup() {
  // Without a callback it answers false and shows nothing.
  return printerSetup_ && printerSetup_(DialogParent());
}
