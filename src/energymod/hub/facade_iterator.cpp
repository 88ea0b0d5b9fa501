/*
 * Walks pairs of variant and facade names by building the full ordered list anew for each move and
 * finding the current pair in it by key. The position is thus a pair of names and not a row, and
 * it survives changes to the tables as long as the names do. Both recordsets are cloned on
 * construction, so the reading done here moves only the clones. Next and previous share step,
 * first and last share goToEnd, and GotoFassade looks its keys up directly.
 */
#include "energymod/hub/facade_iterator.h"

#include "energymod/tree/element.h"
#include "platform/core/error_context.h"

#include <map>

namespace energymod {
namespace {

// The multimap sorts by OrderNum while the rows are read and keeps rows of equal number in reading
// order. Two facades that both carry 1 are therefore both listed, where a plain map would drop the
// second.
QStringList orderedNames(corelib::IZqRecordset& table, const corelib::Values& parentKeys, const char* keyField) {
    std::multimap<int, QString> byOrder;
    for (bool more = table.readBlockOf(parentKeys); more; more = table.Next())
        byOrder.emplace(table.integer("OrderNum"), table.text(keyField));
    QStringList names;
    for (const auto& [order, name] : byOrder)
        names << name;
    return names;
}

}  // namespace

CFassadenIterator_t_::CFassadenIterator_t_(corelib::IZqRecordset& ZqRsVariante, corelib::IZqRecordset& ZqRsFassade)
    : variants_(ZqRsVariante.clone()), facades_(ZqRsFassade.clone()) {}

bool CFassadenIterator_t_::EqualFassade(const Keys& keys) const {
    return sameKey(keys.variant.trimmed(), Variante().trimmed()) && sameKey(keys.facade.trimmed(), Fassade().trimmed());
}

bool CFassadenIterator_t_::TestExistCurFassade() const {
    // Stays false if a lookup throws, since guarded then ends the work before the assignment.
    bool exists = false;
    core::guarded("CFassadenIterator->TestExistCurFassade", [&] {
        exists = Variante().isEmpty() || (variants_->readBlockOf({Variante()}) &&
                                          (Fassade().isEmpty() || facades_->readBlockOf({Variante(), Fassade()})));
    });
    return exists;
}

bool CFassadenIterator_t_::GotoFassade(const QString& sVariante, const QString& sFassade) {
    // Filled apart from current_, because NextFassade and PreviousFassade pass references to the
    // strings inside current_; emptying that first would empty the arguments too. The two lookups
    // are independent: a variant whose facade is gone leaves the pair ("A", "") and the answer
    // false.
    Keys found;
    const QString context =
        "CFassadenInterator->GotoFassade: \r\nVariante: " + sVariante + "\r\nBauteile: " + sFassade + "\r\n";
    core::guardedWith(context, [&] {
        if (variants_->readBlockOf({sVariante}))
            found.variant = variants_->text("Variante");
        if (facades_->readBlockOf({sVariante, sFassade}))
            found.facade = facades_->text("Fassade");
    });
    current_ = found;
    return ExistFassade();
}

std::vector<CFassadenIterator_t_::Keys> CFassadenIterator_t_::allFacades() const {
    std::vector<Keys> all;
    // A variant without facades adds nothing, so a step passes over it.
    for (const QString& variant : orderedNames(*variants_, {}, "Variante"))
        for (const QString& facade : orderedNames(*facades_, {variant}, "Fassade"))
            all.push_back({variant, facade});
    return all;
}

bool CFassadenIterator_t_::goToEnd(bool first) {
    const std::vector<Keys> all = allFacades();
    if (all.empty()) {
        const QStringList variants = orderedNames(*variants_, {}, "Variante");
        current_ = {variants.value(first ? variants.size() - 1 : 0), {}};
        return false;
    }
    // The exchange puts the new pair in place and hands over the old one, which EqualFassade then
    // compares with the new. If the only facade is already current, the answer is false.
    return !EqualFassade(std::exchange(current_, first ? all.front() : all.back()));
}

bool CFassadenIterator_t_::GotoFassadenZqRs(const QString& sVariante, const QString& sFassade) const {
    // The errors are thrown to be reported: guarded shows them and turns them into the answer
    // false.
    return core::guarded("CFassadenIterator->GotoFassadenZqRs", [&] {
        if (sVariante.trimmed().isEmpty() || sFassade.trimmed().isEmpty())
            throw core::Error("Es wurde ein leerer Fassadenschlüssel übergeben.");
        if (!variants_->readBlockOf({sVariante}))
            throw core::Error(core::errc::objectBase, "Variante " + sVariante + " nicht mehr gefunden.");
        if (!facades_->readBlockOf({sVariante, sFassade}))
            throw core::Error(core::errc::objectBase, "Bauteile " + sFassade + " nicht mehr gefunden.");
    });
}

bool CFassadenIterator_t_::step(int by) {
    const std::vector<Keys> all = allFacades();
    const auto here = std::ranges::find_if(all, [this](const Keys& keys) { return EqualFassade(keys); });
    // From a facade that is gone there is no way on.
    const auto next = here - all.begin() + by;
    // The test against end() is needed for steps backwards. With three facades and the current one
    // gone, the search ends at 3, and 3 - 1 = 2 would otherwise pass as a valid index and land on
    // the last facade.
    const bool moved = here != all.end() && next >= 0 && next < std::ssize(all);
    if (moved)
        current_ = all[static_cast<std::size_t>(next)];
    return moved;
}

bool CFassadenIterator_t_::NextFassade(bool bReReadBlock) {
    if (bReReadBlock && !GotoFassadenZqRs(Variante(), Fassade()))
        return false;
    bool moved = false;
    core::guarded("CFassadenIterator->NextFassade", [&] { moved = step(1); });
    // Looks the current keys up again, so that a facade deleted meanwhile does not stay current:
    // its name becomes empty and ExistFassade answers false.
    if (!moved)
        GotoFassade(Variante(), Fassade());
    return moved;
}

bool CFassadenIterator_t_::PreviousFassade(bool bReReadBlock) {
    if (bReReadBlock && !GotoFassadenZqRs(Variante(), Fassade()))
        return false;
    const bool moved = step(-1);
    if (!moved)
        GotoFassade(Variante(), Fassade());
    return moved;
}

}  // namespace energymod
