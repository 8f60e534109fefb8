/*
 * Main window of the program. It has a data-entry page, whose tree selects one frame per input
 * page, and a result page that shows the calculated report and can show a growth chart. The data
 * module reports thinning inserts, posts and deletes through ItemPosted, ItemDeleted and
 * SelectItem, which keep the "Desbastes" branch in step. Moving to the result page runs the
 * calculation; if it fails, the errors are shown and the page change is refused. The constructor's
 * order matters: frames exist before BuildTree links nodes to them, and RefreshTree runs after
 * StartSimulation so the tree lists the new simulation's thinnings.
 */
#include "tallora/app/TalloraForm.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "forms/AboutForm.h"
#include "forms/DocumentFrame.h"
#include "model/growth/ResultUnit.h"
#include "model/growth/SimulationUnit.h"
#include "model/items/ErrorsUnit.h"
#include "platform/dbctrls/DbControls.h"
#include "platform/dbctrls/DbNavigator.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Guard.h"
#include "platform/richedit/RtfView.h"
#include "platform/rtl/Exceptions.h"
#include "tallora/app/EquationsFrame.h"
#include "tallora/app/FormulaFrame.h"
#include "tallora/app/GraphicForm.h"
#include "tallora/app/InventoryFrame.h"
#include "tallora/app/ListOptionsFrame.h"
#include "tallora/app/LogsFrame.h"
#include "tallora/app/ProductCatalogFrame.h"
#include "tallora/app/ShapeFunctionEquationFrame.h"
#include "tallora/app/SimulationFrame.h"
#include "tallora/app/SiteIndexEquationFrame.h"
#include "tallora/app/TalloraContent.h"
#include "tallora/app/ThinCollectionFrame.h"
#include "tallora/app/ThinFrame.h"
#include "tallora/app/VolumeEquationFrame.h"
#include "tallora/data/GrovanaData.h"
#include "widgets/gbOutBar.h"

namespace {

constexpr int kEntryPage = 0;
constexpr int kResultPage = 1;

// The window's own size and program name always override the caller's values. The about opener is
// filled in only when the caller supplied none.
TMainWindowOptions TalloraOptions(TMainWindowOptions options, std::function<void()> about) {
  options.programName = TFormTallora::kProgramName;
  options.clientWidth = 804;
  options.clientHeight = 555;
  options.itemsWidth = 212;
  options.captionHeight = 13;
  if (!options.aboutOpener) options.aboutOpener = std::move(about);
  return options;
}

// Used both when building and when renaming thinning nodes, so both give the same text; for
// example, age 12 gives "Idade 12".
std::string AgeText(int age) {
  return "Idade " + std::to_string(age);
}

}  // namespace

// The about lambda captures this but runs only after construction, when Seams() is available.
TFormTallora::TFormTallora(TGrovana& grovana, TWindowSeams seams, TMainWindowOptions options)
    : TMainWindow(std::move(seams),
                  TalloraOptions(std::move(options),
                                 [this] { ShowAbout(TalloraAboutContent(), Seams().Shell, Seams().Frames.Dialogs); })),
      grovana_(grovana),
      result_(std::make_unique<TResult>()) {
  setObjectName("FormTallora");
  BuildMenus();

  TGBOutBarGroup* entry = AddPage("Entrada de Dados", "OutBarGroupSimulation");
  TGBOutBarGroup* results = AddPage("Resultado", "OutBarGroupResult");

  toolBar_ = AddEntryToolbar(entry, menuItens_);
  AddItemsArea(entry, menuItens_);
  const TFrameSeams& frames = Seams().Frames;
  frameSimulation_ = ItemsArea().AddFrame(new TFrameSimulation(nullptr, grovana_, frames), "FrameSimulation");
  frameInventory_ = ItemsArea().AddFrame(new TFrameInventory(nullptr, grovana_), "FrameInventory");
  frameListOptions_ = ItemsArea().AddFrame(new TFrameListOptions(nullptr, grovana_), "FrameListOptions");
  frameThinCollection_ = ItemsArea().AddFrame(new TFrameThinCollection(nullptr, grovana_, frames),
                                              "FrameThinCollection");
  frameThin_ = ItemsArea().AddFrame(new TFrameThin(nullptr, grovana_), "FrameThin");
  frameEquations_ = ItemsArea().AddFrame(new TFrameEquations(nullptr, grovana_), "FrameEquations");
  frameSiteIndex_ = ItemsArea().AddFrame(new TFrameSiteIndexEquation(nullptr, grovana_), "FrameSiteIndexEquation");
  frameVolume_ = ItemsArea().AddFrame(new TFrameVolumeEquation(nullptr, grovana_), "FrameVolumeEquation");
  frameShapeFunction_ = ItemsArea().AddFrame(new TFrameShapeFunctionEquation(nullptr, grovana_),
                                             "FrameShapeFunctionEquation");
  frameLogs_ = ItemsArea().AddFrame(new TFrameLogs(nullptr, grovana_, frames), "FrameLogs");
  frameProduct_ = ItemsArea().AddFrame(MakeProductFrame(nullptr, grovana_, frames), "FrameProduct");
  frameFormula_ = ItemsArea().AddFrame(new TFrameFormula(nullptr, grovana_, frames), "FrameFormula");

  // On this window the simulation page names the species in its title.
  QLabel* title = frameSimulation_->TitleLabel();
  title->setText(QString::fromUtf8(kSpeciesTitle));
  title->setFont(PixelFont("Arial", 21, fsBold | fsItalic));
  title->setStyleSheet(QStringLiteral("color: #008000;"));
  frameSimulation_->SetSpeciesVisible(false);
  // Calculating from the simulation page switches straight to the result page.
  frameSimulation_->OnCalculate = [this] { ShowResults(); };

  AddReportToolbar(results, "OutBarToolbarResult", "OutBarGroupToolBarResult");
  richEdit_ = AddReportView(
      results, "RichEdit", [this] { SaveResult(); }, [this] { PrintResult(); });

  SetDocumentFrames(frameSimulation_, {frameFormula_, frameProduct_});
  SetPageActions({menuSimulacao_, menuResultado_});
  SetAboutHotSpot(toolBar_, kAboutHotSpotY);
  FinishLayout();

  grovana_.SetMainWindow(this);
  frameThinCollection_->SetMainWindow(this);
  // A new thinning's page shows, and its age takes the keys.
  frameThinCollection_->Navigator()->SetFocusControl(frameThin_->AgeEdit());
  BuildTree();
  StartSimulation();
  RefreshTree();
}

// The data module is cleared only if it still points at this window, so a window registered later
// is kept. The chart's OnClose is dropped because its lambda uses this window's menu action.
TFormTallora::~TFormTallora() {
  if (grovana_.MainWindow() == this) grovana_.SetMainWindow(nullptr);
  if (frameThinCollection_) frameThinCollection_->SetMainWindow(nullptr);
  if (chart_) chart_->OnClose = nullptr;
}

// The chart window is built on first use and kept for later openings.
TFormGraphic& TFormTallora::Chart() {
  if (!chart_) chart_ = std::make_unique<TFormGraphic>(this);
  return *chart_;
}

// The menu items are created by name here and looked up again just below, so those names must
// match.
void TFormTallora::BuildMenus() {
  BuildMenuBar({
      .file = {.novo = "&Nova", .novoName = "MenuArquivoNova", .salvar = "&Salvar"},
      .menus = {{"&Gráfico",
                 "MenuVisualizar",
                 {{"&Simulação",
                   [this] { MenuVisualizarSimulacaoClick(); },
                   {.name = "MenuVisualizarSimulacao", .visible = false, .checkable = true, .checked = true}},
                  {"&Resultado",
                   [this] { MenuVisualizarResultadoClick(); },
                   {.name = "MenuVisualizarResultado", .checkable = true}},
                  {"Gráfico",
                   [this] { MenuVisualizarGraficoClick(); },
                   {.name = "MenuVisualizarGrafico", .enabled = false, .checkable = true}}}}},
      // The third menu opens About when chosen; its items stay as hidden
      // commands of the window.
      .barCommand = {" Análise econômica     Manual     Outras opções", [this] { OpenAbout(); }, {.name = "MenuAjuda"}},
      // "&Itens" shows on the toolbar only.
      .windowActions = {ItemsEntry(),
                        {"Ajuda do Tallora", [this] { OpenAbout(); }, {.name = "TalloraHelp", .visible = false}},
                        {"Ajuda do navegador", [this] { OpenAbout(); }, {.name = "NavigatorHelp", .visible = false}},
                        {"&Sobre...", [this] { OpenAbout(); }, {.name = "MenuAjudaSobre", .visible = false}}},
  });
  menuSimulacao_ = FindAction("MenuVisualizarSimulacao");
  menuResultado_ = FindAction("MenuVisualizarResultado");
  menuGrafico_ = FindAction("MenuVisualizarGrafico");
  menuItens_ = FindAction("MenuVisualizarItens");
}

// simulationNode_ and thinsNode_ are kept because RefreshTree, FindThinNode and TreeViewChange
// work from them. The "Catálogos" node has no frame of its own.
void TFormTallora::BuildTree() {
  simulationNode_ = ItemsArea().AddNode(nullptr, "Simulação", frameSimulation_);
  ItemsArea().AddNode(simulationNode_, "Inventário", frameInventory_);
  ItemsArea().AddNode(simulationNode_, "Opções de Listagens", frameListOptions_);
  thinsNode_ = ItemsArea().AddNode(simulationNode_, "Desbastes", frameThinCollection_);
  QTreeWidgetItem* equations = ItemsArea().AddNode(simulationNode_, "Equações", frameEquations_);
  ItemsArea().AddNode(equations, "Sítio", frameSiteIndex_);
  ItemsArea().AddNode(equations, "Volume", frameVolume_);
  ItemsArea().AddNode(equations, "Sortimento", frameShapeFunction_);
  ItemsArea().AddNode(simulationNode_, "Diâmetro de toras e sortimento", frameLogs_);
  QTreeWidgetItem* catalogues = ItemsArea().AddNode(nullptr, "Catálogos");
  ItemsArea().AddNode(catalogues, "Produtos", frameProduct_);
  ItemsArea().AddNode(catalogues, "Fórmulas", frameFormula_);
}

// A template that cannot be read is reported, and the window goes on with
// a simulation of the constructor's values.
void TFormTallora::StartSimulation() {
  try {
    frameSimulation_->New();
  } catch (...) {
    HandleGuardedException();
  }
  // If New() failed before installing anything, the data module still has the empty root from its
  // constructor; Count() is 0, so a blank simulation takes its place.
  if (!grovana_.HasSimulation()) {
    grovana_.NewBlankSimulation();
    SetDocumentCaption("Nova Simulação");
  }
}

// ---- Tree

void TFormTallora::RefreshTree() {
  // The thinning nodes are rebuilt from the current simulation and ordered by age.
  ItemsArea().DeleteChildren(thinsNode_);
  if (TSimulation* simulation = grovana_.CurrentSimulation()) {
    std::vector<std::pair<int, int>> thins;  // age, Id
    for (const TThin& thin : simulation->ThinCollection()) thins.emplace_back(thin.Age(), thin.Id());
    // stable_sort keeps collection order for equal ages. For example, (age 10, id 3), (5, 1), (10,
    // 2) become 5/1, 10/3, 10/2.
    std::stable_sort(thins.begin(), thins.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, id] : thins) TItemsArea::AddItemNode(thinsNode_, AgeText(age), id);
  }
  // Returns to the data-entry page before the tree is expanded and the simulation node is
  // selected.
  MenuVisualizarSimulacaoClick();
  ItemsArea().ExpandAll();
  ItemsArea().ClearSelection();
  ItemsArea().SelectNode(simulationNode_);
  ItemsArea().ShowItems();
  ItemsArea().ShowFrame(frameSimulation_);
  // The inventory and listing pages are re-read for the simulation now current.
  frameInventory_->ShowInventory();
  frameListOptions_->ShowListingOption();
}

QTreeWidgetItem* TFormTallora::FindThinNode(int id) const {
  return TItemsArea::FindItemNode(thinsNode_, id);
}

void TFormTallora::TreeViewChange(QTreeWidgetItem* node) {
  // Leaving a thinning's page posts what was typed there (an untouched edit
  // is dropped), so its node, renamed by ItemPosted, and the other pages
  // show the same age.
  if (TDataSet& thins = grovana_.cdsThin(); thins.Editing()) thins.CheckBrowseMode();
  // The simulation summary is refreshed before its frame is shown.
  if (node == simulationNode_) frameSimulation_->ShowSummary();
  if (QWidget* frame = TItemsArea::NodeFrame(node)) {
    ItemsArea().ShowFrame(frame);
  } else if (const std::optional<int> id = TItemsArea::NodeItemId(node)) {
    // A node whose thinning is gone is ignored.
    if (!grovana_.FindThin(*id)) return;
    ItemsArea().ShowFrame(frameThin_);
    // cdsThin_ is moved to the chosen thinning before ShowThin reads its fields from the current
    // record.
    grovana_.LocateThin(*id);
    frameThin_->ShowThin();
  }
}

// ---- Notices of the data module

void TFormTallora::ItemPosted(int id, int age) {
  if (QTreeWidgetItem* node = FindThinNode(id)) {
    TItemsArea::SetNodeText(node, AgeText(age));
  } else if (TThin* thin = grovana_.FindThin(id)) {
    TItemsArea::AddItemNode(thinsNode_, AgeText(thin->Age()), id);
  }
}

void TFormTallora::ItemDeleted(int id, int) {
  ItemsArea().DeleteItemNode(FindThinNode(id));
}

// Only thinnings that already have a node can be selected.
void TFormTallora::SelectItem(int id) {
  if (QTreeWidgetItem* node = FindThinNode(id)) ItemsArea().SelectNode(node);
}

// ---- Pages

void TFormTallora::PageChanging(int newPage, bool& allowChange) {
  if (newPage != kResultPage) {
    if (const std::optional<int> id = TItemsArea::NodeItemId(ItemsArea().SelectedNode());
        id && grovana_.FindThin(*id)) {
      frameThin_->ShowThin();
    }
    MarkPage(kEntryPage);
    allowChange = true;
    return;
  }
  // CalculateResults returns at once when the results are current, so moving between the pages
  // repeatedly does not rerun the growth model.
  if (!grovana_.CalculateResults()) {
    if (TSimulation* simulation = grovana_.CurrentSimulation()) {
      Errors().ShowErrors(simulation->Errors().Title(), ErrorLines(simulation->Errors()));
    }
    // allowChange is cleared and EAbort is thrown, which stops the change to the result page.
    allowChange = false;
    throw EAbort();
  }
  Errors().HideErrors();
  TSimulation& simulation = *grovana_.CurrentSimulation();
  result_->Build(simulation);
  richEdit_->LoadFromBytes(result_->GetStream());
  // An open chart is replotted only while its menu item is checked.
  if (menuGrafico_->isChecked()) Chart().PlotPrognosis(simulation);
  MarkPage(kResultPage);
  allowChange = true;
  // The chart menu item becomes usable only after a calculation has succeeded.
  menuGrafico_->setEnabled(true);
}

void TFormTallora::ShowResults() {
  ShowPage(kResultPage);
}

void TFormTallora::MenuVisualizarSimulacaoClick() {
  ShowPage(kEntryPage);
  MarkPage(kEntryPage);
}

void TFormTallora::MenuVisualizarResultadoClick() {
  ShowResults();
}

// OnClose is set on every call so that closing the chart window unchecks the menu item.
// cdsPrognosis is opened by the data module only after a successful run.
void TFormTallora::MenuVisualizarGraficoClick() {
  TFormGraphic& chart = Chart();
  chart.OnClose = [this] { menuGrafico_->setChecked(false); };
  TSimulation* simulation = grovana_.CurrentSimulation();
  // Qt has toggled the mark. Without results it goes, and a chart of earlier
  // results with it.
  if (!menuGrafico_->isChecked() || !grovana_.cdsPrognosis().Active() || !simulation) {
    chart.hide();
    menuGrafico_->setChecked(false);
    return;
  }
  chart.PlotPrognosis(*simulation);
  chart.show();
  chart.raise();
}

// ---- File commands

// A simulation that could not be read stays: its tree again.
void TFormTallora::DocumentReplaced(bool) {
  RefreshTree();
}

// From the data-entry page the report is calculated first.
void TFormTallora::PrintDocument() {
  ShowResults();
  PrintResult();
}

// The report is saved under the file name the data module proposes.
void TFormTallora::SaveResult() {
  Reports().SaveReport(*richEdit_, grovana_.ProposedFileName());
}

// With no current simulation, the report is printed with an empty description.
void TFormTallora::PrintResult() {
  TSimulation* simulation = grovana_.CurrentSimulation();
  Reports().PrintReport(*richEdit_, simulation ? simulation->Description() : std::string());
}
