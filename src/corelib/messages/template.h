/// Message templates: "@@n@@" is a line break, and "@@2, a note for the translator@@" is value 2.
/// A last pair such as "@@2,201/...@@" is the format part: a control settings string for each value.
#pragma once

#include "platform/core/variant.h"

#include <functional>

namespace corelib {

/// A value as the settings string shows it, with its unit. The libraries that know units supply this.
using ValueFormatter = std::function<QString(const core::Variant& value, const QString& settings)>;

/// The values are given directly, or as one array in the first place. Without a formatter they appear
/// as plain text. Throws if the template is faulty or a value is missing.
QString expandTemplate(const QString& sMsg, const core::Variant::Array& values = {}, const ValueFormatter& format = {});

/// The same, but a failure is shown to the user and gives the empty text.
QString ConvertMsg(const QString& sMsg, const core::Variant::Array& values = {}, const ValueFormatter& format = {});

}  // namespace corelib
