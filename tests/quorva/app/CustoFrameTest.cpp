// The plan's cost page: the columns that follow the cost type, the pick-list
// columns that take no typing, and the question when a cost stops being
// annual.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPalette>

#include "platform/dbctrls/DbGrid.h"
#include "platform/dbctrls/DbNavigator.h"
#include "quorva/app/CustoFrame.h"
#include "tests/quorva/app/QuorvaFrames.h"

namespace {

class CustoFrameTest : public QuorvaFramesTest {
protected:
  CustoFrameTest() {
    // Sends the main window's cost-type hook back to the frame. frame is set by its member
    // initializer before this body runs, and the hook only fires later.
    mainWindow.costTypeChanged = [this](TCostType type, TCostUnit unit) { frame->CostTypeChanged(type, unit); };
  }
  QModelIndex Cell(int row, int column) const { return grid->model()->index(row, column); }
  // Editability is read from the grid model's flags for the cell.
  bool Editable(int row, int column) const { return grid->model()->flags(Cell(row, column)) & Qt::ItemIsEditable; }
  QColor Foreground(int row, int column) const {
    return grid->model()->data(Cell(row, column), Qt::ForegroundRole).value<QColor>();
  }
  // The disabled and active text colours of the frame's palette. The first test asserts they
  // differ, so the colour checks mean something.
  QColor Grey() const { return frame->palette().color(QPalette::Disabled, QPalette::Text); }
  QColor Black() const { return frame->palette().color(QPalette::Active, QPalette::Text); }
  TDataSet& costs() { return marquel().cdsCusto(); }
  // Puts the grid's current cell there, with the focus.
  void Select(int row, int column) {
    grid->setFocus();
    grid->setCurrentIndex(Cell(row, column));
    // Grid rows count from 0 and RecNo from 1, so row r is record r+1. The assert checks that the
    // grid moved the dataset.
    ASSERT_EQ(costs().RecNo(), row + 1);
  }

  // Declared before grid, which reads frame during its own initialisation.
  TFrameCusto* frame = Make<TFrameCusto>(marquel(), catalog());
  DbGrid* grid = frame->Grid();
};

// The template's costs: Implantação ($/ha, Unitario), Manutenção ($/ha,
// Anual, seven annual values), Colheita ($/m3, Unitario).

TEST_F(CustoFrameTest, ColumnsAndAnnualValuesFollowTheCurrentCost) {
  ASSERT_NE(Grey(), Black());
  // Record 3, Colheita, is one-off. Its type is locked and grey, its cost is editable, and the
  // annual grid, label and navigator are hidden.
  costs().SetRecNo(3);
  EXPECT_FALSE(Editable(2, TFrameCusto::kColTipo));
  EXPECT_EQ(Foreground(2, TFrameCusto::kColTipo), Grey());
  EXPECT_TRUE(Editable(2, TFrameCusto::kColCusto));
  EXPECT_EQ(Foreground(2, TFrameCusto::kColCusto), Black());
  EXPECT_TRUE(frame->AnnualGrid()->isHidden());
  EXPECT_TRUE(Find<QWidget>(*window, "LabelCustosAnuais")->isHidden());
  EXPECT_TRUE(Find<QWidget>(*window, "NavigatorCustosAnuais")->isHidden());

  // Record 2, Manutenção, is annual. Its type is editable, its cost is locked and grey, and the
  // annual grid lists its seven values.
  costs().SetRecNo(2);
  EXPECT_TRUE(Editable(1, TFrameCusto::kColTipo));
  EXPECT_EQ(Foreground(1, TFrameCusto::kColTipo), Black());
  EXPECT_FALSE(Editable(1, TFrameCusto::kColCusto));
  EXPECT_EQ(Foreground(1, TFrameCusto::kColCusto), Grey());
  EXPECT_FALSE(frame->AnnualGrid()->isHidden());
  EXPECT_EQ(frame->AnnualGrid()->model()->rowCount(), 7);

  // Per cubic metre is always one-off: the post turns it so.
  costs().Edit();
  costs().FieldByName("UnidadeMedida").SetAsString("$/m3");
  costs().Post();
  EXPECT_EQ(plan().Custos()[1].TipoCusto(), "Unitario");
  EXPECT_FALSE(Editable(1, TFrameCusto::kColTipo));
  EXPECT_TRUE(Editable(1, TFrameCusto::kColCusto));
  EXPECT_TRUE(frame->AnnualGrid()->isHidden());
  // The hook was called with the one-off type and the unit, as the last recorded call shows.
  EXPECT_EQ(mainWindow.calls.back(), "cost one-off $/M3");
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(CustoFrameTest, UnitAndTypeTakeNoTypedCharactersNameAndValueDo) {
  Show(*window);
  for (int column : {TFrameCusto::kColUnidade, TFrameCusto::kColTipo}) {
    SCOPED_TRACE(column);
    Select(1, column);
    // Typing on a pick-list cell opens no editor and leaves the dataset in Browse.
    Keys("Ax 1");
    EXPECT_EQ(grid->CellEditor(), nullptr);
    EXPECT_EQ(costs().State(), TDataSetState::Browse);
    // The pick list open: its keyboard search does not choose either.
    QTest::keyClick(grid, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(grid->CellEditor());
    ASSERT_NE(combo, nullptr);
    const QString before = combo->currentText();
    Keys("AUx$");
    EXPECT_EQ(combo->currentText(), before);
    // Nor the list dropped down.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Typing into the dropped list and pressing Return does not change the value either.
    QTest::keyClicks(list, column == TFrameCusto::kColTipo ? "U" : "$");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), before);
    // Return closes the combo and Escape leaves the cell editor, so the next column starts clean.
    QTest::keyClick(combo, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Escape);
  }
  EXPECT_EQ(plan().Custos()[1].UnidadeMedida(), "$/ha");
  EXPECT_EQ(plan().Custos()[1].TipoCusto(), "Anual");

  // Name and value cells take typed text. Return writes each cell, and the post stores both.
  Select(0, TFrameCusto::kColNome);
  Keys("Preparo");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Select(0, TFrameCusto::kColCusto);
  Keys("1234");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  costs().Post();
  EXPECT_EQ(plan().Custos()[0].Nome(), "Preparo");
  EXPECT_EQ(plan().Custos()[0].Custo(), 1234);

  // Commands still reach the grid there.
  Select(2, TFrameCusto::kColTipo);
  // Ctrl+Delete on a pick-list cell still asks to delete, and the scripted No keeps the record.
  dialogs.Answer(TMsgDlgBtn::No);
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(dialogs.Texts(Prompt::Kind::YesNo), std::vector<std::string>{"Excluir o registro?"});
  EXPECT_TRUE(RecordedExceptions().empty());
}

// The annual values' "+" hands the keys to its new row.
TEST_F(CustoFrameTest, TheAnnualInsertGivesTheKeysToTheNewRow) {
  Show(*window);
  Select(1, TFrameCusto::kColNome);
  Find<DbNavigator>(*window, "NavigatorCustosAnuais")->ClickButton(DbNavigator::Button::Insert);
  // Idade 9, then Tab to the cost column, 50 and Return. The parent cost stays Manutenção.
  Keys("9\t50\r");
  EXPECT_EQ(marquel().cdsCustoAnual().FieldByName("Idade").AsInteger(), 9);
  EXPECT_EQ(marquel().cdsCustoAnual().FieldByName("Custo").AsFloat(), 50);
  EXPECT_EQ(plan().Custos()[1].Nome(), "Manutenção");
}

TEST_F(CustoFrameTest, AnnualToUnitarioAsksOnceAlsoAfterAColumnEnter) {
  Show(*window);
  Select(1, TFrameCusto::kColTipo);
  QTest::keyClick(grid, Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(grid->CellEditor());
  ASSERT_NE(combo, nullptr);
  const int unitario = combo->findText("Unitario");
  // Setting the index and emitting activated stands for a user's pick, which writes Unitario at
  // once.
  combo->setCurrentIndex(unitario);
  emit combo->activated(unitario);
  EXPECT_EQ(costs().FieldByName("TipoCusto").AsString(), "Unitario");
  QTest::keyClick(combo, Qt::Key_Tab);  // into "Custo": the column enter runs the scroll rules
  EXPECT_EQ(grid->currentIndex().column(), TFrameCusto::kColCusto);
  ASSERT_EQ(costs().State(), TDataSetState::Edit);

  // Answering No keeps the cost annual, with its seven values and the annual grid. The question
  // comes up only once, even after the column enter.
  dialogs.Answer(TMsgDlgBtn::No);
  Find<DbNavigator>(*window, "DBNavigator")->ClickButton(DbNavigator::Button::Post);
  EXPECT_EQ(dialogs.Texts(Prompt::Kind::YesNo), std::vector<std::string>{kMsgCostTypeToUnitario});
  EXPECT_EQ(plan().Custos()[1].TipoCusto(), "Anual");
  EXPECT_EQ(plan().Custos()[1].CustosAnuais().Count(), 7);
  EXPECT_FALSE(frame->AnnualGrid()->isHidden());
  EXPECT_TRUE(RecordedExceptions().empty());
}

}  // namespace
