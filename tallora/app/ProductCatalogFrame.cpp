/*
 * Supplies the product catalogue page's settings, namely the program folder and the panel's labels
 * and control names, and builds that page over the data module's product catalogue.
 */
#include "tallora/app/ProductCatalogFrame.h"

#include "tallora/data/GrovanaData.h"

TProductFrameOptions TalloraProductFrameOptions(const TGrovana& grovana) {
  return {.exeDir = grovana.Folders().ExeDir,
          .panel = {.listLabel = "&Produtos:",
                    .gridName = "DBGridProducts",
                    .priceLabel = "&Preço de mercado:",
                    .priceEvolutionEditName = "DBEditPriceEvolution"}};
}

TFrameProduct* MakeProductFrame(QWidget* parent, TGrovana& grovana, const TFrameSeams& seams) {
  return new TFrameProduct(parent, grovana.Products(), TalloraProductFrameOptions(grovana), seams);
}
