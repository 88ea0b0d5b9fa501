/// The building-component calculation: owns the component tables of one module file and of its catalogue, and
/// calculates the element on which the element recordset stands. All but `init` throw "isn't initialized" before it.
#pragma once

#include "corelib/records/recordset.h"
#include "partscalc/data/elements.h"
#include "partscalc/physics/diffusion_results.h"

#include <functional>
#include <memory>

namespace corehub {
class CZqConnection;
class CZqDbContainer;
}  // namespace corehub

namespace corelib {
class CZqErrList;
}

namespace partscalc {

class ElementSource;

class ZqCalc {
public:
    using Kind = corelib::ZqDbKind_t_;

    ZqCalc();
    ~ZqCalc();

    /// After table `nCur` of `nMax` was opened, and with (0, 0) when all are.
    std::function<void(int nCur, int nMax)> willOpen;
    /// Before table `nCur` of `nMax` is converted, and with ("", 0, 0) when all are.
    std::function<void(const QString& sTblName, int nCur, int nMax)> willConvert;

    /// Opens the module file and the catalogue it uses. A second call does nothing. The container must outlive this.
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);

    // The same recordset at every call.

    /// Materials; keys `Gruppe`, `Name`.
    corelib::RecordsetPtr Baustoff(Kind eKind) const;
    /// Keys `Gruppe`, `KurzBez`. Deleting and renaming carry the four tables below along.
    corelib::RecordsetPtr Element(Kind eKind) const;
    /// Layers; numeric.
    corelib::RecordsetPtr Wand(Kind eKind) const;
    corelib::RecordsetPtr FensterTueren(Kind eKind) const;
    /// Partial areas; numeric.
    corelib::RecordsetPtr Mehrflaechen(Kind eKind) const;
    /// Members of element groups; numeric.
    corelib::RecordsetPtr Gruppe(Kind eKind) const;
    std::shared_ptr<corehub::CZqConnection> ZqConnection(Kind eKind) const;
    /// For calculations over component rows.
    ElementSource& elements(Kind eKind) const;
    /// The multi-surface elements of that catalogue that are made of the element although it is not there (any
    /// more), so that they could not be calculated; none while it is there.
    std::vector<ElementKey> multiSurfaceUsers(Kind eKind, const ElementKey& key) const;
    /// The same for the element groups of that catalogue with a row of the element.
    std::vector<ElementKey> groupUsers(Kind eKind, const ElementKey& key) const;

    /// What a calculation of the current element came to.
    enum class Outcome {
        Valid,       ///< stored, and its values can be relied on
        Incomplete,  ///< stored, but the element lacks details or a U-value, which the messages say
        Failed,      ///< something the element is made of is missing or unusable, which the messages say; the file
                     ///< is left as it was
        NoElement,   ///< the recordset stands on no stored element
    };

    /// Calculates the current element as its group asks (the layers with their vapour check, a window, the partial
    /// areas, the rows of an element group) and writes it with its details in one transaction. Moves no recordset.
    Outcome calculate(Kind eKind);

    /// Of the element that was calculated last; empty unless that was a build-up of layers whose calculation was
    /// valid, and the element is still the current one.
    const DiffusionResults& getWasserdampfDiffResults() const;

    /// Forgets the messages so far.
    void startMessages();
    /// With `bClear` they replace what the list holds, and are forgotten here.
    void getMessages(corelib::CZqErrList& ZqErrList, bool bClear = true);

    /// Replaces the content of the six tables by that of the old-format files with the base path `sPath`.
    void convert(const QString& sPath, Kind eKind);

private:
    struct State;
    State& state() const;

    std::unique_ptr<State> state_;
};

}  // namespace partscalc
