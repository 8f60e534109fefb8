/*
 * Gives the shared product-catalogue frame this program's labels, object names and executable
 * folder, and builds that frame over the catalogue's products.
 */
#include "quorva/app/ProductCatalogFrame.h"

#include "quorva/model/CatalogData.h"

TProductFrameOptions QuorvaProductFrameOptions(const TCatalog& catalog) {
  return {.exeDir = catalog.Folders().ExeDir,
          .panel = {.listLabel = "&Produtos:",
                    .gridName = "DBGridProducts",
                    .priceLabel = "Preço de &mercado:",
                    .priceEvolutionEditName = "DBEditPriceEvolutionRate"}};
}

TFrameProduct* MakeProductFrame(QWidget* parent, TCatalog& catalog, const TFrameSeams& seams) {
  return new TFrameProduct(parent, catalog.Products(), QuorvaProductFrameOptions(catalog), seams);
}
