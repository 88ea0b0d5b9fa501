#include "energymod/hub/facade_iterator.h"

#include "energymod/tree/element.h"
#include "platform/core/error_context.h"

#include <map>

namespace energymod {
namespace {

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
    bool exists = false;
    core::guarded([&] {
        exists = Variante().isEmpty() || (variants_->readBlockOf({Variante()}) &&
                                          (Fassade().isEmpty() || facades_->readBlockOf({Variante(), Fassade()})));
    });
    return exists;
}

bool CFassadenIterator_t_::GotoFassade(const QString& sVariante, const QString& sFassade) {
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
    return !EqualFassade(std::exchange(current_, first ? all.front() : all.back()));
}

void CFassadenIterator_t_::checkCurrent() const {
    core::traced("CFassadenIterator->GotoFassadenZqRs", [this] {
        if (!ExistFassade())
            throw core::Error("Es wurde ein leerer Fassadenschlüssel übergeben.");
        if (!variants_->readBlockOf({Variante()}))
            throw core::Error(core::errc::objectBase, "Variante " + Variante() + " nicht mehr gefunden.");
        if (!facades_->readBlockOf({Variante(), Fassade()}))
            throw core::Error(core::errc::objectBase, "Bauteile " + Fassade() + " nicht mehr gefunden.");
    });
}

bool CFassadenIterator_t_::step(int by, const char* routine) {
    bool moved = false;
    core::guarded(routine, [&] {
        checkCurrent();
        const std::vector<Keys> all = allFacades();
        const auto next =
            std::ranges::find_if(all, [this](const Keys& keys) { return EqualFassade(keys); }) - all.begin() + by;
        moved = next >= 0 && next < std::ssize(all);
        if (moved)
            current_ = all[next];
    });
    return moved;
}

}  // namespace energymod
