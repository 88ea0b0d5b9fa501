/// The energy calculation: owns the tables of one energy file and of the plant catalogue, and calculates the variant
/// or facade on which their recordsets stand. All but `init` and the climate throw "isn't initialized" before it.
#pragma once

#include "corelib/records/recordset.h"
#include "energycalc/enums.h"
#include "energycalc/results.h"

#include <functional>
#include <memory>
#include <optional>

namespace corehub {
class CZqConnection;
class CZqDbContainer;
}  // namespace corehub

namespace corelib {
class CZqErrList;
}

namespace partscalc {
class ZqCalc;
}

namespace energycalc {

class ZqCalc {
public:
    using Kind = corelib::ZqDbKind_t_;

    ZqCalc();
    ~ZqCalc();

    /// After step `nCur` of `nMax` of the opening, and with (0, 0) at its end.
    std::function<void(int nCur, int nMax)> willOpen;

    /// Opens the module file and the catalogue it uses, and brings both to the current version; a newer one is
    /// refused. A second call does nothing. The container must outlive this.
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);
    /// The facades take their elements from the project side of `ZqBtCalc`, which must outlive the calculations.
    void initCalc(partscalc::ZqCalc& ZqBtCalc);

    // The same recordset at every call.

    corelib::RecordsetPtr Projekt() const;
    corelib::RecordsetPtr Variante(Kind eKind = corelib::ZqDbKind_Project) const;
    corelib::RecordsetPtr Fassade() const;
    /// The components of the facades; numeric.
    corelib::RecordsetPtr Didiraz() const;
    corelib::RecordsetPtr Anlage(Kind eKind) const;
    corelib::RecordsetPtr Strang(Kind eKind) const;
    /// The makers in the catalogue.
    corelib::RecordsetPtr Hersteller() const;
    std::shared_ptr<corehub::CZqConnection> ZqConnection(Kind eKind) const;

    // Each calculation is one transaction, writes only the rows it changes, and moves no recordset.

    /// With `bCalc` calculates the current variant; without, gives what was last calculated for it.
    VariantResults getCalcResultsVariante(bool bCalc = true);
    /// Calculates the current facade from what is stored, and writes its row and its components' rows back.
    FacadeResults getCalcResultsFassade();
    /// Calculates all variants, in the order of `OrderNum`.
    std::vector<VariantSummary> getCalcResultsVergleich();
    /// Brings the rows of the current facade up to date with their elements. False if a row was reported.
    bool calc();
    /// Only its primary energy, after `feP` has changed. Without `plantsComplete` the plants lacked a product or an
    /// efficiency, and their `feP`, which stays stored, gives no primary energy.
    void calcKennwerte(bool plantsComplete = true);
    /// Only the air change of the current variant, after its ventilation has changed.
    void calcLuftwechsel();

    /// Forgets the messages so far.
    void startMessages();
    /// With `bClear` they replace what the list holds. They are kept here.
    void getMessages(corelib::CZqErrList& ZqErrList, bool bClear = true) const;

    /// The mean outside temperature in °C; January is 1.
    static float Aussentemp(EvZone_t_ eZone, int nMonat);
    /// The mean irradiance in W/m² on a surface tilted by 30°, 45°, 60° or 90° (`eNeigung` 0 to 3). Nothing where
    /// the climate file has no value, as for most of the regions.
    static std::optional<int> Strahlung(EvZone_t_ eZone, int nMonat, ZqHimmelsrichtung_t_ eHimmelsrichtung,
                                        int eNeigung);

private:
    struct State;
    State& state() const;

    std::unique_ptr<State> state_;
};

}  // namespace energycalc
