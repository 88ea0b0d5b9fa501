/*
 * Pairs a leaf's value with its name and the text of its branch, so that a failed conversion can
 * say where the value stood. The public constructor and find both end in the private constructor,
 * which takes a value already read. The conversions share one wrapper that adds the place to an
 * error.
 */
#include "bldmodel/records/settings_leaf.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"

namespace bldmodel {

namespace {

QString branchOf(const corelib::CZqXml& xml) {
    const QString name = xml.getCurBranchName();
    const core::Variant id = xml.getCurBranchID();
    // A branch "Pipe" with id 7 gives "Pipe 7", one without an id just "Pipe".
    return id.isEmpty() ? name : name + " " + id.toString(core::Notation::File);
}

}  // namespace

ZqSettingsLeaf_t_::ZqSettingsLeaf_t_(corelib::CZqXml& xml, const QString& name)
    : ZqSettingsLeaf_t_(xml, name, xml.getLeave(name)) {}

// The branch is noted now, as the document may stand in another one when a conversion fails.
ZqSettingsLeaf_t_::ZqSettingsLeaf_t_(const corelib::CZqXml& xml, const QString& name, core::Variant value)
    : sName(name), sBranch(branchOf(xml)), aValue(std::move(value)) {}

std::optional<ZqSettingsLeaf_t_> ZqSettingsLeaf_t_::find(const corelib::CZqXml& xml, const QString& name) {
    std::optional<core::Variant> value = xml.findLeave(name);
    if (!value)
        return std::nullopt;
    return ZqSettingsLeaf_t_(xml, name, std::move(*value));
}

template <class Convert>
auto ZqSettingsLeaf_t_::convert(Convert convert) const {
    try {
        return convert(aValue);
    } catch (const core::Error& error) {
        // Number and source stay those of the caught error; only the description grows.
        throw core::Error(
            error.number(),
            core::localized("%1 bei „%2“ = „%3“ im Zweig „%4“", "%1 at \"%2\" = \"%3\" in the branch \"%4\"")
                .arg(error.description(), sName, aValue.toString(core::Notation::File), sBranch),
            error.source());
    }
}

std::int32_t ZqSettingsLeaf_t_::toInt() const {
    return convert([](const core::Variant& v) { return v.toInt(); });
}

std::int16_t ZqSettingsLeaf_t_::toInt16() const {
    return convert([](const core::Variant& v) { return v.toInt16(); });
}

float ZqSettingsLeaf_t_::toFloat() const {
    return convert([](const core::Variant& v) { return v.toFloat(); });
}

bool ZqSettingsLeaf_t_::toBool() const {
    return convert([](const core::Variant& v) { return v.toBool(); });
}

}  // namespace bldmodel
