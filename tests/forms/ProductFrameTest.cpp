// The shared product catalogue frame and the catalogue picker, over a
// product catalogue of their own.

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "forms/CatalogPicker.h"
#include "forms/ProductFrame.h"
#include "platform/dbctrls/DbGrid.h"
#include "platform/dbctrls/DbNavigator.h"
#include "storage/ProductCatalog.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/GuiSupport.h"
#include "tests/support/gui/Modal.h"

namespace fs = std::filesystem;

namespace {

using B = DbNavigator::Button;

// Fixture with its own product catalogue holding three products. Record numbers 1 to 3 are
// Laminação, Serraria and Celulose, in that order.
class ProductFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The picker test relies on this order, since record 3 must be "Celulose". First() takes the
    // cursor back from the last appended row.
    for (const char* name : {"Laminação", "Serraria", "Celulose"}) Add(name);
    catalog_->cdsProduct().First();
  }

  // All rows share the same diameter, size and price, so only the name tells them apart.
  void Add(const std::string& name) {
    TDataSet& ds = catalog_->cdsProduct();
    ds.Append();
    ds.FieldByName("Name").SetAsString(name);
    ds.FieldByName("MinDiameter").SetAsFloat(10);
    ds.FieldByName("Size").SetAsFloat(2.4);
    ds.FieldByName("Price").SetAsFloat(50);
    ds.Post();
  }
  // Builds the frame in the fixture window with a custom price caption. The frame gets its own
  // presenter, apart from the catalogue's, so tests can tell which side hid the error window. The
  // window parents the frame and the layout, so both go when window_ is destroyed.
  TFrameProduct* MakeFrame() {
    TProductFrameOptions options{.exeDir = exe_.string(), .panel = {}};
    options.panel.priceLabel = "Preço de &mercado:";
    auto* frame = new TFrameProduct(window_.get(), *catalog_, options,
                                    TFrameSeams{dialogs_, framePresenter_, documents_});
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(frame);
    window_->resize(480, 360);
    return frame;
  }
  // Reads the name at the catalogue's current record, which Pick moves.
  std::string NameAt() const { return catalog_->cdsProduct().FieldByName("Name").AsString(); }

  // Members initialise in declaration order. The folders must exist before the paths, the document
  // folder and the catalogue that use them.
  TempDir dir_;
  fs::path exe_ = dir_.Sub("exe"), work_ = dir_.Sub("work");
  ScriptedDialogs dialogs_;
  RecordingPresenter modulePresenter_, framePresenter_;
  TDocumentFolder documents_{work_.string()};
  TErrorList errors_;
  // The catalogue checks each product through the product's own Validate, which fills the error
  // list it is given.
  std::unique_ptr<TProductCatalog> catalog_ = std::make_unique<TProductCatalog>(
      TDataFolders{exe_.string(), work_.string()}, TDataSeams{dialogs_, modulePresenter_}, errors_,
      TProductCatalogOptions{.Validate = [](const TProduct& p, TErrorList& e) { return p.Validate(e); }});
  // Declared last, so the window and the frame it owns are destroyed first, before the catalogue
  // and fakes the frame was given.
  std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
};

TEST_F(ProductFrameTest, FileCommandsAskWithTheirTitlesFolderAndFilter) {
  TFrameProduct* frame = MakeFrame();
  EXPECT_EQ(frame->Panel()->PriceLabel()->text().toStdString(), "Preço de &mercado:");
  // Saving as a second file in the work folder moves the catalogue's root file name to
  // "Outros.dat".
  const std::string other = (work_ / "Outros.dat").string();

  dialogs_.AnswerFile(other);
  EXPECT_TRUE(frame->SaveAs());
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(catalog_->Root().Filename(), "Outros.dat");

  catalog_->cdsProduct().Last();
  catalog_->cdsProduct().Delete();
  // After the delete, two records are written to Outros.dat, and the Open below reads them back.
  frame->Save();  // where it was saved last
  dialogs_.AnswerFile(other);
  EXPECT_TRUE(frame->Open());
  EXPECT_EQ(catalog_->cdsProduct().RecordCount(), 2);

  // An empty file answer acts as a cancelled dialog, so Open and SaveAs both report false.
  dialogs_.AnswerFile("");
  EXPECT_FALSE(frame->Open());
  dialogs_.AnswerFile("");
  EXPECT_FALSE(frame->SaveAs());

  // Each kind has two prompts: one from the successful call and one from the cancelled call. The
  // plain Save adds none. Only the first of each pair is checked for its settings.
  const std::vector<Prompt> opens = dialogs_.Prompts(Prompt::Kind::OpenFile);
  const std::vector<Prompt> saves = dialogs_.Prompts(Prompt::Kind::SaveFile);
  ASSERT_EQ(opens.size(), 2u);
  ASSERT_EQ(saves.size(), 2u);
  for (const Prompt& p : {opens[0], saves[0]}) {
    EXPECT_EQ(p.options.filter, "Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(p.options.defaultExt, "dat");
    EXPECT_EQ(p.options.initialDir, exe_.string());
  }
  // Opening and saving use different titles, and only saving asks before overwriting.
  EXPECT_EQ(opens[0].options.title, "Abrir Catálogo de Produtos");
  EXPECT_EQ(saves[0].options.title, "Salvar Produtos");
  EXPECT_TRUE(saves[0].options.overwritePrompt);
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(ProductFrameTest, MovingInsertingAndDeletingHideTheErrorWindowPostingDoesNot) {
  TFrameProduct* frame = MakeFrame();
  DbNavigator* nav = frame->findChild<DbNavigator*>("DBNavigator");
  ASSERT_NE(nav, nullptr);
  // Starts on the middle record so that both Next and Prior really move.
  catalog_->cdsProduct().SetRecNo(2);
  // Taken as a baseline, because the catalogue's own presenter may already have counted hides
  // while the fixture appended.
  const int moduleHides = modulePresenter_.hides;

  nav->ClickButton(B::Next);
  EXPECT_EQ(framePresenter_.hides, 1);
  nav->ClickButton(B::Prior);
  EXPECT_EQ(framePresenter_.hides, 2);
  catalog_->cdsProduct().Edit();
  nav->ClickButton(B::Post);
  EXPECT_EQ(catalog_->cdsProduct().State(), TDataSetState::Browse);
  EXPECT_EQ(framePresenter_.hides, 2);
  EXPECT_EQ(modulePresenter_.hides, moduleHides + 1);  // the valid post's own

  nav->ClickButton(B::Insert);
  EXPECT_EQ(framePresenter_.hides, 3);
  nav->ClickButton(B::Post);  // an empty product: stored, and its errors shown
  EXPECT_EQ(modulePresenter_.shown.size(), 1u);
  EXPECT_EQ(framePresenter_.hides, 3);
  // Three fixture rows plus the inserted empty one.
  EXPECT_EQ(catalog_->cdsProduct().RecordCount(), 4);

  // The scripted Yes answers the delete confirmation, so the record goes.
  dialogs_.Answer(TMsgDlgBtn::Yes);
  nav->ClickButton(B::Delete);
  EXPECT_EQ(framePresenter_.hides, 4);
  EXPECT_EQ(catalog_->cdsProduct().RecordCount(), 3);
  EXPECT_TRUE(RecordedExceptions().empty());
}

// The picker alone: its callbacks get record numbers from 1.
TEST_F(ProductFrameTest, PickerCopiesByDoubleClickAndAnswersTheRecordOnOk) {
  // copied collects the record numbers handed to copyOne, and all counts copyAll calls.
  std::vector<int> copied;
  int all = 0;
  TCatalogPicker picker(window_.get(), {.source = &catalog_->dsProduct(),
                                        .columns = {{"Name", "Nome"}},
                                        .copyOne = [&](int n) { copied.push_back(n); },
                                        .copyAll = [&] { ++all; },
                                        .caption = "Produtos"});
  EXPECT_EQ(picker.windowTitle().toStdString(), "Produtos");
  EXPECT_EQ(picker.Grid()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Nome");

  // Runs inside Pick's modal loop. It clicks and then double-clicks grid row index 2, which is
  // record 3. The double-click copies without closing the dialog, and OK then closes it.
  WhenModal([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Escolha");
    DbGrid* grid = picker.Grid();
    const QPoint at = grid->visualRect(grid->model()->index(2, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(d.isVisible());
    picker.OkButton()->click();
  });
  // OK answers the current record and leaves the dataset cursor there, which NameAt reads.
  EXPECT_EQ(picker.Pick("Escolha"), 3);
  EXPECT_EQ(copied, std::vector<int>{3});
  EXPECT_EQ(NameAt(), "Celulose");

  // The all button and Cancel both close with -1. Only the all button calls copyAll.
  WhenModal([&](QDialog&) { picker.AllButton()->click(); });
  EXPECT_EQ(picker.Pick("Escolha"), -1);
  EXPECT_EQ(all, 1);
  WhenModal([&](QDialog&) { picker.CancelButton()->click(); });
  EXPECT_EQ(picker.Pick("Escolha"), -1);

  // An empty catalogue still answers 0 on OK.
  while (!catalog_->cdsProduct().IsEmpty()) catalog_->cdsProduct().Delete();
  // With no rows, OK answers 0 and no copy callback fires.
  WhenModal([&](QDialog&) { picker.OkButton()->click(); });
  EXPECT_EQ(picker.Pick("Escolha"), 0);
  EXPECT_EQ(copied, std::vector<int>{3});
  EXPECT_TRUE(RecordedExceptions().empty());
}

}  // namespace
