/*
 * Registers TSimulationData's stored properties and collections under their names, with their
 * types and accessor pairs, so the class system can read and write them. ClearResults removes a
 * run's results and keeps the inputs. StaticClass builds the registration once, and every later
 * call returns the same object.
 */
#include "model/items/SimulationData.h"

TSimulationData::TSimulationData() = default;

TSimulationData::~TSimulationData() = default;

// Built on the first call into a function-local static, which C++ initialises once, even across
// threads. Each registered name is the stored property name. Renaming one changes what is written
// and what older data can be read back into. Collections register with their item class, so their
// items are read and written as those classes.
const ClassInfo& TSimulationData::StaticClass() {
  using S = TSimulationData;
  static const auto ci =
      ClassBuilder<S>("TSimulationData", &TCollectionItem::StaticClass())
          .String("Description", &S::Description, &S::SetDescription)
          .String("SpeciesName", &S::SpeciesName, &S::SetSpeciesName)
          .Double("SiteIndex", &S::SiteIndex, &S::SetSiteIndex)
          .Integer("InventoryType", &S::InventoryType, &S::SetInventoryType)
          .Integer("InventoryMode", &S::InventoryMode, &S::SetInventoryMode)
          .Double("InitialTrees", &S::InitialTrees, &S::SetInitialTrees)
          .Double("SurvivalPercentage", &S::SurvivalPercentage, &S::SetSurvivalPercentage)
          .Integer("InventoryAge", &S::InventoryAge, &S::SetInventoryAge)
          .Double("InventoryTrees", &S::InventoryTrees, &S::SetInventoryTrees)
          .Double("BaseArea", &S::BaseArea, &S::SetBaseArea)
          .Double("MedianDiameter", &S::MedianDiameter, &S::SetMedianDiameter)
          .Double("HomogeneityDegree", &S::HomogeneityDegree, &S::SetHomogeneityDegree)
          .Integer("ListingOption", &S::ListingOption, &S::SetListingOption)
          .Integer("InitialAge", &S::InitialAge, &S::SetInitialAge)
          .Integer("FinalAge", &S::FinalAge, &S::SetFinalAge)
          .Integer("IncrementalAge", &S::IncrementalAge, &S::SetIncrementalAge)
          .String("ResultAges", &S::ResultAges, &S::SetResultAges)
          .String("SiteIndexEquation", &S::SiteIndexEquation, &S::SetSiteIndexEquation)
          .String("VolumeEquation", &S::VolumeEquation, &S::SetVolumeEquation)
          .String("ShapeFunctionEquation", &S::ShapeFunctionEquation, &S::SetShapeFunctionEquation)
          .String("ShapeFunctionIntegral2Equation", &S::ShapeFunctionIntegral2Equation,
                  &S::SetShapeFunctionIntegral2Equation)
          .String("SiteIndexEquationAuthor", &S::SiteIndexEquationAuthor, &S::SetSiteIndexEquationAuthor)
          .String("VolumeEquationAuthor", &S::VolumeEquationAuthor, &S::SetVolumeEquationAuthor)
          .String("ShapeFunctionEquationAuthor", &S::ShapeFunctionEquationAuthor, &S::SetShapeFunctionEquationAuthor)
          .String("SiteIndexEquationDescription", &S::SiteIndexEquationDescription, &S::SetSiteIndexEquationDescription)
          .String("VolumeEquationDescription", &S::VolumeEquationDescription, &S::SetVolumeEquationDescription)
          .String("ShapeFunctionEquationDescription", &S::ShapeFunctionEquationDescription,
                  &S::SetShapeFunctionEquationDescription)
          .Integer("DiameterClassInterval", &S::DiameterClassInterval, &S::SetDiameterClassInterval)
          .String("VolumeUnit", &S::VolumeUnit, &S::SetVolumeUnit)
          .Collection("ProductCollection", static_cast<TProductCollection& (S::*)()>(&S::ProductCollection),
                      TProduct::StaticClass())
          .Collection("ThinCollection", static_cast<TThinCollection& (S::*)()>(&S::ThinCollection),
                      TThin::StaticClass())
          .Collection("PrognosisCollection", static_cast<TPrognosisCollection& (S::*)()>(&S::PrognosisCollection),
                      TPrognosis::StaticClass())
          .Collection("ProductionCollection", static_cast<TProductionCollection& (S::*)()>(&S::ProductionCollection),
                      TProduction::StaticClass())
          .Build();
  // Build's result is dereferenced; callers get a reference to that one object.
  return *ci;
}

// Thinnings stay, with only their computed results cleared; products and all inputs are untouched.
void TSimulationData::ClearResults() {
  productions_.Clear();
  prognoses_.Clear();
  for (TThin& thin : thins_) thin.ClearResults();
}
