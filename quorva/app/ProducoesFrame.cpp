/*
 * Lists the plan's productions by age and origin in a grid over the production source, with a
 * navigator and an import button. ImportarSimulacao writes pending edits first, asks before
 * discarding existing productions, and opens a file dialog at the folder of the last import. It
 * then passes the chosen path to the data module and calls OnImported so the main window can
 * refresh. lastImportDir_ keeps the folder between imports for as long as the frame lives.
 */
#include "quorva/app/ProducoesFrame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "forms/FrameKit.h"
#include "platform/dbctrls/DbGrid.h"
#include "platform/dbctrls/DbNavigator.h"
#include "platform/dbctrls/PendingEdits.h"
#include "platform/services/FileDialogs.h"
#include "quorva/model/MarquelData.h"

namespace {

constexpr const char* kMsgDiscardProductions = "Descartar as Produções correntes ?";
constexpr const char* kSimulationFileName = "Simulation.dat";

}  // namespace

TFrameProducoes::TFrameProducoes(QWidget* parent, TMarquel& marquel, const TFrameSeams& seams)
    : QWidget(parent), marquel_(marquel), seams_(seams) {
  setObjectName("FrameProducoes");
  ApplyFrameFont(this);
  TDataSource* source = &marquel_.dsProducao();
  IDialogs& dialogs = seams_.Dialogs;

  grid_ = Named(new DbGrid(this, source), "GridProducoes");
  grid_->SetColumns({{.fieldName = "Idade", .width = 60}, {.fieldName = "Origem", .width = 160}});
  grid_->SetDialogs(&dialogs);
  grid_->horizontalHeader()->setStretchLastSection(true);
  navigator_ = MakeEditNavigator(this, source, dialogs);
  navigator_->SetFocusControl(grid_);
  import_ = Named(new QPushButton("&Importar...", this), "ButtonImportar");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(navigator_);
  buttons->addStretch(1);
  buttons->addWidget(import_);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 8, 10, 10);
  top->setSpacing(6);
  top->addWidget(MakeTitleLabel(this, "Produções"));
  top->addWidget(grid_, 1);
  top->addLayout(buttons);

  OnCommand(import_, [this] { ImportarSimulacao(); });
}

bool TFrameProducoes::ImportarSimulacao() {
  // This writes an edit still open in any control of the window before the plan is checked and
  // replaced.
  CommitPendingEdits(window());
  TQuorva* plan = marquel_.CurrentPlan();
  IDialogs& dialogs = seams_.Dialogs;
  // With no plan, nothing is asked and nothing is imported.
  if (!plan) return false;
  // An empty plan goes straight to the file dialog, without the question.
  if (plan->Producoes().Count() > 0 && dialogs.AskYesNo(kMsgDiscardProductions) != TMsgDlgBtn::Yes) return false;

  // On the first import lastImportDir_ is empty, so the dialog starts in the working folder.
  const FileDialogOptions options{.initialDir = lastImportDir_.empty() ? marquel_.Folders().WorkDir : lastImportDir_,
                                  .fileName = kSimulationFileName};
  return OpenWithDialog(dialogs, options, [&](const std::string& path) {
    // The folder is kept before the read, so even a file that fails to read sets where the next
    // import starts.
    lastImportDir_ = std::filesystem::path(path).parent_path().string();
    try {
      marquel_.ImportProductions(path);
    } catch (...) {
      // The main window still refreshes after a failed read, and the exception then goes on to the
      // caller.
      if (OnImported) OnImported();
      throw;
    }
    // The list shown was of the productions replaced.
    seams_.ErrorPresenter.HideErrorsOf(kQuorvaErrorsTitle);
    if (OnImported) OnImported();
  });
}
