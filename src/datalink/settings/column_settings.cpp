/*
 * Turns single column settings into what is shown or stored: the unit's text, the type's code and
 * the overflow marker.
 */
#include "datalink/settings/column_settings.h"

#include "platform/core/error.h"

#include <algorithm>

namespace datalink {

DisplayUnit DisplayUnit::hidden(Unit quantity, int unitId) {
    DisplayUnit unit(quantity, unitId);
    unit.shown = false;
    return unit;
}

QString DisplayUnit::text() const {
    if (!shown)
        return {};
    return kind == Unit::Free ? freeText : CZqCMUnits::GetUnitText(kind, id);
}

QString ColumnSettings::typeCode() const {
    return unknownType ? *unknownType : CZqCMUnits::EnumTypToStr(type);
}

void ColumnSettings::setTypeCode(const QString& code) {
    try {
        setType(CZqCMUnits::StrToEnumTyp(code));
    } catch (const core::Error&) {
        unknownType = code;
        throw;
    }
}

QString ColumnSettings::overflowMarker() const {
    // At least one asterisk, because a maxChars of 0 means no limit and would otherwise give an
    // empty marker; 6 gives six.
    return QString(std::max(maxChars, 1), u'*');
}

}  // namespace datalink
