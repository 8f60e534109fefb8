/*
 * Implements the plan's data module: one root holding the plans, with five datasets over it
 * (cdsQuorva over the plans, cdsCusto and cdsProducao over the current plan's costs and
 * productions, cdsCustoAnual over the current cost's yearly costs, cdsItemProducao over the
 * current production's items). Master-detail binding is kept by the dataset handlers, which rebind
 * a detail when its master scrolls or posts. Every post or delete clears calculated_, so
 * CalculateResults reuses results only while nothing changed. Opens read into a fresh root that
 * InstallRoot swaps in, and saved_ holds the bytes that PlanChanged compares against.
 */
#include "quorva/model/MarquelData.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "quorva/model/CatalogData.h"
#include "storage/PersistUnit.h"

namespace {

// Close, bind to the collection (none: unbound) and open. A detail row the
// user is typing is posted first, so moving the master never loses it.
void Rebind(TCollectionDataSet& ds, TCollection* collection) {
  if (ds.Editing()) ds.CheckBrowseMode();
  ds.Close();
  ds.SetCollection(collection);
  // With no collection the dataset stays closed, so its grid shows nothing.
  if (collection) ds.Open();
}

// Used before the collection behind the dataset is cleared or replaced, so the dataset no longer
// refers to it.
void Unbind(TCollectionDataSet& ds) {
  ds.Close();
  ds.SetCollection(nullptr);
}

// The model wrote into the items behind the dataset: the controls show the
// stored values again. A record being typed keeps what was typed.
void ShowStored(TCollectionDataSet& ds) {
  if (ds.Active() && ds.State() == TDataSetState::Browse) ds.Resync();
}

}  // namespace

// ---- TMarquel ----

const ClassInfo& TMarquel::StaticClass() {
  // Built once, on the first call; the function-local static keeps it for every later call.
  static const auto ci = ClassBuilder<TMarquel>("TMarquel", &TComponent::StaticClass()).Build();
  return *ci;
}

TMarquel::TMarquel(TComponent* owner, TDataFolders folders, IDialogs& dialogs)
    : TComponent(owner), folders_(folders.Settled()), dialogs_(dialogs), root_(std::make_unique<TQuorvaPersist>()) {
  SetUpDataSets();
  saved_.Keep(*root_);
}

TMarquel::~TMarquel() = default;

void TMarquel::SetUpDataSets() {
  using F = TFieldType;
  cdsQuorva_.SetName("cdsQuorva");
  cdsQuorva_.AddFields({
      {.name = "Descricao", .type = F::String, .size = 20},
      {.name = "IdadeFinal", .type = F::Integer},
      {.name = "TaxaAtratividade", .type = F::Float},
      {.name = "TaxaJurosInicial", .type = F::Float},
      {.name = "TaxaJurosFinal", .type = F::Float},
      {.name = "IncrementoTaxaJuros", .type = F::Float},
      {.name = "ReceitaTotal", .type = F::Float},
      {.name = "ReceitaTotalMedia", .type = F::Float},
      {.name = "CustoTotal", .type = F::Float, .currency = true},
      {.name = "CustoTotalMedio", .type = F::Float, .currency = true},
      {.name = "ReceitaLiquidaMedia", .type = F::Float},
      {.name = "ValorPresenteReceita", .type = F::Float, .currency = true},
      {.name = "ValorPresenteLiquido", .type = F::Float, .currency = true},
      {.name = "ValorPresenteLiquidoAnualizado", .type = F::Float, .currency = true},
      {.name = "RazaoBeneficioCusto", .type = F::Float},
      {.name = "ValorEsperadoTerra", .type = F::Float, .currency = true},
      {.name = "TaxaInternaRetorno", .type = F::Float},
      {.name = "ValorPresenteCusto", .type = F::Float},
      {.name = "TemAnaliseSensibilidade", .type = F::Integer},
      {.name = "IndiceSitio", .type = F::Float},
  });
  cdsCusto_.SetName("cdsCusto");
  cdsCusto_.AddFields({
      {.name = "Nome", .type = F::String, .size = 12, .displayWidth = 12},
      {.name = "UnidadeMedida", .type = F::String, .size = 32},
      {.name = "TipoCusto", .type = F::String, .size = 20},
      {.name = "Custo", .type = F::Float, .currency = true},
  });
  cdsCustoAnual_.SetName("cdsCustoAnual");
  cdsCustoAnual_.AddFields({
      {.name = "Id", .type = F::Integer},
      {.name = "Idade", .type = F::Integer},
      {.name = "Custo", .type = F::Float, .currency = true},
  });
  cdsProducao_.SetName("cdsProducao");
  cdsProducao_.AddFields({
      {.name = "Id", .type = F::Integer},
      {.name = "Idade", .type = F::Integer},
      {.name = "Origem", .type = F::String, .size = 20},
  });
  cdsItemProducao_.SetName("cdsItemProducao");
  cdsItemProducao_.AddFields({
      {.name = "Id", .type = F::Integer},
      {.name = "Produto", .type = F::String, .size = 20},
      {.name = "Volume", .type = F::Float, .displayFormat = "0.0"},
      {.name = "Preco", .type = F::Float, .currency = true},
  });

  // The handlers capture this; the datasets are members, so they are destroyed along with the
  // module.
  cdsQuorva_.AfterPost = [this](TDataSet& ds) { cdsQuorvaAfterPost(ds); };
  cdsCusto_.AfterScroll = [this](TDataSet& ds) { cdsCustoAfterScroll(ds); };
  cdsCusto_.BeforePost = [this](TDataSet& ds) { cdsCustoBeforePost(ds); };
  cdsCusto_.AfterPost = [this](TDataSet& ds) { cdsCustoAfterPost(ds); };
  cdsCustoAnual_.AfterPost = [this](TDataSet& ds) { cdsCustoAnualAfterPost(ds); };
  cdsProducao_.AfterScroll = [this](TDataSet& ds) { cdsProducaoAfterScroll(ds); };
  cdsProducao_.AfterPost = [this](TDataSet& ds) { cdsProducaoAfterPost(ds); };
  cdsProducao_.BeforeDelete = [this](TDataSet& ds) { cdsProducaoBeforeDelete(ds); };
  cdsItemProducao_.AfterPost = [this](TDataSet& ds) { cdsItemProducaoAfterPost(ds); };
  // Deletions change the inputs as much as posts do.
  for (TCollectionDataSet* ds : {&cdsQuorva_, &cdsCusto_, &cdsCustoAnual_, &cdsProducao_, &cdsItemProducao_})
    ds->AfterDelete = [this](TDataSet&) { Invalidate(); };

  const std::pair<TDataSource*, TCollectionDataSet*> sources[] = {{&dsQuorva_, &cdsQuorva_},
                                                                  {&dsCusto_, &cdsCusto_},
                                                                  {&dsCustoAnual_, &cdsCustoAnual_},
                                                                  {&dsProducao_, &cdsProducao_},
                                                                  {&dsItemProducao_, &cdsItemProducao_}};
  for (const auto& [source, ds] : sources) {
    // The source's name is derived from the dataset's: "cdsCusto" minus its first three characters
    // gives "Custo", so the source is named "dsCusto".
    source->SetName("ds" + ds->Name().substr(3));
    source->SetDataSet(ds);
  }
}

// ---- files ----

void TMarquel::CloseAll() {
  // Details are unbound before their masters, the reverse of the order InstallRoot binds them.
  Unbind(cdsItemProducao_);
  Unbind(cdsCustoAnual_);
  Unbind(cdsProducao_);
  Unbind(cdsCusto_);
  Unbind(cdsQuorva_);
}

void TMarquel::InstallRoot(std::unique_ptr<TQuorvaPersist> root, const std::string& path, std::string bytes) {
  // After this, no dataset refers to the old root's collections, so the move below can destroy
  // them.
  CloseAll();
  root_ = std::move(root);
  TQuorvas& plans = root_->Quorvas();
  // A root with Filename "X.dat" and three plans makes plan 0 current; a root with an empty
  // Filename, or one with no plans, gets a newly added plan.
  currentPlan_ = !root_->Filename().empty() && plans.Count() > 0 ? &plans.GetItem(0) : &plans.Add();
  planFile_.Opened(path, std::move(bytes));
  // Cached results belonged to the old root.
  calculated_ = false;

  cdsQuorva_.SetCollection(&plans);
  cdsQuorva_.Open();
  // RecNo counts from 1 and Index from 0, so the plan at index 0 becomes record 1.
  cdsQuorva_.SetRecNo(currentPlan_->Index() + 1);
  cdsQuorva_.Refresh();
  // cdsCustoAnual and cdsItemProducao are not bound here; the cost and production handlers bind
  // them.
  cdsCusto_.SetCollection(&currentPlan_->Custos());
  cdsCusto_.Open();
  cdsProducao_.SetCollection(&currentPlan_->Producoes());
  cdsProducao_.Open();
  // The baseline is taken after installation, so PlanChanged compares against the root as it was
  // read (for NewPlan, as the template gave it).
  saved_.Keep(*root_);
}

std::unique_ptr<TQuorvaPersist> TMarquel::ReadPlanFile(const std::string& path, std::string& bytes) const {
  auto fresh = std::make_unique<TQuorvaPersist>();
  fresh->SetFilename(root_->Filename());
  // If LoadComponent throws, the exception leaves before InstallRoot runs, so root_ and the
  // datasets stay as they were.
  bytes = LoadComponent(path, *fresh);
  return fresh;
}

void TMarquel::OpenPlan(const std::string& path) {
  // One resolved path is both read and remembered by planFile_, so a later plain save goes to the
  // same file.
  const std::string full = folders_.Resolve(path);
  std::string bytes;
  auto fresh = ReadPlanFile(full, bytes);
  InstallRoot(std::move(fresh), full, std::move(bytes));
}

// A new plan remembers no path, so that a plain save never writes over the
// template.
void TMarquel::NewPlan() {
  std::string bytes;
  auto fresh = ReadPlanFile(TemplatePath(), bytes);
  // The template's bytes are dropped and no path is given, so NeedsNewName holds and planFile_
  // knows no file to protect.
  InstallRoot(std::move(fresh), "");
}

void TMarquel::NewEmptyPlan() {
  auto fresh = std::make_unique<TQuorvaPersist>();
  // A root holds no plans, so InstallRoot adds the single plan; the template's name makes
  // NeedsNewName true.
  fresh->SetFilename(kPlanTemplateName);
  InstallRoot(std::move(fresh), "");
}

bool TMarquel::SavePlan(const std::string& path) {
  const std::string full = folders_.Resolve(path);
  // What is written is posted where the grids show it (an untouched new
  // record is dropped), details first; a production's node shows it.
  for (TCollectionDataSet* ds : {&cdsItemProducao_, &cdsCustoAnual_, &cdsProducao_, &cdsCusto_, &cdsQuorva_})
    if (ds->Editing()) ds->CheckBrowseMode();
  // The lambda runs only when planFile_.Save decides to write, and saved_ is updated only after
  // SaveComponentAs returns, so a failed write leaves PlanChanged true.
  return planFile_.Save(full, dialogs_, [&] {
    std::string written = SaveComponentAs(full, *root_);
    saved_.Keep(*root_);
    return written;
  });
}

bool TMarquel::NeedsNewName() const {
  // Trim makes a name of only spaces count as none.
  const std::string name = Trim(root_->Filename());
  return planFile_.Path().empty() || name.empty() || SameText(name, kPlanTemplateName);
}

// ---- productions ----

TProducao* TMarquel::FindProducao(int id) const {
  return currentPlan_ ? currentPlan_->Producoes().FindItemID(id) : nullptr;
}

// The scan moves the production cursor; on false it is left past the last record.
bool TMarquel::LocateProducao(const TProducao& producao) {
  if (!cdsProducao_.Active()) return false;
  cdsProducao_.First();
  while (!cdsProducao_.Eof()) {
    if (cdsProducao_.FieldByName("Id").AsInteger() == producao.Id()) return true;
    cdsProducao_.Next();
  }
  return false;
}

void TMarquel::ClearProducoes() {
  // Both datasets are unbound before Clear, because the items collection cdsItemProducao shows
  // belongs to a production about to be destroyed.
  Unbind(cdsProducao_);
  Unbind(cdsItemProducao_);
  if (currentPlan_) currentPlan_->Producoes().Clear();
  calculated_ = false;
}

void TMarquel::BindProducoes() {
  if (!currentPlan_) return;
  Rebind(cdsProducao_, &currentPlan_->Producoes());
}

void TMarquel::ImportProductions(const std::string& path) {
  if (!catalog_ || !currentPlan_) return;
  catalog_->LoadSimulation(path);
  std::vector<std::unique_ptr<TProducao>> built = catalog_->BuildProductions(path);
  ClearProducoes();
  // Everything that can throw (reading and building) has already run before ClearProducoes, which
  // is why a failed import leaves the old productions in place.
  catalog_->AddProductions(*currentPlan_, std::move(built));
  BindProducoes();
  // AddProductions writes the simulation's site index into the plan, so the plan record is
  // refreshed to show IndiceSitio.
  if (cdsQuorva_.Active()) cdsQuorva_.Refresh();
}

// ---- calculation ----

bool TMarquel::CalculateResults() {
  // Post (not CheckBrowseMode) fires the AfterPost handlers, which clear calculated_, so the check
  // below sees any pending change.
  for (TCollectionDataSet* ds : {&cdsQuorva_, &cdsProducao_, &cdsItemProducao_, &cdsCusto_, &cdsCustoAnual_})
    if (ds->Editing()) ds->Post();
  if (calculated_) return true;
  errors_.SetTitle(kQuorvaErrorsTitle);
  if (!currentPlan_) {
    errors_.Clear();
    return false;
  }
  // Calculate runs only on a plan that validated; a failed validation leaves its messages in
  // errors_.
  calculated_ = currentPlan_->Validate(errors_);
  if (calculated_) {
    calculated_ = currentPlan_->Calculate();
    if (!calculated_) errors_.Add(99, currentPlan_->CalculationError());
  }
  // This also runs when validation fails, since Validate may have written into the plan.
  ShowStoredPlan();
  return calculated_;
}

bool TMarquel::Verify() {
  // Only the plan record is posted, and calculated_ is left untouched: Verify neither reuses nor
  // caches results.
  if (cdsQuorva_.Editing()) cdsQuorva_.Post();
  errors_.SetTitle(kQuorvaErrorsTitle);
  if (!currentPlan_) {
    errors_.Clear();
    return false;
  }
  const bool valid = currentPlan_->Validate(errors_);
  ShowStoredPlan();
  return valid;
}

void TMarquel::ShowStoredPlan() {
  // Validation raises the final age to the oldest harvest and zeroes the
  // single cost of a yearly cost.
  for (TCollectionDataSet* ds : {&cdsQuorva_, &cdsProducao_, &cdsItemProducao_, &cdsCusto_, &cdsCustoAnual_})
    ShowStored(*ds);
}

int TMarquel::GetTemAnaliseSensibilidade() const {
  return cdsQuorva_.Active() ? cdsQuorva_.FieldByName("TemAnaliseSensibilidade").AsInteger() : 0;
}

void TMarquel::SetTemAnaliseSensibilidade(int value) {
  if (!cdsQuorva_.Active()) return;
  TField& field = cdsQuorva_.FieldByName("TemAnaliseSensibilidade");
  // Writing the same value is skipped, so cached results survive.
  if (field.AsInteger() == value) return;
  // No post happens here, so the AfterPost handlers would not clear calculated_; it is cleared
  // directly.
  field.SetAsInteger(value);
  calculated_ = false;
}

// ---- copies from the catalogues ----

void TMarquel::CopyProductToItems(int recNo) {
  if (!catalog_ || !currentPlan_ || !cdsProducao_.Active()) return;
  TCollectionDataSet& products = catalog_->cdsProduct();
  // recNo 0 or above RecordCount returns without a change, as does a closed product dataset.
  if (!products.Active() || recNo < 1 || recNo > products.RecordCount()) return;
  // The production is posted first, so the item goes to a stored production and its Idade is the
  // one read below; with no production at all nothing is appended.
  if (cdsProducao_.Editing()) cdsProducao_.Post();
  if (cdsProducao_.IsEmpty() || !cdsItemProducao_.Active()) return;

  // This moves the catalogue's own cursor to the copied product.
  products.SetRecNo(recNo);
  const double price = products.FieldByName("Price").AsFloat();
  const double rate = products.FieldByName("PriceEvolutionRate").AsFloat();
  const std::string name = products.FieldByName("Name").AsString();
  const int idade = cdsProducao_.FieldByName("Idade").AsInteger();

  cdsItemProducao_.Append();
  try {
    // The price is evolved to the production's age; if this or setting the name throws, Cancel
    // removes the appended record before the exception goes on.
    static_cast<TItemProducao*>(cdsItemProducao_.CurrentItem())->ApplyPriceEvolution(idade, price, rate);
    cdsItemProducao_.FieldByName("Produto").SetAsString(name);
  } catch (...) {
    cdsItemProducao_.Cancel();
    throw;
  }
  cdsItemProducao_.Refresh();
}

void TMarquel::CopyAllProductsToItems() {
  if (!catalog_) return;
  // One item is appended per catalogue record: three products give three new items in the current
  // production.
  for (int n = 1; n <= catalog_->cdsProduct().RecordCount(); ++n) CopyProductToItems(n);
}

void TMarquel::CopyCostToCustos(int recNo) {
  if (!catalog_ || !currentPlan_ || !cdsCusto_.Active()) return;
  TCollectionDataSet& costs = catalog_->cdsCusto();
  // Unlike the product copy, no pending cost edit is posted here; Append is left to handle it.
  if (!costs.Active() || recNo < 1 || recNo > costs.RecordCount()) return;

  costs.SetRecNo(recNo);
  const std::string nome = costs.FieldByName("Nome").AsString();
  const std::string unidade = costs.FieldByName("UnidadeMedida").AsString();
  const std::string tipo = costs.FieldByName("TipoCusto").AsString();
  const double custo = costs.FieldByName("Custo").AsFloat();

  cdsCusto_.Append();
  cdsCusto_.FieldByName("Nome").SetAsString(nome);
  cdsCusto_.FieldByName("UnidadeMedida").SetAsString(unidade);
  cdsCusto_.FieldByName("TipoCusto").SetAsString(tipo);
  cdsCusto_.FieldByName("Custo").SetAsFloat(custo);
  cdsCusto_.Refresh();
}

void TMarquel::CopyAllCostsToCustos() {
  if (!catalog_) return;
  for (int n = 1; n <= catalog_->cdsCusto().RecordCount(); ++n) CopyCostToCustos(n);
}

// ---- dataset handlers ----

void TMarquel::cdsQuorvaAfterPost(TDataSet&) {
  Invalidate();
}

TCostUnit TMarquel::ApplyUnitRule(TCusto* custo) {
  // A null cost, or one not priced per m³, is left as it is.
  if (!custo || custo->Unit() != TCostUnit::PorM3) return TCostUnit::Other;
  // Example: a per-m³ cost typed Anual is set to kTipoCustoUnitario and the results are
  // invalidated; one already Unitario is rewritten with no invalidation.
  if (custo->Type() != TCostType::Unitario) Invalidate();
  custo->SetTipoCusto(kTipoCustoUnitario);
  return TCostUnit::PorM3;
}

void TMarquel::cdsCustoAfterScroll(TDataSet& dataSet) {
  auto* custo = static_cast<TCusto*>(cdsCusto_.CurrentItem());
  // While the cost is being edited, the yearly grid keeps the cost it showed; an empty dataset or
  // no current item leaves it unbound.
  if (!dataSet.Editing()) Rebind(cdsCustoAnual_, custo && !dataSet.IsEmpty() ? &custo->CustosAnuais() : nullptr);
  const TCostUnit unit = ApplyUnitRule(custo);
  // While editing the type being chosen is not the one scrolled to; a new
  // record has none.
  if (dataSet.State() == TDataSetState::Browse)
    previousTipoCusto_ = dataSet.FieldByName("TipoCusto").AsString();
  else if (dataSet.State() == TDataSetState::Insert)
    previousTipoCusto_.clear();
  // Only an Anual type is reported as such; any other text is reported as Unitario.
  const bool anual = CostTypeOf(dataSet.FieldByName("TipoCusto").AsString()) == TCostType::Anual;
  if (mainWindow_) mainWindow_->CostTypeChanged(anual ? TCostType::Anual : TCostType::Unitario, unit);
}

void TMarquel::cdsCustoBeforePost(TDataSet& dataSet) {
  TField& tipo = dataSet.FieldByName("TipoCusto");
  // Only a change from kTipoCustoAnual to kTipoCustoUnitario asks; answering No restores Anual and
  // the post goes on with it.
  if (previousTipoCusto_ != kTipoCustoAnual || tipo.AsString() != kTipoCustoUnitario) return;
  const bool yes = dialogs_.AskYesNo(kMsgCostTypeToUnitario) == TMsgDlgBtn::Yes;
  if (!yes) tipo.SetAsString(kTipoCustoAnual);
}

void TMarquel::cdsCustoAfterPost(TDataSet&) {
  auto* custo = static_cast<TCusto*>(cdsCusto_.CurrentItem());
  if (!custo) return;
  const TCostUnit unit = ApplyUnitRule(custo);
  TCostType type = TCostType::Anual;
  // A Unitario cost loses its yearly rows; any other type keeps them and is reported as Anual.
  if (custo->Type() == TCostType::Unitario) {
    custo->CustosAnuais().Clear();
    type = TCostType::Unitario;
  }
  // Rebinding after the possible Clear keeps the yearly grid from showing rows that were removed.
  Rebind(cdsCustoAnual_, &custo->CustosAnuais());
  // The dataset is in Browse after the post, so it shows the type ApplyUnitRule may have written.
  ShowStored(cdsCusto_);
  // The question is asked once per change of type.
  previousTipoCusto_ = custo->TipoCusto();
  if (mainWindow_) mainWindow_->CostTypeChanged(type, unit);
  Invalidate();
}

void TMarquel::cdsCustoAnualAfterPost(TDataSet&) {
  Invalidate();
}

void TMarquel::cdsProducaoAfterScroll(TDataSet& dataSet) {
  if (dataSet.Editing()) return;
  auto* producao = static_cast<TProducao*>(cdsProducao_.CurrentItem());
  // No production, or an empty dataset, leaves the items grid unbound.
  Rebind(cdsItemProducao_, producao && !dataSet.IsEmpty() ? &producao->ItensProducao() : nullptr);
}

void TMarquel::cdsProducaoAfterPost(TDataSet&) {
  auto* producao = static_cast<TProducao*>(cdsProducao_.CurrentItem());
  if (!producao) return;
  // Rebinding after a post gives a newly inserted production its own items grid.
  Rebind(cdsItemProducao_, &producao->ItensProducao());
  if (mainWindow_) mainWindow_->ProductionPosted(producao->Id(), producao->Idade());
  Invalidate();
}

void TMarquel::cdsProducaoBeforeDelete(TDataSet&) {
  auto* producao = static_cast<TProducao*>(cdsProducao_.CurrentItem());
  // Runs before the delete, while the current item is still the production being removed, so its
  // Id and Idade can be reported.
  if (producao && mainWindow_) mainWindow_->ProductionDeleted(producao->Id(), producao->Idade());
}

void TMarquel::cdsItemProducaoAfterPost(TDataSet&) {
  Invalidate();
}
