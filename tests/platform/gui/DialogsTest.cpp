// The Qt dialogs: the filter conversion, what the file dialogs are given,
// the answers of the message boxes, and the capture given up first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "platform/gui/Controls.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/InputHub.h"
#include "tests/support/TempDir.h"

namespace {

// Runs `act` on the modal window once it is open (polled from the modal loop).
void WhenModal(std::function<void(QWidget*)> act) {
  // The timer has no parent and removes itself with deleteLater once it stops.
  auto* timer = new QTimer;
  timer->setInterval(5);
  auto tries = std::make_shared<int>(0);
  // The lambda outlives the call, so it captures by value. tries is shared, so each timeout raises
  // the same count.
  QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    // Polls every 5 ms. After 400 tries without a modal window it stops without calling act.
    if (!modal && ++*tries < 400) return;
    timer->stop();
    timer->deleteLater();
    if (modal) act(modal);
  });
  timer->start();
}

// Matches the exact caption, & mnemonic included. Answers null when no button matches.
QAbstractButton* ButtonWithText(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == text) return b;
  return nullptr;
}

}  // namespace

TEST(QtFileFilter, PairsBecomeQtEntries) {
  // Pipe-separated description and pattern pairs become ";;" entries, and "*.*" becomes "*".
  EXPECT_EQ(QtFileFilter("Data Files (*.dat)|*.dat|All Files (*.*)|*.*"), "Data Files (*.dat);;All Files (*)");
  // A description without parentheses gets its pattern appended in parentheses.
  EXPECT_EQ(QtFileFilter("Rich Text Format|*.rtf"), "Rich Text Format (*.rtf)");
  // The ";" between patterns becomes a space, and a trailing "|" adds nothing.
  EXPECT_EQ(QtFileFilter("Documentos (*.rtf;*.txt)|*.rtf;*.txt"), "Documentos (*.rtf *.txt)");
  EXPECT_EQ(QtFileFilter("Todos|*.*|"), "Todos (*)");
  EXPECT_EQ(QtFileFilter(""), "");
}

TEST(QtDialogs, OpenFileGivesTheDialogItsSettingsAndReturnsTheChoice) {
  TempDir dir;
  // A real file, so the dialog can select an existing file in ExistingFile mode.
  WriteFileBytes(dir / "Produtos.dat", "x");
  TQtDialogs dialogs;
  FileDialogOptions options;
  options.title = "Abrir Cat\xC3\xA1logo de Produtos";
  options.filter = "Data Files (*.dat)|*.dat|All Files (*.*)|*.*";
  options.defaultExt = "dat";
  options.initialDir = dir.Dir();
  options.fileMustExist = true;
  QString seenTitle, seenDir, seenSuffix;
  QStringList seenFilters;
  bool existing = false;
  // Reads the settings from inside the dialog's modal loop, then selects the file and accepts.
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    seenTitle = dialog->windowTitle();
    seenDir = dialog->directory().absolutePath();
    seenFilters = dialog->nameFilters();
    seenSuffix = dialog->defaultSuffix();
    existing = dialog->fileMode() == QFileDialog::ExistingFile;
    dialog->selectFile(QString::fromStdString(dir / "Produtos.dat"));
    // QFileDialog's own accept is protected, so the call goes through QDialog's public accept,
    // which dispatches to it virtually.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.OpenFile(options), dir / "Produtos.dat");
  EXPECT_EQ(seenTitle.toStdString(), options.title);
  EXPECT_EQ(seenDir.toStdString(), dir.Dir());
  EXPECT_EQ(seenFilters, (QStringList{"Data Files (*.dat)", "All Files (*)"}));
  EXPECT_EQ(seenSuffix, "dat");
  EXPECT_TRUE(existing);

  // A rejected dialog answers an empty path.
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.OpenFile(options), "");
}

TEST(QtDialogs, SaveFileAsksBeforeOverwritingOnlyWhenTold) {
  TempDir dir;
  TQtDialogs dialogs;
  FileDialogOptions options;
  options.title = "Salvar Produtos";
  options.initialDir = dir.Dir();
  options.fileName = "Novo.dat";
  for (bool prompt : {true, false}) {
    options.overwritePrompt = prompt;
    // Starts opposite to the expected value, so the check fails if the callback never ran.
    bool confirms = !prompt;
    QString proposed;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      // The proposed name is fileName inside initialDir.
      proposed = dialog->selectedFiles().value(0);
      dialog->reject();
    });
    EXPECT_EQ(dialogs.SaveFile(options), "");
    EXPECT_EQ(confirms, prompt);
    EXPECT_EQ(proposed.toStdString(), dir / "Novo.dat");
  }
}

TEST(QtDialogs, QuestionsAnswerWithTheButtonPressed) {
  TQtDialogs dialogs;
  auto press = [](const char* text) {
    WhenModal([text](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      QAbstractButton* button = ButtonWithText(*box, QString::fromUtf8(text));
      ASSERT_NE(button, nullptr) << text;
      button->click();
    });
  };
  // The buttons carry Portuguese captions with & mnemonics, and press finds them by that exact
  // text.
  press("&Sim");
  EXPECT_EQ(dialogs.AskYesNo("Excluir o registro?"), TMsgDlgBtn::Yes);
  press("&N\xC3\xA3o");
  EXPECT_EQ(dialogs.AskYesNo("Excluir o registro?"), TMsgDlgBtn::No);
  press("Cancelar");
  EXPECT_EQ(dialogs.AskYesNoCancel("Salvar?", TMsgDlgBtn::Yes), TMsgDlgBtn::Cancel);
  press("&N\xC3\xA3o");
  EXPECT_EQ(dialogs.AskYesNoCancel("Salvar?", TMsgDlgBtn::Yes), TMsgDlgBtn::No);
  // Escape (closing the box) is No for a yes/no question, Cancel for the other.
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.AskYesNo("?"), TMsgDlgBtn::No);
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.AskYesNoCancel("?", TMsgDlgBtn::Yes), TMsgDlgBtn::Cancel);
  // Enter answers the default; the title-bar close is Cancel.
  auto enter = [](QWidget* modal) {
    // Return answers the default button given, whether Yes or No.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(modal, &key);
  };
  WhenModal(enter);
  EXPECT_EQ(dialogs.AskYesNoCancel("Salvar?", TMsgDlgBtn::Yes), TMsgDlgBtn::Yes);
  WhenModal(enter);
  EXPECT_EQ(dialogs.AskYesNoCancel("Salvar assim mesmo?", TMsgDlgBtn::No), TMsgDlgBtn::No);
  // Closing by the title bar answers Cancel even when the default is No.
  WhenModal([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(dialogs.AskYesNoCancel("Salvar assim mesmo?", TMsgDlgBtn::No), TMsgDlgBtn::Cancel);

  QString text;
  WhenModal([&](QWidget* modal) {
    // The error box shows the message text unchanged.
    text = static_cast<QMessageBox*>(modal)->text();
    static_cast<QMessageBox*>(modal)->accept();
  });
  dialogs.Error("N\xC3\xA3o foi poss\xC3\xADvel abrir.");
  EXPECT_EQ(text.toStdString(), "N\xC3\xA3o foi poss\xC3\xADvel abrir.");
}

TEST(QtDialogs, TheCaptureIsGivenUpBeforeADialogOpens) {
  TControl control;
  control.resize(50, 50);
  control.show();
  // The control takes the capture before the dialog opens.
  SetCapture(&control);
  ASSERT_EQ(GetCapture(), &control);
  TQtDialogs dialogs;
  // Starts as the control, so the check fails if the callback never ran.
  TControl* holderWhileOpen = &control;
  WhenModal([&](QWidget* modal) {
    holderWhileOpen = GetCapture();
    static_cast<QDialog*>(modal)->accept();
  });
  dialogs.Information("Pronto.");
  EXPECT_EQ(holderWhileOpen, nullptr);
}
