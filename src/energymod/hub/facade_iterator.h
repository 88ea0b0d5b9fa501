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
    /// At either end these answer false and stay. They report a current facade that no longer exists.
    bool NextFassade() { return step(1, "CFassadenIterator->NextFassade"); }
    bool PreviousFassade() { return step(-1, "CFassadenIterator->PreviousFassade"); }
    /// Keeps the keys that it finds.
    bool GotoFassade(const QString& sVariante, const QString& sFassade);

private:
    std::vector<Keys> allFacades() const;
    bool goToEnd(bool first);
    bool step(int by, const char* routine);
    void checkCurrent() const;

    corelib::RecordsetPtr variants_;
    corelib::RecordsetPtr facades_;
    Keys current_;
};

}  // namespace energymod
