/// The dialogs that ask for the names of new, copied and moved elements of the variants tree.
#pragma once

#include "energymod/tree/element_store.h"
#include "platform/forms/form.h"

#include <map>

namespace energymod {

/// Adds a variant, or a facade or strands to one that exists.
class frmVLNewElem final : public forms::Dialog {
public:
    /// The names that were entered, whose elements exist by then; nothing if the user cancelled.
    static std::optional<CKeyVariante_t_> GetNewIndizes(const QString& sVariante, CVLCommon_t_& VLCommon);

private:
    frmVLNewElem(const QString& sVariante, CVLCommon_t_& VLCommon);
    void EnableControls();
    CKeyVariante_t_ names() const;
    bool apply() override;

    CVLCommon_t_& store_;
    std::map<ElemVar_t_, forms::LineEdit*> boxes_;
    QPushButton* ok_;
};

/// Asks for the name of a copy.
class frmVLCopy final : public forms::Dialog {
public:
    /// A free path that differs from the proposed one at most in its name; nothing if the user cancelled.
    static std::optional<CVLIndizes_t_> GetCopyInd(const CVLIndizes_t_& SrcIndizes, CVLCommon_t_& VLCommon,
                                                   const CVLIndizes_t_& DestIndizes);

private:
    frmVLCopy(const CVLIndizes_t_& source, CVLCommon_t_& VLCommon, const CVLIndizes_t_& proposed);
    CVLIndizes_t_ destination() const;
    bool apply() override;

    CVLCommon_t_& store_;
    CVLIndizes_t_ proposed_;
    forms::LineEdit* name_;
};

/// Asks for another name when that of a moved element is taken.
struct frmVLNewMoveIndex {
    /// Empty if the user cancelled.
    static QString GetNewIndex();
};

}  // namespace energymod
