/// A number read from a leaf of a window's settings document. A text that is no number of the leaf's type names
/// itself in the error: the leaf, its text and the branch it stands in, so that the warning about a damaged
/// document says more than "Überlauf".
#pragma once

#include "corelib/xml/document.h"
#include "platform/core/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace bldmodel {

class ZqSettingsLeaf_t_ {
public:
    /// The leaf `name` of the current branch; there must be one.
    ZqSettingsLeaf_t_(corelib::CZqXml& xml, const QString& name);
    /// The leaf when the branch has one.
    static std::optional<ZqSettingsLeaf_t_> find(const corelib::CZqXml& xml, const QString& name);

    std::int32_t toInt() const;
    std::int16_t toInt16() const;
    float toFloat() const;
    bool toBool() const;
    const core::Variant& value() const { return aValue; }

private:
    ZqSettingsLeaf_t_(const corelib::CZqXml& xml, const QString& name, core::Variant value);
    template <class Convert>
    auto convert(Convert convert) const;

    QString sName;
    QString sBranch;
    core::Variant aValue;
};

}  // namespace bldmodel
