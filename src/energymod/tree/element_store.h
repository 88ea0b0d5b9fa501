/// The records behind the variants tree. It works on recordsets of its own, each change is one transaction, and
/// variants and facades stay numbered 1, 2, 3 in the order in which they are shown. Failures throw.
#pragma once

#include "applib/globals.h"
#include "corelib/records/recordset.h"
#include "energymod/tree/key_path.h"

#include <QStringList>

#include <optional>

namespace energymod {

class CData_t_;

/// The most characters that the name of a variant, facade or strand can have.
inline constexpr int longestName = 30;

/// The names for a variant and for new elements in it; all but the first may be empty.
struct CKeyVariante_t_ {
    QString m_sVariante;
    QString m_sFassade;
    QString m_sTrinkwasser;
    QString m_sHeizung;
    QString m_sLueftung;

    /// The facade and the strands that are named, in this order.
    std::vector<CVLIndizes_t_> elements() const;
};

/// Whether an element can go behind `target`, or become its first child.
bool canPlace(ElemVar_t_ element, ElemVar_t_ target);
/// The path that `element` has, under its own name, when it is placed at `target`.
CVLIndizes_t_ placedAt(const CVLIndizes_t_& element, const CVLIndizes_t_& target);

class CVLCommon_t_ {
public:
    explicit CVLCommon_t_(CData_t_& data);

    /// In the order of the tree.
    std::vector<CVLIndizes_t_> children(const CVLIndizes_t_& parent);
    /// Whether a facade or strand hangs on the building or plant group; moves no recordset.
    bool hasRecords(const CVLIndizes_t_& parent);
    /// Of a variant, facade or strand.
    bool exists(const CVLIndizes_t_& element);
    /// Only a variant whose e_P is calculated shows strands, and none does with a low inside temperature.
    bool GetVisStraenge(const QString& sVariante);
    bool hasVentilation(const QString& sVariante) const;
    /// Whether `element` may be pasted or dropped on `target`: the placement rule, and a ventilation strand only in a
    /// variant with a ventilation system.
    bool canPlaceAt(const CVLIndizes_t_& element, const CVLIndizes_t_& target) const;

    /// Adds those that are missing, with their defaults; a new variant or facade becomes the first.
    void create(const CKeyVariante_t_& names);
    /// These two take along all that hangs on the element.
    void rename(const CVLIndizes_t_& element, const QString& name);
    void remove(const CVLIndizes_t_& element);
    /// `to` is free, or the element itself; `target` tells the place among its siblings.
    void move(const CVLIndizes_t_& element, const CVLIndizes_t_& to, const CVLIndizes_t_& target);

    // The program's record clipboard, which also carries elements from one window to another.

    void copyToClipboard(const CVLIndizes_t_& element);
    /// Nothing if it is empty or holds other records.
    std::optional<CVLIndizes_t_> clipboardElement() const;
    void paste(const CVLIndizes_t_& to, const CVLIndizes_t_& target);

private:
    corelib::IZqRecordset& GetElemVLZqRs(ElemVar_t_ eElemVL) const;
    corelib::IZqRecordset& recordOf(const CVLIndizes_t_& element);
    bool add(const CVLIndizes_t_& element);
    void CreateAnlage(const CVLIndizes_t_& element);
    void place(const CVLIndizes_t_& element, const CVLIndizes_t_& target);
    void RenumberOrderNum(const std::vector<CVLIndizes_t_>& siblings);

    CData_t_& data_;
    applib::CZqGlobals globals_;
    corelib::RecordsetPtr variants_;
    corelib::RecordsetPtr facades_;
    corelib::RecordsetPtr plants_;
    corelib::RecordsetPtr strands_;
};

}  // namespace energymod
