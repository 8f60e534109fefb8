#pragma once
// The product catalogue page ("Catálogo de Produtos"): the catalogue's
// products with their navigator and edits, and its file commands. Both
// programs show it over their one product catalogue; they differ in the
// price label and the name of the price-evolution edit.

#include <QWidget>
#include <string>

#include "forms/DocumentFrame.h"
#include "forms/FrameSeams.h"
#include "forms/ProductPanel.h"

class TProductCatalog;

struct TProductFrameOptions {
  // The folder the file dialogs start in: the executable's.
  std::string exeDir;
  TProductPanelOptions panel = {};
};

class TFrameProduct : public QWidget, public IDocumentFrame {
public:
  // The dialogs ask for files and before deletes; the error window hides
  // when the navigator moves, inserts or deletes.
  TFrameProduct(QWidget* parent, TProductCatalog& catalog, TProductFrameOptions options, const TFrameSeams& seams);

  // "Abrir Catálogo de Produtos": loads the chosen file; false when cancelled.
  // A file that cannot be read raises and leaves the catalogue as it was.
  bool Open() override;
  // Saves under the path last read or written (else beside the executable);
  // false when nothing was written.
  bool Save() override;
  // "Salvar Produtos": saves under the chosen path, which the dialog asks
  // about when it names a file already there; false when cancelled.
  bool SaveAs() override;
  bool Changed() override;
  std::string SaveQuestion() const override { return "Salvar o catálogo de produtos?"; }
  std::string Path() const override;

  TProductPanel* Panel() const { return panel_; }

private:
  TProductCatalog& catalog_;
  TProductFrameOptions options_;
  TFrameSeams seams_;
  TProductPanel* panel_;
};
