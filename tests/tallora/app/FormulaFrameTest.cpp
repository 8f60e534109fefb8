// The formula catalogue page: its workbench, the protection of the standard
// formulas, the associated-formula picker and the file commands.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "platform/dbctrls/DbGrid.h"
#include "platform/dbctrls/DbNavigator.h"
#include "tallora/app/EquationsForm.h"
#include "tallora/app/FormulaFrame.h"
#include "tests/support/gui/Modal.h"
#include "tests/tallora/app/TalloraFrames.h"

namespace {

using B = DbNavigator::Button;

// Each test gets its own TFrameFormula, made by the base fixture's Make in a member initializer,
// and works on the data module's formula table.
class FormulaFrameTest : public TalloraFramesTest {
protected:
  TDataSet& Formulas() { return grovana().cdsFormula(); }
  // Appends a valid formula of the catalogue with that text and moves there.
  void AddFormula(const std::string& expression, const std::string& description = "Teste", int associated = 0) {
    // Post leaves the dataset on the new record, so a caller may read its Id right afterwards, as
    // the associated-formula test does.
    Formulas().Append();
    Formulas().FieldByName("Description").SetAsString(description);
    Formulas().FieldByName("AssociatedFormula").SetAsInteger(associated);
    Formulas().FieldByName("Author").SetAsString("Equipe");
    Formulas().FieldByName("EquationType").SetAsString("Equação de Volume");
    Formulas().FieldByName("Expression").SetAsString(expression);
    Formulas().Post();
  }
  void SetVariable(int row, const char* name, const char* value) {
    // The table takes ownership of the new items; column 0 holds the variable's name, column 1 its
    // value.
    frame->Variables()->setItem(row, 0, new QTableWidgetItem(name));
    frame->Variables()->setItem(row, 1, new QTableWidgetItem(value));
  }
  std::string Result() const { return frame->Result()->text().toStdString(); }

  TFrameFormula* frame = Make<TFrameFormula>();
};

TEST_F(FormulaFrameTest, AssignThenEvaluateShowsFourDecimals) {
  AddFormula("2*A");
  Show(*window);
  // A comma decimal: A = 1.5, so 2*A = 3 is shown as "3,0000".
  SetVariable(0, "A", "1,5");
  Find<QPushButton>(*window, "ButtonSet")->click();
  Find<QPushButton>(*window, "ButtonEvaluate")->click();
  EXPECT_EQ(Result(), "3,0000");
  EXPECT_EQ(frame->RememberedFormula(), grovana().FindFormula(Formulas().FieldByName("Id").AsInteger()));

  // Return in an edit evaluates the current text; A keeps its value.
  frame->Result()->clear();
  Type(Find<DbTextEdit>(*window, "DBMemoExpression"), "A*A");
  Find<DbLineEdit>(*window, "DBEditDescription")->setFocus();
  // Return is pressed in the description edit, not in the memo that was typed into; A*A with A
  // still 1.5 gives 2.25, shown as "2,2500".
  QTest::keyClick(Find<DbLineEdit>(*window, "DBEditDescription"), Qt::Key_Return);
  EXPECT_EQ(Result(), "2,2500");
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(FormulaFrameTest, ABadValueNamesItsVariableAndStopsThere) {
  AddFormula("A+B");
  SetVariable(0, "A", "1");
  SetVariable(1, "B", "2");
  Find<QPushButton>(*window, "ButtonSet")->click();
  // The first Set assigned A = 1 and B = 2; this second one fails on row 0's "x", so row 1's A = 5
  // is never assigned and A+B stays 1 + 2 = 3.
  SetVariable(0, "B", "x");
  SetVariable(1, "A", "5");
  Find<QPushButton>(*window, "ButtonSet")->click();
  EXPECT_EQ(RecordedExceptions(), std::vector<std::string>{"Erro de Valor da variavel B"});
  Find<QPushButton>(*window, "ButtonEvaluate")->click();
  EXPECT_EQ(Result(), "3,0000");  // A was not assigned 5
}

TEST_F(FormulaFrameTest, CompilingABadTextRaisesItsSyntaxErrorAndKeepsTheText) {
  AddFormula("2*A");
  Show(*window);
  auto* expression = Find<DbTextEdit>(*window, "DBMemoExpression");
  Type(expression, "2*(A");
  Find<QPushButton>(*window, "ButtonCompile")->click();
  ASSERT_EQ(RecordedExceptions().size(), 1u);
  // rfind from position 0 returning 0 is a prefix test on the syntax message.
  EXPECT_EQ(RecordedExceptions()[0].rfind("Erro de sintaxe na expressão", 0), 0u) << RecordedExceptions()[0];
  EXPECT_EQ(expression->toPlainText().toStdString(), "2*(A");
}

TEST_F(FormulaFrameTest, EveryNavigationResetsTheWorkbench) {
  AddFormula("2*A");
  SetVariable(0, "A", "1,5");
  Find<QPushButton>(*window, "ButtonSet")->click();
  Find<QPushButton>(*window, "ButtonEvaluate")->click();
  ASSERT_EQ(Result(), "3,0000");
  const int hides = presenter.hides;

  frame->Navigator()->ClickButton(B::Prior);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(frame->RememberedFormula(), nullptr);
  EXPECT_EQ(frame->Variables()->item(0, 0)->text().toStdString(), "");
  EXPECT_EQ(frame->Variables()->item(0, 1)->text().toStdString(), "");
  // A higher hide count shows that navigating also hid the error window.
  EXPECT_GT(presenter.hides, hides);

  // The grid moves too.
  SetVariable(0, "A", "1");
  frame->Result()->setText("9");
  // Grid row 0 is record 1, since RecNo counts from 1.
  frame->Grid()->setCurrentIndex(frame->Grid()->model()->index(0, 1));
  EXPECT_EQ(Formulas().RecNo(), 1);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(frame->Variables()->item(0, 0)->text().toStdString(), "");
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(FormulaFrameTest, StandardFormulasSurviveNavigatorAndGridDeletes) {
  Show(*window);
  Formulas().SetRecNo(3);                      // Id 2
  // The navigator refuses a standard formula without asking; no answer is scripted, so a question
  // would have failed the test.
  frame->Navigator()->ClickButton(B::Delete);  // silently refused: no question either
  EXPECT_EQ(Formulas().RecordCount(), 4);
  EXPECT_TRUE(dialogs.Prompts().empty());
  EXPECT_TRUE(RecordedExceptions().empty());

  frame->Grid()->setFocus();
  dialogs.Answer(TMsgDlgBtn::No);
  // Ctrl+Delete in the grid asks first: after No nothing happens, after Yes the refusal is raised
  // and recorded.
  QTest::keyClick(frame->Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(RecordedExceptions().empty());
  dialogs.Answer(TMsgDlgBtn::Yes);
  QTest::keyClick(frame->Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(RecordedExceptions(), std::vector<std::string>{"Esta Fórmula não pode ser excluida!"});
  EXPECT_EQ(Formulas().RecordCount(), 4);
  EXPECT_EQ(dialogs.Texts(Prompt::Kind::YesNo),
            (std::vector<std::string>{"Excluir o registro?", "Excluir o registro?"}));

  // A formula of the user's goes, after the question.
  AddFormula("1");
  dialogs.Answer(TMsgDlgBtn::Yes);
  // The added formula made 5 records; Yes deletes it and brings the count back to 4.
  frame->Navigator()->ClickButton(B::Delete);
  EXPECT_EQ(Formulas().RecordCount(), 4);
}

// Refused before the question, which the dialogs would fail.
TEST_F(FormulaFrameTest, AFormulaNamedAsAssociatedFormulaIsNotDeleted) {
  AddFormula("X", "Integral C");
  // The second formula's associated formula is the first's Id, read right after its Post; Prior
  // then moves back to the first.
  AddFormula("D*X", "Sortimento B", Formulas().FieldByName("Id").AsInteger());
  Formulas().Prior();
  frame->Navigator()->ClickButton(B::Delete);
  QTest::keyClick(frame->Grid(), Qt::Key_Delete, Qt::ControlModifier);
  // EXPECT_THROW catches this exception itself, so only the navigator's and the grid's refusals
  // are recorded: two equal messages.
  EXPECT_THROW(Formulas().Delete(), Exception);
  EXPECT_EQ(RecordedExceptions(), std::vector<std::string>(2,
                                                           "A fórmula \"Integral C\" não pode ser excluída: é a "
                                                           "Fórmula Associada de \"Sortimento B\"."));
}

TEST_F(FormulaFrameTest, AssociatedFormulaPickerOffersBothIntegralTypes) {
  AddFormula("1");
  Formulas().Edit();
  Formulas().FieldByName("EquationType").SetAsString("Integral da Equação de Sortimento Elevada ao Quadrado");
  Formulas().FieldByName("Description").SetAsString("Integral digitada");
  Formulas().Post();
  const int typed = Formulas().FieldByName("Id").AsInteger();
  // Record 3 is the formula with Id 2, whose associated formula the picker sets.
  Formulas().SetRecNo(3);  // the taper

  std::vector<std::string> listed;
  // The handler is set before the click because the button opens the picker modally and returns
  // only after it closes.
  WhenModal([&](QDialog& d) {
    auto& picker = static_cast<TFormEquations&>(d);
    EXPECT_EQ(picker.windowTitle().toStdString(), "Integral da Função da Forma 2");
    for (int i = 0; i < picker.List()->count(); ++i) listed.push_back(picker.List()->item(i)->text().toStdString());
    // Row 1 is the formula with the retyped integral type, so Id 2 ends up associated with it
    // while the dataset comes back to record 3 in Browse.
    picker.List()->setCurrentRow(1);
    picker.OkButton()->click();
  });
  Find<QPushButton>(*window, "ButtonCatalogo")->click();
  EXPECT_EQ(listed, (std::vector<std::string>{grovana().FindFormula(3)->Description(), "Integral digitada"}));
  EXPECT_EQ(Formulas().RecNo(), 3);
  EXPECT_EQ(Formulas().State(), TDataSetState::Browse);
  EXPECT_EQ(grovana().FindFormula(2)->AssociatedFormula(), typed);
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(FormulaFrameTest, FileCommandsAskWithTheirTitles) {
  const std::string other = (work / "Minhas.dat").string();
  // Save and Open get the same path, so the catalogue just written is read back; opening clears
  // the variables table.
  dialogs.AnswerFile(other);
  EXPECT_TRUE(frame->SaveAs());
  SetVariable(0, "A", "1");
  dialogs.AnswerFile(other);
  EXPECT_TRUE(frame->Open());
  EXPECT_EQ(frame->Variables()->item(0, 0)->text().toStdString(), "");
  const auto saves = dialogs.Prompts(Prompt::Kind::SaveFile);
  const auto opens = dialogs.Prompts(Prompt::Kind::OpenFile);
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(saves[0].options.title, "Salvar Fórmulas");
  EXPECT_TRUE(saves[0].options.overwritePrompt);
  EXPECT_EQ(opens[0].options.title, "Abrir Catálogo de Fórmulas");
  EXPECT_EQ(opens[0].options.initialDir, exe.string());
  EXPECT_EQ(opens[0].options.filter, kDataFileFilter);
}

}  // namespace
