// The plan page: file commands, the sensitivity box, "&Verificar" and
// "Calcular".

#include <QCheckBox>
#include <QPushButton>

#include "platform/dbctrls/DbControls.h"
#include "platform/rtl/Exceptions.h"
#include "quorva/app/QuorvaFrame.h"
#include "storage/PersistUnit.h"
#include "tests/quorva/app/QuorvaFrames.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for the plan page. Each test gets a frame built on the fixture's marquel module; it is
// created as a member initializer, so it already exists when the test body runs.
class QuorvaFrameTest : public QuorvaFramesTest {
protected:
  // Writes through the cdsQuorva dataset rather than the plan object. Post is what commits the
  // value to the record, so without it the change would stay pending in edit state.
  void SetDescricao(const std::string& text) {
    TDataSet& ds = marquel().cdsQuorva();
    ds.Edit();
    ds.FieldByName("Descricao").SetAsString(text);
    ds.Post();
  }
  // The description stored in a plan file.
  static std::string DescricaoIn(const std::string& path) {
    // Loads into a fresh persist root, so it reports what is on disk and not the in-memory plan.
    // "?" stands for a file with no plan and matches no expected value.
    TQuorvaPersist root;
    LoadComponent(path, root);
    return root.Quorvas().Count() > 0 ? root.Quorvas()[0].Descricao() : "?";
  }
  // Only save-file prompts are counted, so the size tells how many times Save had to ask for a
  // name.
  std::vector<Prompt> Saves() const { return dialogs.Prompts(Prompt::Kind::SaveFile); }

  TFrameQuorva* frame = Make<TFrameQuorva>(marquel());
};

// The plan has no file name yet, so the first Save must show the dialog.
TEST_F(QuorvaFrameTest, SaveAsksForANameUntilThePlanHasOneThenWritesWhereItCameFrom) {
  // The template's name: "Salvar Plano", cancelled.
  dialogs.AnswerFile("");
  // An empty scripted answer is a cancelled dialog: Save returns false but the dialog's options
  // are still recorded.
  EXPECT_FALSE(frame->Save());
  const std::vector<Prompt> saves = Saves();
  ASSERT_EQ(saves.size(), 1u);
  const FileDialogOptions& asked = saves[0].options;
  EXPECT_EQ(asked.title, "Salvar Plano");
  EXPECT_EQ(asked.fileName, "Plano1.dat");
  EXPECT_EQ(asked.initialDir, work.string());
  EXPECT_EQ(asked.filter, kDataFileFilter);
  EXPECT_EQ(asked.defaultExt, "dat");
  EXPECT_TRUE(asked.overwritePrompt);

  // Answering with a path gives the plan a name, and later saves write there without asking.
  const std::string fazenda = (work / "Fazenda.dat").string();
  dialogs.AnswerFile(fazenda);
  EXPECT_TRUE(frame->Save());
  EXPECT_EQ(marquel().GetFileName(), "Fazenda.dat");
  SetDescricao("Fazenda");
  EXPECT_TRUE(frame->Save());  // no dialog now
  EXPECT_EQ(DescricaoIn(fazenda), "Fazenda");
  // Two save dialogs in all: the cancelled one and the one answered with Fazenda.dat.
  EXPECT_EQ(Saves().size(), 2u);

  // Opened from another folder, it is saved back there, not in the working folder.
  const std::filesystem::path other = dir.Sub("other");
  std::filesystem::copy_file(fazenda, other / "Fazenda.dat");
  dialogs.AnswerFile((other / "Fazenda.dat").string());
  // Open uses an open-file dialog, which Saves does not count, so the total stays at two.
  EXPECT_TRUE(frame->Open());
  SetDescricao("Outra");
  EXPECT_TRUE(frame->Save());
  EXPECT_EQ(DescricaoIn((other / "Fazenda.dat").string()), "Outra");
  // The copy in the working folder keeps its older description, which shows the save went to the
  // opened file's own path.
  EXPECT_EQ(DescricaoIn(fazenda), "Fazenda");
  EXPECT_EQ(Saves().size(), 2u);
  EXPECT_TRUE(RecordedExceptions().empty());
}

// Escape after the save drops only what was typed in its own field.
TEST_F(QuorvaFrameTest, TextStillBeingTypedIsSavedAndKeptByALaterEscape) {
  // The window is shown so the edits can take focus and key events.
  Show(*window);
  auto* description = Find<DbLineEdit>(*window, "EditDescricao");
  auto* rate = Find<DbLineEdit>(*window, "EditTaxaAtratividade");
  // The tab moves focus away and commits the rate. The description is left mid-typing with no
  // focus change, so Save itself must post that pending text.
  Type(rate, "12\t");
  Type(description, "Talhao 7");
  const std::string path = (work / "Talhao.dat").string();
  dialogs.AnswerFile(path);
  EXPECT_TRUE(frame->Save());
  // The file holds the uncommitted text, so Save posted the edit before writing.
  EXPECT_EQ(DescricaoIn(path), "Talhao 7");
  Type(description, "x");
  // Escape drops only the "x" typed since the save. The saved description and the rate, committed
  // in another field, stay.
  QTest::keyClick(description, Qt::Key_Escape);
  EXPECT_EQ(TextOf(description), "Talhao 7");
  EXPECT_EQ(TextOf(rate), "12");
}

TEST_F(QuorvaFrameTest, APlanFileWithoutANameIsSavedUnderANewOne) {
  TQuorvaPersist root;
  // SetFilename is never called, so the file carries no stored name.
  root.Quorvas().Add().SetDescricao("Sem nome");
  const std::string unnamed = (work / "SemNome.dat").string();
  SaveComponent(unnamed, root);
  // As at start-up: no plan, so no name to keep either.
  window.reset();
  // The data modules are rebuilt before the new window, so no name from earlier state survives
  // into this frame.
  MakeDataModules();
  window = std::make_unique<QWidget>();
  auto* page = new TFrameQuorva(window.get(), marquel(), seams);
  dialogs.AnswerFile(unnamed);
  EXPECT_TRUE(page->Open());
  // The name stays empty although the file was chosen by path: only a name stored in the file is
  // kept.
  EXPECT_EQ(marquel().GetFileName(), "");
  dialogs.AnswerFile("");
  EXPECT_FALSE(page->Save());
  // Exactly one save dialog, the cancelled one, so the unnamed plan did ask for a name.
  EXPECT_EQ(Saves().size(), 1u);
}

// A character the file cannot hold is refused as it is entered, and by the
// save that meets it again; the edit keeps the text for correction.
TEST_F(QuorvaFrameTest, ADescriptionWithACharacterTheFileCannotHoldIsRefused) {
  Show(*window);
  auto* edit = Find<DbLineEdit>(*window, "EditDescricao");
  Type(edit, "Fazenda 🌳 東");
  // Return posts the edit, and the refusal is recorded as an exception rather than thrown out of
  // keyClick.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(RecordedExceptions(), Lines{"Não é possível gravar no arquivo o caractere '🌳' do campo Descrição"});
  // Save meets the pending text again and throws before showing any file dialog, so Saves stays
  // empty.
  EXPECT_THROW(frame->Save(), EConvertError);
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(TextOf(edit), "Fazenda 🌳 東");
  // The plan keeps the template's description, so the refused text never reached the model.
  EXPECT_EQ(plan().Descricao(), "Plano de exemplo");

  // Accented letters, "º" and the euro sign are accepted and come back unchanged from the file.
  Type(edit, "Ação nº 1 €");
  const std::string path = (work / "Acao.dat").string();
  dialogs.AnswerFile(path);
  EXPECT_TRUE(frame->Save());
  EXPECT_EQ(DescricaoIn(path), "Ação nº 1 €");
}

// The window asks about a change before either.
TEST_F(QuorvaFrameTest, NewTakesTheTemplate) {
  SetDescricao("Minha");
  // The changed description is thrown away without any question, and the template plan replaces
  // it.
  frame->New();
  EXPECT_EQ(plan().Descricao(), "Plano de exemplo");
  EXPECT_EQ(window->windowTitle().toStdString(), "Quorva - Novo Projeto");
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(QuorvaFrameTest, OpenShowsItsDialogAndAForeignFileKeepsThePlan) {
  SetDescricao("Minha");
  // The plan's address is kept to prove later that a failed open does not swap in another object.
  const TQuorva* before = &plan();
  dialogs.AnswerFile("");
  EXPECT_FALSE(frame->Open());
  const auto opens = dialogs.Prompts(Prompt::Kind::OpenFile);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].options.initialDir, work.string());
  EXPECT_EQ(opens[0].options.filter, kDataFileFilter);
  EXPECT_TRUE(opens[0].options.fileMustExist);

  // A file of another component type makes Open throw. The message names the file and the type
  // that was expected.
  dialogs.AnswerFile((exe / "Custo.dat").string());
  try {
    frame->Open();
    // Reached only if Open returned instead of throwing.
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Não foi possível ler o arquivo \"Custo.dat\": não é um arquivo de plano.\n"
              "Arquivo não contém o objeto do tipo: TQuorvaPersist");
  }
  // The same object, the model field, the dataset field and the visible edit all still show
  // "Minha".
  EXPECT_EQ(&plan(), before);
  EXPECT_EQ(plan().Descricao(), "Minha");
  EXPECT_EQ(marquel().cdsQuorva().FieldByName("Descricao").AsString(), "Minha");
  EXPECT_EQ(TextOf(Find<DbLineEdit>(*window, "EditDescricao")), "Minha");
}

TEST_F(QuorvaFrameTest, SensitivityBoxBindsTheRatesClearsAndStoresZero) {
  auto* box = Find<QCheckBox>(*window, "CheckBoxAnaliseSensibilidade");
  // These parallel arrays list each rate edit and the dataset field it binds to while the box is
  // ticked.
  const char* names[3] = {"EditTaxaJurosInicial", "EditTaxaJurosFinal", "EditTaxaJurosIncremento"};
  const Lines fields = {"TaxaJurosInicial", "TaxaJurosFinal", "IncrementoTaxaJuros"};
  // The template's plan has the range 6 to 14 by 2.
  ASSERT_TRUE(box->isChecked());
  const Lines shown = {"6", "14", "2"};
  for (int i = 0; i < 3; ++i) {
    auto* edit = Find<DbLineEdit>(*window, names[i]);
    EXPECT_EQ(edit->DataField(), fields[i]);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(TextOf(edit), shown[i]);
  }
  // Results are calculated first, so that the click can be seen to clear them.
  ASSERT_TRUE(marquel().CalculateResults());

  // A user click unticks the box: it stores 0, invalidates the results, and unbinds, disables and
  // blanks the three edits.
  box->click();
  EXPECT_EQ(plan().TemAnaliseSensibilidade(), 0);
  EXPECT_FALSE(marquel().Calculated());
  for (const char* name : names) {
    auto* edit = Find<DbLineEdit>(*window, name);
    EXPECT_EQ(edit->DataField(), "");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(TextOf(edit), "");
  }
  EXPECT_EQ(plan().TaxaJurosFinal(), 14);  // the range itself stays

  ASSERT_TRUE(marquel().CalculateResults());
  // Ticking the box again stores 1 and rebinds the edits, which show the range value kept on the
  // plan.
  box->click();
  EXPECT_EQ(plan().TemAnaliseSensibilidade(), 1);
  EXPECT_FALSE(marquel().Calculated());  // the next report recalculates
  EXPECT_EQ(TextOf(Find<DbLineEdit>(*window, "EditTaxaJurosFinal")), "14");

  // A tick in code is not a click.
  box->setChecked(false);
  // setChecked stores nothing. ShowAnaliseSensibilidade then resets the box from the plan's flag,
  // which is still 1.
  EXPECT_EQ(plan().TemAnaliseSensibilidade(), 1);
  frame->ShowAnaliseSensibilidade();
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(QuorvaFrameTest, VerifyAndReturnInAnEditCalculateWithTheTypedValue) {
  int finalAgeSeen = 0;
  // The hook records IdadeFinal at the moment of calculation, which proves the typed value was
  // posted before it.
  frame->OnCalculate = [&] { finalAgeSeen = plan().IdadeFinal(); };
  Show(*window);
  auto* finalAge = Find<DbLineEdit>(*window, "EditIdadeFinal");
  Type(finalAge, "20");
  // Return in an edit both commits "20" and starts a calculation.
  QTest::keyClick(finalAge, Qt::Key_Return);
  EXPECT_EQ(finalAgeSeen, 20);

  // Beyond the last harvest (7): invalid.
  Find<QPushButton>(*window, "ButtonVerificar")->click();
  // Verificar shows a single error list, with one code.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.Last().title, "Erros no Quorva");
  EXPECT_EQ(presenter.Last().Codes(), std::vector<int>{7});

  // The hide count is taken first, so the valid verify below can be seen to hide the list exactly
  // once.
  const int hides = presenter.hides;
  Type(finalAge, "7");
  Find<QPushButton>(*window, "ButtonVerificar")->click();  // no focus change: the button commits
  EXPECT_EQ(presenter.hides, hides + 1);
  EXPECT_EQ(plan().IdadeFinal(), 7);
  // A valid plan gets an information dialog instead, and no new error list is shown.
  EXPECT_EQ(dialogs.Texts(Prompt::Kind::Information), Lines{"Os parâmetros para cálculo do Plano estão corretos!"});
  EXPECT_EQ(presenter.shown.size(), 1u);

  // Reset so that the value seen can only come from this click.
  finalAgeSeen = 0;
  Type(finalAge, "8");
  // Calcular commits the typed "8" before calling OnCalculate.
  Find<QPushButton>(*window, "ButtonCalcular")->click();
  EXPECT_EQ(finalAgeSeen, 8);
  EXPECT_TRUE(RecordedExceptions().empty());
}

}  // namespace
