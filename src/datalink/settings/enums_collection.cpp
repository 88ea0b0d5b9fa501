/*
 * Keeps pairs of number and description in the order they were added and translates between them.
 * Numbers are unique, descriptions need not be. Lookups don't fail: an unknown number or
 * description is answered with the first entry, so that entry acts as the default. A description
 * may hold a short and a long form, parted by an equals sign.
 */
#include "datalink/settings/enums_collection.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <algorithm>

namespace datalink {
namespace {

constexpr int duplicateKey = 457;

}  // namespace

CEnumsCollection::CEnumsCollection(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        AddEnum(entry.value, entry.description);
}

void CEnumsCollection::AddEnum(int lEnum, const QString& sDescription) {
    if (contains(lEnum))
        throw core::Error(duplicateKey,
                          core::localized("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet",
                                          "This key is already associated with an element of this collection"));
    entries_.push_back({lEnum, sDescription});
}

bool CEnumsCollection::contains(int lEnum) const {
    return std::ranges::find(entries_, lEnum, &Entry::value) != entries_.end();
}

int CEnumsCollection::GetEnum(const QString& sDescription) const {
    // If several entries share a description, the first one added wins.
    const auto found = std::ranges::find(entries_, sDescription, &Entry::description);
    if (found != entries_.end())
        return found->value;
    return entries_.empty() ? 0 : entries_.front().value;
}

QString CEnumsCollection::GetDescription(int lEnum) const {
    // The empty check has to come first, as GetListIndex answers 0 even when there is no entry 0.
    return entries_.empty() ? QString() : entries_[GetListIndex(lEnum)].description;
}

int CEnumsCollection::GetListIndex(int lEnum) const {
    const auto found = std::ranges::find(entries_, lEnum, &Entry::value);
    return found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin());
}

QString CEnumsCollection::GetKurzbez(int lEnum) const {
    // "m=Meter" gives "m"; without an equals sign the whole description is returned.
    return GetDescription(lEnum).section('=', 0, 0);
}

QString CEnumsCollection::GetLongDesc(int lEnum) const {
    const QString description = GetDescription(lEnum);
    // Without the test, a description that has no equals sign would give an empty text. Only the
    // second part is taken: "a=b=c" gives "b".
    return description.contains('=') ? description.section('=', 1, 1) : description;
}

QString CEnumsCollection::GetStrDLItems() const {
    QString items;
    for (const Entry& entry : entries_)
        items += QString::number(entry.value) + ';' + entry.description + '\n';
    return items;
}

}  // namespace datalink
