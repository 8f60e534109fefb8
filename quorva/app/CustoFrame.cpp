/*
 * Builds the costs page and keeps its editing rules in step with the current cost. The top grid
 * edits the cost source, with pick lists for unit and type, a navigator and a catalogue button.
 * The lower block edits the annual values of a cost by age, with its own grid and navigator. The
 * grid's key filter drops typed characters in the unit and type columns, so those columns take
 * values only from their pick lists. The main window passes on each cost type the data module
 * reports, and CostTypeChanged then shows or hides the annual block and locks or unlocks columns
 * through SetColumnLocked.
 */
#include "quorva/app/CustoFrame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/FrameKit.h"
#include "platform/dbctrls/DbGrid.h"
#include "platform/dbctrls/DbNavigator.h"
#include "quorva/app/CustoForm.h"
#include "quorva/model/CustoUnit.h"
#include "quorva/model/MarquelData.h"

namespace {

// Keys that move or end an edit rather than type.
bool IsNavigationKey(int key) {
  // Return, Enter, Tab, Backtab and Escape still reach the grid in a pick-list column, so the user
  // can commit, move or cancel there; GridCustoKeyPress treats every other key with text as
  // typing.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

}  // namespace

TFrameCusto::TFrameCusto(QWidget* parent, TMarquel& marquel, TCatalog& catalog, const TFrameSeams& seams)
    : QWidget(parent), marquel_(marquel), catalog_(catalog) {
  setObjectName("FrameCusto");
  ApplyFrameFont(this);
  TDataSource* costs = &marquel_.dsCusto();
  TDataSource* annual = &marquel_.dsCustoAnual();
  IDialogs& dialogs = seams.Dialogs;

  grid_ = Named(new DbGrid(this, costs), "GridCusto");
  // The column order here must match the Column enum (Nome 0, UnidadeMedida 1, TipoCusto 2, Custo
  // 3), because the key filter and the lock methods address columns by those indexes.
  grid_->SetColumns({{.fieldName = "Nome", .width = 120},
                     {.fieldName = "UnidadeMedida", .title = "Unidade", .pickList = {"$/m3", "$/ha"}, .width = 70},
                     {.fieldName = "TipoCusto",
                      .title = "Tipo de Custo",
                      .pickList = {kTipoCustoAnual, kTipoCustoUnitario},
                      .width = 100},
                     {.fieldName = "Custo", .width = 100}});
  grid_->SetDialogs(&dialogs);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Returning true drops the key before the grid handles it.
  grid_->KeyFilter = [this](QKeyEvent& key) { return GridCustoKeyPress(key); };
  navigator_ = MakeEditNavigator(this, costs, dialogs);
  navigator_->SetFocusControl(grid_);
  catalogue_ = Named(new QPushButton("Ca&tálogo / Novos custos", this), "ButtonCatalogo");

  annualGrid_ = Named(new DbGrid(this, annual), "GridCustosAnuais");
  annualGrid_->SetColumns({{.fieldName = "Idade", .width = 60}, {.fieldName = "Custo", .width = 100}});
  annualGrid_->SetDialogs(&dialogs);
  annualGrid_->horizontalHeader()->setStretchLastSection(true);
  annualNavigator_ = MakeEditNavigator(this, annual, dialogs, "NavigatorCustosAnuais");
  annualNavigator_->SetFocusControl(annualGrid_);
  annualLabel_ = Named(MakeLabel(this, "Custos &Anuais ($/ha)", annualGrid_), "LabelCustosAnuais");

  auto* title = MakeTitleLabel(this, "&Custos");
  // The "&Custos" mnemonic (Alt+C) moves the keyboard focus to the cost grid.
  title->setBuddy(grid_);
  auto* costButtons = new QHBoxLayout;
  costButtons->addWidget(navigator_);
  costButtons->addStretch(1);
  costButtons->addWidget(catalogue_);
  // The annual values take the left part of the page, as a list of ages.
  auto* annualColumn = new QVBoxLayout;
  annualColumn->setSpacing(4);
  annualColumn->addWidget(annualLabel_);
  annualColumn->addWidget(annualGrid_, 1);
  annualColumn->addWidget(annualNavigator_, 0, Qt::AlignLeft);
  auto* annualRow = new QHBoxLayout;
  // The column and the trailing spacer both have stretch 1, so the annual block gets half of the
  // row's width and the spacer gets the other half.
  annualRow->addLayout(annualColumn, 1);
  annualRow->addStretch(1);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 8, 10, 10);
  top->setSpacing(6);
  top->addWidget(title);
  top->addWidget(grid_, 1);
  top->addLayout(costButtons);
  top->addSpacing(8);
  // The cost grid and the annual row each have stretch 1, so they share any extra height equally.
  top->addLayout(annualRow, 1);

  OnCommand(catalogue_, [this] { ButtonCatalogoClick(); });
  connect(grid_, &DbGrid::columnEntered, this, [this] { GridCustoColEnter(); });
}

TFormCusto& TFrameCusto::Picker() {
  // The QPointer becomes null if the form is destroyed, so a destroyed picker is made again on the
  // next call instead of being dangled.
  if (!picker_) picker_ = new TFormCusto(this, marquel_, catalog_);
  return *picker_;
}

void TFrameCusto::ButtonCatalogoClick() {
  // The count is taken before picking, so that FocusRowsAfter can find the first appended row. For
  // example, with 3 costs before, the new cost is the fourth row. When nothing is picked, the
  // count is unchanged and no new row exists.
  const int before = marquel_.cdsCusto().RecordCount();
  const int recNo = Picker().PickCusto("Custos");
  if (recNo >= 0) marquel_.CopyCostToCustos(recNo);
  grid_->FocusRowsAfter(before);
}

void TFrameCusto::GridCustoColEnter() {
  // The data module's hook runs only while the cost dataset is open.
  if (marquel_.cdsCusto().Active()) marquel_.CostColumnEntered();
}

bool TFrameCusto::GridCustoKeyPress(const QKeyEvent& key) const {
  // Only the unit and type columns filter keys; the Nome and Custo columns pass every key.
  const int column = grid_->currentIndex().column();
  if (column != kColUnidade && column != kColTipo) return false;
  // Shortcuts and grid commands (Ctrl+Del) are not typing.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // Keys with no text, such as the arrow keys, pass through. So "a" typed in Unidade is dropped,
  // while Tab is kept.
  return !key.text().isEmpty() && !IsNavigationKey(key.key());
}

void TFrameCusto::CostTypeChanged(TCostType type, TCostUnit unit) {
  // Any type other than Unitario takes the annual branch. For example, an annual cost in $/m3
  // shows the annual block and locks both the value and the type.
  if (type == TCostType::Unitario) {
    HideAnnualCosts();
    UnlockCusto();
  } else {
    ShowAnnualCosts();
    LockCusto();
  }
  if (unit == TCostUnit::PorM3)
    LockTipoCusto();
  else
    UnlockTipoCusto();
}

void TFrameCusto::HideAnnualCosts() {
  // The label, navigator and grid are hidden together, so no part of the annual block stays
  // visible.
  for (QWidget* w : {static_cast<QWidget*>(annualLabel_), static_cast<QWidget*>(annualNavigator_),
                     static_cast<QWidget*>(annualGrid_)})
    w->hide();
}

void TFrameCusto::ShowAnnualCosts() {
  for (QWidget* w : {static_cast<QWidget*>(annualLabel_), static_cast<QWidget*>(annualNavigator_),
                     static_cast<QWidget*>(annualGrid_)})
    w->show();
}

void TFrameCusto::SetColumnLocked(int column, bool locked) {
  grid_->SetColumnReadOnly(column, locked);
  // The colour comes from this frame's palette: the Disabled text colour for a locked column and
  // the Active one for an unlocked column, so both follow the current style.
  grid_->SetColumnForeground(column, palette().color(locked ? QPalette::Disabled : QPalette::Active, QPalette::Text));
}

void TFrameCusto::LockTipoCusto() {
  // This is column 2, TipoCusto.
  SetColumnLocked(kColTipo, true);
}

void TFrameCusto::UnlockTipoCusto() {
  SetColumnLocked(kColTipo, false);
}

void TFrameCusto::LockCusto() {
  // This is column 3, Custo.
  SetColumnLocked(kColCusto, true);
}

void TFrameCusto::UnlockCusto() {
  SetColumnLocked(kColCusto, false);
}
