/// A warning or an error of a calculation, tied to the record that it concerns.
#pragma once

#include "corelib/project/module_kind.h"
#include "platform/core/variant.h"

#include <QStringList>

namespace corelib {

enum ZqErrKind : std::int32_t { ZqErrKindWarning = 0, ZqErrKindError = 1, ZqErrKindDefault = 2, ZqErrKindFatal = 3 };

class CZqErrMsg {
public:
    CZqErrMsg() = default;
    CZqErrMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, QString text = {},
              core::Variant::Array fields = {});

    ZqModul_t_ m_eModul = ZqModulBT;
    std::int32_t m_lNum = 0;
    ZqErrKind m_eKind = ZqErrKindWarning;
    QString m_sMsg;                         ///< as shown; empty while the message is known by its number only
    core::Variant::Array m_colDbFieldList;  ///< the values that identify the record

    /// Throws if the name has been used before.
    void addField(const core::Variant& vName, core::Variant vVar);
    /// Takes over module, number, kind and text, and appends the other's field values.
    void init(const CZqErrMsg& value);
    /// Empties the field list only.
    void clear();
    /// The text plays no part.
    bool isEqual(const CZqErrMsg& value) const;

    std::int32_t helpContext() const;

private:
    QStringList fieldNames_;
};

}  // namespace corelib
