/// Walks the facades of all variants in the order of the tree, without moving the recordsets that the pages share.
#pragma once

#include "corelib/records/recordset.h"

namespace energymod {

/// Every move reads the tables anew. At first no facade is current.
class CFassadenIterator_t_ {
public:
    struct Keys {
        QString variant;
        QString facade;
    };

    CFassadenIterator_t_(corelib::IZqRecordset& ZqRsVariante, corelib::IZqRecordset& ZqRsFassade);

    const QString& Variante() const { return current_.variant; }
    const QString& Fassade() const { return current_.facade; }
    const Keys& GetCurFassadenKeys() const { return current_; }
    bool ExistFassade() const { return !Variante().isEmpty() && !Fassade().isEmpty(); }
    bool EqualFassade(const Keys& keys) const;
    /// Whether what is current, be it nothing or only a variant, is still in the file.
    bool TestExistCurFassade() const;

    /// These two answer whether another facade has become current. Without any facade they end at a variant.
    bool FirstFassade() { return goToEnd(true); }
    bool LastFassade() { return goToEnd(false); }
    /// At either end these answer false and stay. With `bReReadBlock` a current facade that no longer exists is
    /// reported and the walk does not start. `NextFassade` shows its failures, `PreviousFassade` passes them up.
    bool NextFassade(bool bReReadBlock);
    bool PreviousFassade(bool bReReadBlock);
    /// Keeps the keys that it finds.
    bool GotoFassade(const QString& sVariante, const QString& sFassade);

private:
    std::vector<Keys> allFacades() const;
    bool goToEnd(bool first);
    /// Moves by one facade in the order of the tree; false if there is none that way.
    bool step(int by);
    /// Shows why the facade is not in the file, and answers whether it is.
    bool GotoFassadenZqRs(const QString& sVariante, const QString& sFassade) const;

    corelib::RecordsetPtr variants_;
    corelib::RecordsetPtr facades_;
    Keys current_;
};

}  // namespace energymod
