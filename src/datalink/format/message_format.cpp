/*
 * Shows message values the way a column would: a tag string sets up a temporary one-column
 * property set, `formatValue` makes the text, and the unit follows.
 */
#include "datalink/format/message_format.h"

#include "corelib/messages/template.h"
#include "datalink/format/value_format.h"
#include "datalink/settings/settings_string.h"

namespace datalink {

QString formatWithSettings(const core::Variant& stored, const QString& tagString) {
    CZQCMProperties properties;
    properties.AppendCol();
    SettingsReader(tagString).readTag(properties);
    const QString shown = formatValue(properties.column(0), stored).toString();
    const QString unit = GetPrintUnitText(0, properties);
    // The space comes with the unit, so a column without one leaves no trailing blank.
    return unit.isEmpty() ? shown : shown + ' ' + unit;
}

QString ConvertMsg(const QString& sMsg, const core::Variant::Array& values) {
    return corelib::ConvertMsg(sMsg, values, formatWithSettings);
}

QString GetPrintUnitText(int nIndex, const CZQCMProperties& properties) {
    return properties.column(nIndex).unit.text();
}

}  // namespace datalink
