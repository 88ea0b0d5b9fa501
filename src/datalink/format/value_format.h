/// The way of a value between its stored form, its display form and what the user types. These are pure
/// functions that throw; the data source wraps them and reports.
#pragma once

#include "datalink/settings/column_settings.h"

namespace datalink {

/// The number as text with exactly `nDecimals` places; surplus ones are cut off, not rounded.
QString FormatWithDecimals(const core::Variant& value, int nDecimals);
/// The same on the number's general text, looking there for `sSep`: `nPos` gets its position, from 1, or 0 when
/// the text has none. A text without it gets `sSep` and `nDecimals` zeros appended, so a separator other than the
/// locale's keeps all decimals of the general text.
QString FormatWithDecimals(const core::Variant& value, int nDecimals, const QString& sSep, int& nPos);

/// A single-precision value as the shortest decimal that reads back as the same single: the figure it holds, which
/// is rounded once for the places shown. Its binary value lies a little off many a decimal, and seven digits are too
/// few for it from a million on: 123456.78 would become 123456.8.
double ownDigits(float value);

/// Stored to shown: a text for numbers, texts, dates and times, a Boolean for a flag, an integer for an
/// enumeration. A value that breaks a limit or does not fit gives the overflow marker.
core::Variant formatValue(const ColumnSettings& column, const core::Variant& stored, int bitMask = 0);

/// Shown or typed to stored. A flag sets or clears `bitMask` in `previous`.
core::Variant parseValue(const ColumnSettings& column, const core::Variant& shown, const core::Variant& previous = {},
                         int bitMask = 0);

/// A typed text, held within the limits and written the column's way. Empty for types that are not typed.
core::Variant normalizeInput(const ColumnSettings& column, const QString& typed);

/// The stored value of a new cell.
core::Variant defaultValue(const ColumnSettings& column);

/// The stored value for a text from a file; what cannot be read gives the type's zero.
core::Variant TextToTypedValue(const ColumnSettings& column, const QString& text);

}  // namespace datalink
