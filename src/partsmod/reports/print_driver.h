/// What a print of building components is about: the choices of the print dialog, stored in the module file, and
/// the element that was current when the dialog opened. Every report of the module reads it.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "partsmod/element_host.h"

namespace partsmod {

/// Where the components of a print come from (`eKindCat`).
enum BTKindCat_t_ { kcLocal, kcGlobal, kcActualElement };

/// The element groups in the order in which they are printed: 0 for the outer walls up to 6 for the element
/// groups, and 7 for the end.
using BTBauteilStep_t_ = int;
inline constexpr BTBauteilStep_t_ lastBauteilStep = 7;

class CBTPrint_t_ {
public:
    /// Keeps what the element control shows, and takes the options record from the module file.
    void Init(const CBTData_t_& BTData, const ElementState& shown);
    void Free();

    const CBTData_t_& BTData() const { return *data_; }
    const RecordsetPtr& ZqRsOptionen() const { return options_; }
    const datalink::CEnumsCollection& EnumsColBauteile() const { return elementGroups_; }
    const datalink::CEnumsCollection& EnumsColBaustoffe() const { return materialGroups_; }

    /// As they were when `Init` ran.
    BtElemGroup_t_ CurBtElemGroup() const { return current_.group; }
    const QString& CurKurzbez() const { return current_.shortName; }

    // These read the options record at every call, so that a change in the dialog holds at once.

    /// Only the current element is printed.
    bool ActualElement() const;
    /// The database that is printed: that of the current element, or the chosen catalogue.
    ZqDbKind_t_ KindCat() const;
    bool ProjektBeschreibung() const;
    bool Baustoffe() const;
    bool BauteileZusFas() const;
    bool BauteileDet() const;
    bool GrafikTemp() const;
    bool GrafikGlaser() const;
    bool HeaderVisible() const;
    bool FooterVisible() const;

    /// Both throw for a value outside their range.
    static BTBauteilStep_t_ BtElemGroupToBTBauteilStep(int BtElemGroup);
    static BtElemGroup_t_ BTBauteilStepToBtElemGroup(BTBauteilStep_t_ BTBauteilStep);

private:
    bool option(const char* field) const;

    const CBTData_t_* data_ = nullptr;
    RecordsetPtr options_;
    datalink::CEnumsCollection elementGroups_;
    datalink::CEnumsCollection materialGroups_;
    ElementState current_;
};

}  // namespace partsmod
