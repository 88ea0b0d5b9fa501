/// The fixed words of the module: the texts of the enumerated columns, the names in charts and reports, and the
/// verdict on a requirement.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "energymod/plant/standard/choice_lists.h"

#include <QColor>
#include <QStringList>

namespace corelib {
class IZqRecordset;
}

namespace energymod {

class CData_t_;

void FillEnumGebaeudeart(datalink::CEnumsCollection& list);
void FillEnumAnforderung(datalink::CEnumsCollection& list);
void FillEnumNachweis(datalink::CEnumsCollection& list);
void FillEnumZone(datalink::CEnumsCollection& list);
void FillEnumCWirk(datalink::CEnumsCollection& list);
void FillEnumBruecken(datalink::CEnumsCollection& list);
void FillEnumVerglasung(datalink::CEnumsCollection& list);
using plant::FillEnumePArt;
using plant::FillEnumHeizung;
using plant::FillEnumLuftAnlage;

/// One of these as a value: `panel.choice("zqcbZone", "Region", {.field = "eZone"}, entriesOf(FillEnumZone))`.
datalink::CEnumsCollection entriesOf(void (&fill)(datalink::CEnumsCollection&));

/// In the order of `energycalc::ComponentClass`.
QStringList GetBauteilNamen();
enum class BalanceKind { Monthly, Annual, Comparison };
QStringList GetBilanzNamen(BalanceKind kind);
QStringList GetMonatsNamen();

// The primary-energy demand is given per floor area for a dwelling, and per volume for other buildings.

bool IsWohngebaeude(const CData_t_& data);
QString GetQPUnit(const CData_t_& data);
QString GetQPName(const CData_t_& data);
QString GetQPMaxName(const CData_t_& data);

/// Whether the variant's e_P is known, assessed or typed, so that it and the primary energy that follows from it are
/// results. Without a plant e_P stays 0, and they would read 0 as if they had been calculated. Wherever they are
/// shown, printed or charted, they are left empty until then.
bool ePKnown(const corelib::IZqRecordset& variant);
/// Whether the variant's plants have been assessed, so that the final energy of its plants by carrier and their losses
/// are results. A typed e_P stands in for the assessment: the plants are then not assessed, and those stay empty.
bool plantsAssessed(const corelib::IZqRecordset& variant);

/// "keine" without a limit, and no verdict on a value that was not calculated, which is 0.
QString ErfuelltText(float limit, float actual);
QColor ErfuelltColor(float limit, float actual);

}  // namespace energymod
