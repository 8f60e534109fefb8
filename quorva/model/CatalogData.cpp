/*
 * Holds the option catalogues and turns a simulator file into a plan's productions. Products and
 * costs have their own stores; costs are loaded into a dataset at start and each cost is validated
 * again after every post. An import first calls LoadSimulation, which sets currentSimulation_. It
 * then calls BuildProductions, which reads that simulation and makes one production per harvest.
 * Finally AddProductions gives the plan its site index and appends the productions. If either of
 * the first two steps raises, the plan is not touched.
 */
#include "quorva/model/CatalogData.h"

#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "quorva/model/ProducaoUnit.h"
#include "quorva/model/QuorvaUnit.h"

const ClassInfo& TCatalog::StaticClass() {
  // The class info is built once, on the first call, and shared afterwards.
  static const auto ci = ClassBuilder<TCatalog>("TCatalog", &TComponent::StaticClass()).Build();
  return *ci;
}

TCatalog::TCatalog(TComponent* owner, TDataFolders folders, TDataSeams seams)
    : TComponent(owner),
      folders_(folders.Settled()),
      seams_(seams),
      simulationRoot_(std::make_unique<quorva::TSimulationPersist>()),
      products_(folders_, seams_, errors_, {.Validate = quorva::ValidateProduct, .PriceEvolutionRateFormat = "#0.0"}),
      costs_(folders_, seams_.Dialogs, kCostsFileName, "cdsCusto", "dsCusto") {
  TCollectionDataSet& cdsCusto = costs_.DataSet();
  cdsCusto.AddFields({
      {.name = "Id", .type = TFieldType::Integer},
      {.name = "Nome", .type = TFieldType::String, .size = 12},
      {.name = "TipoCusto", .type = TFieldType::String, .size = 20},
      {.name = "UnidadeMedida", .type = TFieldType::String, .size = 20},
      {.name = "Custo", .type = TFieldType::Float, .currency = true},
  });
  // After every post, the posted cost is validated again.
  cdsCusto.AfterPost = [this](TDataSet& ds) { cdsCustoAfterPost(ds); };
  costs_.LoadAtStart();
}

TCatalog::~TCatalog() = default;

// ---- costs ----

TCusto* TCatalog::FindCusto(int id) const {
  return costs_.Root().Custos().FindItemID(id);
}

void TCatalog::WriteCostField(const char* field, const std::string& text) {
  TCollectionDataSet& cdsCusto = costs_.DataSet();
  // The value goes into the current record, which is put in edit first if needed. Nothing is
  // posted here.
  if (!cdsCusto.Editing()) cdsCusto.Edit();
  cdsCusto.FieldByName(field).SetAsString(text);
}

void TCatalog::SetTipoCusto(const std::string& text) {
  WriteCostField("TipoCusto", text);
}

void TCatalog::SetUnidadeMedida(const std::string& text) {
  WriteCostField("UnidadeMedida", text);
}

void TCatalog::cdsCustoAfterPost(TDataSet& dataSet) {
  TCusto* custo = FindCusto(dataSet.FieldByName("Id").AsInteger());
  // A posted record whose Id is not in the collection is ignored.
  if (!custo) return;
  // Clearing first means the errors held are those of this cost only.
  errors_.Clear();
  custo->Validate(errors_);
  // Validation zeroes the cost of a yearly cost: the controls show it.
  if (dataSet.State() == TDataSetState::Browse) dataSet.Resync();
  seams_.ErrorPresenter.HideErrors();
}

// ---- import ----

void TCatalog::LoadSimulation(const std::string& path) {
  // The file is read into a fresh root that keeps the old file name. If LoadComponent raises, the
  // old root and currentSimulation_ stay as they were.
  auto fresh = std::make_unique<quorva::TSimulationPersist>();
  fresh->SetFilename(simulationRoot_->Filename());
  LoadComponent(path, *fresh);
  quorva::TSimulationCollection& sims = fresh->SimulationCollection();
  // The first simulation is used when the root has a file name and at least one simulation.
  // Otherwise an empty simulation is added and used.
  quorva::TSimulation* current = !fresh->Filename().empty() && sims.Count() > 0 ? &sims.GetItem(0) : &sims.Add();
  simulationRoot_ = std::move(fresh);
  currentSimulation_ = current;
}

void TCatalog::ImportProductions(const std::string& path, TQuorva& plan) {
  LoadSimulation(path);
  // AddProductions runs only if building succeeded, so a file with no harvest leaves the plan
  // unchanged.
  AddProductions(plan, BuildProductions(path));
}

std::vector<std::unique_ptr<TProducao>> TCatalog::BuildProductions(const std::string& path) const {
  std::vector<std::unique_ptr<TProducao>> built;
  bool anyItem = false;
  try {
    if (const quorva::TSimulation* sim = currentSimulation_) {
      const TProductCollection& products = sim->ProductCollection();
      for (const TProduction& harvest : sim->ProductionCollection()) {
        // Without products no production is built, and the check after the loop then raises.
        if (products.Count() == 0) break;
        auto producao = std::make_unique<TProducao>();
        producao->SetIdade(harvest.Age());
        producao->SetOrigem(harvest.Origem());
        for (int j = 0; j < products.Count(); ++j) {
          // The volume of product j is summed over all diameter classes. For example, 2.5 and 1.0
          // in two classes give one item of 3.5.
          double volume = 0;
          for (const TDiameterClass& c : harvest.DiameterClasses())
            for (const TProductVolume& pv : c.ProductsVolume())
              if (pv.ProductIndex() == j) volume += pv.Volume();
          // Zero, negative and NaN volumes add no item.
          if (!(volume > 0)) continue;
          const TProduct& product = products.GetItem(j);
          TItemProducao& item = producao->ItensProducao().Add();
          item.SetProduto(product.Name());
          item.SetVolume(volume);
          // The item's price is the product's price evolved to the production's age at the
          // product's rate.
          item.ApplyPriceEvolution(producao->Idade(), product.Price(), product.PriceEvolutionRate());
          anyItem = true;
        }
        // A harvest with no item is still kept as a production.
        built.push_back(std::move(producao));
      }
    }
  } catch (Exception& e) {
    // The message names the file and keeps the original reason, and the same exception is raised
    // again.
    e.SetMessage(kMsgImportFailed1 + ExtractFileName(path) + kMsgImportFailed2 + e.Message() + kMsgImportFailed3);
    throw;
  }
  // Raises when not a single item came from any harvest, even if productions were built.
  if (!anyItem) throw Exception(kMsgNoHarvest1 + ExtractFileName(path) + kMsgNoHarvest2);
  return built;
}

void TCatalog::AddProductions(TQuorva& plan, std::vector<std::unique_ptr<TProducao>> built) const {
  // The productions are appended; this method removes nothing from the plan.
  if (currentSimulation_) plan.SetIndiceSitio(currentSimulation_->SiteIndex());
  for (auto& producao : built) plan.Producoes().AddItem(std::move(producao));
}
