/// Message templates whose values are shown with decimals and units.
#pragma once

#include "datalink/settings/control_properties.h"

namespace datalink {

/// The value as a column with this tag string shows it, followed by its unit. Serves as a
/// `corelib::ValueFormatter`. Throws.
QString formatWithSettings(const core::Variant& stored, const QString& tagString);

/// Expands a template (see corelib/messages/template.h) and applies its format part. A failure is shown to the
/// user and gives the empty text.
QString ConvertMsg(const QString& sMsg, const core::Variant::Array& values = {});

/// Empty if the column shows no unit.
QString GetPrintUnitText(int nIndex, const CZQCMProperties& properties);

}  // namespace datalink
