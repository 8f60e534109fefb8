// The import of simulator files written by Tallora's own code.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "fixtures/ReferenceSimulation.h"
#include "model/growth/SimulationUnit.h"
#include "platform/rtl/SysUtils.h"
#include "quorva/model/CatalogData.h"
#include "quorva/model/MarquelData.h"
#include "tallora/data/GrovanaData.h"
#include "tests/support/ExamplePlans.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

namespace {

// Compound growth of a price over age years at rate percent a year. Example: 40 at 3 for 10 years
// gives 40 × 1.03^10 ≈ 53.756655, the price expected for product A below.
double Evolved(double price, double rate, int age) {
  return price * std::pow(1 + rate / 100, age);
}

// Adds one diameter class. Each pair is a product index and its volume, set on the item just
// appended.
void AddClass(TProduction& harvest, std::vector<std::pair<int, double>> volumes) {
  TDiameterClass& c = harvest.DiameterClasses().Add();
  for (const auto& [index, volume] : volumes) {
    c.ProductsVolume().Add().SetProductIndex(index);
    c.ProductsVolume()[c.ProductsVolume().Count() - 1].SetVolume(volume);
  }
}

// Fixture whose root is a Tallora simulation file with one simulation, sim. The catalog is
// Quorva's module, using the temp dir for both folders, with scripted dialogs and a recording
// presenter.
class ImportTest : public ::testing::Test {
protected:
  // Every file written by Save carries this stored name, whatever its path.
  void SetUp() override { root.SetFilename("Simulation.dat"); }
  std::string Save(const std::string& name) {
    SaveComponent(dir / name, root);
    return dir / name;
  }

  TempDir dir;
  ::TSimulationPersist root;  // Tallora's
  ::TSimulation& sim = root.SimulationCollection().Add();
  ScriptedDialogs dialogs;
  RecordingPresenter presenter;
  TCatalog catalog{nullptr, {dir.Dir(), dir.Dir()}, {dialogs, presenter}};
};

TEST_F(ImportTest, HarvestsOfATalloraRunBecomeProductions) {
  // Quorva reads Tallora's files with its own TSimulation class, so this checks that both classes
  // publish the same properties, by name and kind, in the same order.
  const auto& ours = quorva::TSimulation::StaticClass().Properties();
  const auto& theirs = ::TSimulation::StaticClass().Properties();
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i)
    EXPECT_EQ(std::tie(ours[i]->name, ours[i]->kind), std::tie(theirs[i]->name, theirs[i]->kind));

  fixtures::FillReferenceSimulation(sim);  // products not in decreasing diameter
  // Validate runs first, and Execute, which produces the harvests, runs only if it passes.
  ASSERT_TRUE(sim.Validate() && sim.Execute());
  TQuorva plan;
  catalog.ImportProductions(Save("Referencia.dat"), plan);

  EXPECT_EQ(plan.IndiceSitio(), 28);
  const TProductCollection& products = sim.ProductCollection();
  ASSERT_GE(sim.ProductionCollection().Count(), 3);
  // One production for each harvest, in the same order.
  ASSERT_EQ(plan.Producoes().Count(), sim.ProductionCollection().Count());
  for (int i = 0; i < plan.Producoes().Count(); ++i) {
    const TProduction& h = sim.ProductionCollection()[i];
    const TProducao& p = plan.Producoes()[i];
    EXPECT_EQ(std::tuple(p.Idade(), p.Origem()), std::tuple(h.Age(), h.Origem()));
    double all = 0;
    for (const TDiameterClass& c : h.DiameterClasses())
      for (const TProductVolume& pv : c.ProductsVolume()) all += pv.Volume();
    // The tolerance is relative: 1e-9 of the total volume.
    EXPECT_NEAR(p.SumVolume(), all, 1e-9 * all);
    for (const TItemProducao& item : p.ItensProducao()) {
      const TProduct* product = nullptr;
      for (const TProduct& candidate : products)
        if (candidate.Name() == item.Produto()) product = &candidate;
      ASSERT_NE(product, nullptr);
      EXPECT_GT(item.Volume(), 0);
      // The price at harvest: the product's base price compounded by its evolution rate over the
      // harvest age.
      EXPECT_NEAR(item.Preco(), Evolved(product->Price(), product->PriceEvolutionRate(), h.Age()), 1e-9);
    }
  }
}

// Volumes are summed per product index across classes, and products whose sum is not positive are
// dropped.
TEST_F(ImportTest, VolumesAreSummedByProductIndexAndEdgeFilesBringNothing) {
  fixtures::AddProduct(sim, "A", 8, 2.4, 40, 3);
  fixtures::AddProduct(sim, "B", 25, 2.4, 100);
  fixtures::AddProduct(sim, "C", 0, 0, 10);
  sim.SetSiteIndex(31.5);
  sim.SetSiteIndexEquationDescription("Sítio {Schumacher}");  // catalogue equations store descriptions
  TProduction& h = sim.ProductionCollection().Add();
  h.SetAge(10);
  // The products were added as A, B and C, so indexes 0, 1 and 2 are A, B and C. Across both
  // classes A sums to 3.0 + 0.5 = 3.5, B to 2.0 + 1.0 = 3.0 and C to 0, so C yields no item.
  AddClass(h, {{1, 2.0}, {0, 3.0}, {2, 0}});
  AddClass(h, {{1, 1.0}, {0, 0.5}, {2, 0}});
  TQuorva plan;
  catalog.ImportProductions(Save("Abc.dat"), plan);
  EXPECT_EQ(plan.IndiceSitio(), 31.5);
  ASSERT_EQ(plan.Producoes().Count(), 1);
  const TItensProducao& items = plan.Producoes()[0].ItensProducao();
  ASSERT_EQ(items.Count(), 2);
  // Items follow product index, not the order within a class: A comes first although each class
  // lists B first.
  EXPECT_EQ(std::tuple(items[0].Produto(), items[0].Volume()), std::tuple("A", 3.5));
  EXPECT_NEAR(items[0].Preco(), 53.756655, 1e-6);
  // B has no evolution rate, so its price stays at 100.
  EXPECT_EQ(std::tuple(items[1].Produto(), items[1].Volume(), items[1].Preco()), std::tuple("B", 3.0, 100.0));

  // Files that bring no production leave the plan as it was and say so:
  // Tallora's save after an input changed, no positive volume, no products,
  // no harvest, no simulation (a new, empty one is current).
  TGrovana tallora(nullptr, {dir.Dir(), dir.Dir()}, {dialogs, presenter});
  tallora.LoadSimulation(Save("Abc.dat"));
  tallora.cdsSimulation().Edit();
  tallora.cdsSimulation().FieldByName("SiteIndex").SetAsFloat(22);
  ASSERT_TRUE(tallora.SaveSimulation(dir / "Alterada.dat"));
  // The later files carry a site index of 27, so any partial import would show in IndiceSitio.
  sim.SetSiteIndex(27);
  for (TProductVolume& pv : h.DiameterClasses()[0].ProductsVolume()) pv.SetVolume(0);
  for (TProductVolume& pv : h.DiameterClasses()[1].ProductsVolume()) pv.SetVolume(-1);
  const std::string noVolume = Save("SemVolume.dat");
  sim.ProductCollection().Clear();
  const std::string noProducts = Save("SemProdutos.dat");
  // The product is restored, so SemColheita differs from SemProdutos only by its harvests.
  fixtures::AddProduct(sim, "A", 8, 2.4, 40, 3);
  sim.ProductionCollection().Clear();
  const std::string noHarvest = Save("SemColheita.dat");
  root.SimulationCollection().Clear();
  const std::string empty = Save("Vazio.dat");
  // Each file must fail with the same message, naming only the file's base name, and leave the
  // plan unchanged.
  for (const std::string& path : {dir / "Alterada.dat", noVolume, noProducts, noHarvest, empty}) {
    try {
      catalog.ImportProductions(path, plan);
      ADD_FAILURE() << path;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "O arquivo \"" + ExtractFileName(path) +
                                 "\" não contém colheita para importar: calcule a simulação no Tallora e salve-a.");
    }
    EXPECT_EQ(plan.IndiceSitio(), 31.5);
    EXPECT_EQ(plan.Producoes().Count(), 1);
  }
  // After the failed loads, including the empty file, the catalog's root holds exactly one
  // simulation.
  EXPECT_EQ(catalog.SimulationRoot().SimulationCollection().Count(), 1);
}

TEST_F(ImportTest, ImportRoadReplacesProductionsOrLeavesThePlanAsItWas) {
  TQuorvaPersist planFile;
  planFile.SetFilename("ExemploA.dat");
  examples::FillExampleA(planFile.Quorvas().Add());
  SaveComponent(dir / "ExemploA.dat", planFile);
  TMarquel marquel(nullptr, {dir.Dir(), dir.Dir()}, dialogs);
  marquel.SetCatalog(&catalog);
  // The plan comes from ExemploA and is calculated, so the import can be seen to clear that state.
  marquel.OpenPlan(dir / "ExemploA.dat");
  ASSERT_TRUE(marquel.CalculateResults());

  // Celulose is index 0 and Serraria index 1, so each harvest below gets 20 of Celulose and 10 of
  // Serraria.
  fixtures::AddProduct(sim, "Celulose", 8, 2.4, 35);
  fixtures::AddProduct(sim, "Serraria", 25, 2.4, 60, 2);
  sim.SetSiteIndex(28.5);
  for (int age : {8, 16}) {
    TProduction& h = sim.ProductionCollection().Add();
    h.SetAge(age);
    h.SetOrigem(age == 8 ? "DESBASTE" : "CORTE FINAL");
    AddClass(h, {{1, 10.0}, {0, 20.0}});
  }
  const std::string path = Save("Simulation.dat");
  marquel.ImportProductions(path);
  EXPECT_FALSE(marquel.Calculated());
  // A second import of the same file still yields two productions, not four.
  marquel.ImportProductions(path);  // replaces, never adds up

  TQuorva& plan = *marquel.CurrentPlan();
  ASSERT_EQ(plan.Producoes().Count(), 2);
  EXPECT_EQ(plan.Producoes()[1].Origem(), "CORTE FINAL");
  // Serraria is item 1 by index order: 60 × 1.02^8 ≈ 70.2996.
  EXPECT_NEAR(plan.Producoes()[0].ItensProducao()[1].Preco(), Evolved(60, 2, 8), 1e-9);
  // The costs and the attractiveness rate from ExemploA survive the import.
  EXPECT_EQ(plan.Custos().Count(), 3);
  EXPECT_EQ(plan.TaxaAtratividade(), 10);
  // The item dataset is rebound to the new first production's items.
  EXPECT_EQ(marquel.cdsItemProducao().Collection(), &plan.Producoes()[0].ItensProducao());
  EXPECT_EQ(marquel.cdsQuorva().FieldByName("IndiceSitio").AsFloat(), 28.5);
  ASSERT_TRUE(marquel.CalculateResults());

  // These addresses show afterwards that the failed imports replace neither the productions nor
  // the simulation.
  const TProducao* first = &plan.Producoes()[0];
  const quorva::TSimulation* current = catalog.CurrentSimulation();
  const std::string damaged = dir / "Danificado.dat";
  std::filesystem::copy_file(path, damaged);
  // Cutting off the last 40 bytes gives a damaged simulation file.
  std::filesystem::resize_file(damaged, std::filesystem::file_size(path) - 40);
  // One that fails while its productions are built, one without harvests.
  sim.ProductCollection()[1].SetPriceEvolutionRate(1e50);
  const std::string overflow = Save("Estouro.dat");
  sim.ProductionCollection().Clear();
  const std::string noHarvest = Save("Modelo.dat");
  // The inputs are a missing file, a plan file, a truncated file, the overflow case and a file
  // with no harvest.
  for (const std::string& bad : {dir / "NaoExiste.dat", dir / "ExemploA.dat", damaged, overflow, noHarvest}) {
    SCOPED_TRACE(bad);
    try {
      marquel.ImportProductions(bad);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      if (bad == dir / "ExemploA.dat") {
        EXPECT_EQ(e.Message(),
                  "Não foi possível ler o arquivo \"ExemploA.dat\": não é um arquivo de simulação.\n"
                  "Arquivo não contém o objeto do tipo: TSimulationPersist");
      }
      if (bad == overflow) {
        EXPECT_EQ(e.Message(),
                  "Não foi possível importar o arquivo \"Estouro.dat\": Estouro de ponto flutuante. "
                  "O plano não foi alterado.");
      }
    }
    // Whatever the failure, the results stay calculated and the same production objects stay bound
    // to the datasets.
    EXPECT_TRUE(marquel.Calculated());
    EXPECT_EQ(plan.IndiceSitio(), 28.5);
    ASSERT_EQ(plan.Producoes().Count(), 2);
    EXPECT_EQ(&plan.Producoes()[0], first);
    // The current simulation is checked only for files that fail before being read as a
    // simulation; the test does not check it for the other two.
    if (bad != overflow && bad != noHarvest) {
      EXPECT_EQ(catalog.CurrentSimulation(), current);
    }
    EXPECT_TRUE(marquel.cdsProducao().Active());
    EXPECT_EQ(marquel.cdsItemProducao().Collection(), &first->ItensProducao());
  }
}

}  // namespace
