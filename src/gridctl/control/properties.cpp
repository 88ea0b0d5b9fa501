/*
 * Converts the grid's properties to a map of named values and back. Saving and loading walk the
 * same list of keys and fields, so the two can't drift apart, and a property left out of that list
 * is neither saved nor restored. The keys are the stored format: renaming one makes earlier saved
 * values unreadable.
 */
#include "gridctl/control/properties.h"

namespace gridctl {
namespace {

// `Properties` is a template parameter so that one list serves the const object of save() and the
// writable one of load().
template <class Properties, class Visit>
void forEachProperty(Properties& properties, Visit&& visit) {
    visit("OfficeCursors", properties.OfficeCursors);
    visit("CountCols", properties.CountCols);
    visit("TreeModus", properties.TreeModus);
    visit("TreeCountRows", properties.TreeCountRows);
    visit("AllowAddNew", properties.AllowAddNew);
    visit("AllowUpdate", properties.AllowUpdate);
    visit("AllowDelete", properties.AllowDelete);
    visit("AllowImportExport", properties.AllowImportExport);
    visit("Enabled", properties.Enabled);
    visit("AllowZqClipboard", properties.AllowZqClipboard);
    visit("EventGetCell", properties.EventGetCell);
    visit("EventSetCell", properties.EventSetCell);
    visit("EventFetchDLItems", properties.EventFetchDLItems);
    visit("ComProp", properties.ComProp);
    visit("ComProp2", properties.ComProp2);
    visit("ComProp3", properties.ComProp3);
    visit("AllColsWidthFixed", properties.AllColsWidthFixed);
    visit("ShowHScroll", properties.ShowHScroll);
    visit("HieraricalSuccessor", properties.HierarchicalSuccessor);  // stored with this spelling
    visit("DblClickCursor", properties.DblClickCursor);
    visit("ShowSortRow", properties.ShowSortRow);
}

}  // namespace

QVariantMap GridProperties::save() const {
    QVariantMap saved;
    forEachProperty(*this, [&](const char* key, const auto& value) { saved.insert(key, value); });
    return saved;
}

GridProperties GridProperties::load(const QVariantMap& saved) {
    GridProperties properties;
    // `value` still holds its default when it is passed as the fallback. A value that is present
    // but can't be converted yields T() instead: a text like "abc" for CountCols gives 0, which
    // applyProperties() later raises to 1.
    forEachProperty(properties,
                    [&]<class T>(const char* key, T& value) { value = saved.value(key, value).template value<T>(); });
    return properties;
}

}  // namespace gridctl
