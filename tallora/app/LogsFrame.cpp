/*
 * Builds the log assortment page as a product panel over the data module's log source, with an
 * added "Catálogo..." button that opens a product picker. The picker is created on first use, and
 * the record it returns is copied into the logs.
 */
#include "tallora/app/LogsFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/FrameKit.h"
#include "forms/ProductPanel.h"
#include "platform/dbctrls/DbGrid.h"
#include "tallora/app/ProductsForm.h"
#include "tallora/data/GrovanaData.h"

TFrameLogs::TFrameLogs(QWidget* parent, TGrovana& grovana, const TFrameSeams& seams)
    : QWidget(parent), grovana_(grovana) {
  setObjectName("FrameLogs");
  ApplyFrameFont(this);
  panel_ = new TProductPanel(this, &grovana_.dsLog(), seams.Dialogs,
                             {.listLabel = "&Toras:",
                              .gridName = "DBGridLogs",
                              .priceLabel = "&Preço de mercado:",
                              .priceEvolutionEditName = "DBEditPriceEvolutionRate"});
  catalogue_ = Named(new QPushButton("Catálogo...", this), "ButtonCatalogo");
  panel_->AddButton(catalogue_);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 8, 10, 10);
  top->setSpacing(6);
  top->addWidget(MakeTitleLabel(this, "Diâmetro de Toras e Sortimento"));
  top->addWidget(panel_, 1);

  OnCommand(catalogue_, [this] { ButtonCatalogoClick(); });
}

TFormProducts& TFrameLogs::Picker() {
  // picker_ is a QPointer, so a picker that has been deleted reads as null here and a new one is
  // built.
  if (!picker_) picker_ = new TFormProducts(this, grovana_);
  return *picker_;
}

void TFrameLogs::ButtonCatalogoClick() {
  // The log count is taken before the pick so that the grid can move to the rows added after it.
  // For example, with 3 logs before, a copied product becomes row 4. A negative record number from
  // the picker copies nothing.
  const int before = grovana_.cdsLog().RecordCount();
  const int recNo = Picker().PickProduct("Sortimento de Toras");
  if (recNo >= 0) grovana_.CopyProductToLogs(recNo);
  panel_->Grid()->FocusRowsAfter(before);
}
