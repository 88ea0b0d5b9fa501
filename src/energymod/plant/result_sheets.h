/// Fills the one-row data source of a result sheet, or of its printed twin, with the numbers of the assessment.
#pragma once

namespace datalink {
class CZQCMDatasource;
}

namespace plant {

class C4701Strang;
class C4701Variante;

/// Assesses all plants first.
void FillDsVarianteSumme(datalink::CZQCMDatasource& source, C4701Variante& variant);

// These refresh the strand first. WE is heat, HE auxiliary energy.
void FillDsLueftungHE(datalink::CZQCMDatasource& source, C4701Strang& strand);
void FillDsLueftungWE(datalink::CZQCMDatasource& source, C4701Strang& strand);
void FillDsStrangHE(datalink::CZQCMDatasource& source, C4701Strang& strand);
void FillDsStrangWE(datalink::CZQCMDatasource& source, C4701Strang& strand);

/// The strand's totals in kWh/a.
void FillDsStrangAbs(datalink::CZQCMDatasource& source, C4701Strang& strand);
/// Its area and demand.
void FillDsStrangDaten(datalink::CZQCMDatasource& source, const C4701Strang& strand);

}  // namespace plant
