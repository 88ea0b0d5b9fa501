/*
 * Holds one message as plain public data, together with the operations that extend, copy, empty
 * and compare it. Field values go into m_colDbFieldList, while addField also records each name to
 * refuse a second use.
 */
#include "corelib/messages/message.h"

#include "platform/core/error.h"

#include <algorithm>

namespace corelib {
namespace {

constexpr std::int32_t duplicateKey = 457;
constexpr std::int32_t firstHelpContext = 60000;

}  // namespace

CZqErrMsg::CZqErrMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, QString text, core::Variant::Array fields)
    : m_eModul(module), m_lNum(number), m_eKind(kind), m_sMsg(std::move(text)), m_colDbFieldList(std::move(fields)) {}

void CZqErrMsg::addField(const core::Variant& vName, core::Variant vVar) {
    // The name serves only for the duplicate check, ignoring case: after "Id", the name "ID"
    // throws. The check comes before both appends, so a refused field leaves the message
    // unchanged.
    const QString name = vName.toString();
    if (fieldNames_.contains(name, Qt::CaseInsensitive))
        throw core::Error(
            duplicateKey,
            core::localized("Der Schlüssel '%1' ist bereits vergeben.", "The key '%1' is already in use.").arg(name));
    fieldNames_ << name;
    m_colDbFieldList.push_back(std::move(vVar));
}

void CZqErrMsg::init(const CZqErrMsg& value) {
    m_eModul = value.m_eModul;
    m_lNum = value.m_lNum;
    m_eKind = value.m_eKind;
    m_sMsg = value.m_sMsg;
    const core::Variant::Array fields = value.m_colDbFieldList;  // `value` may be this message
    m_colDbFieldList.insert(m_colDbFieldList.end(), fields.begin(), fields.end());
}

void CZqErrMsg::clear() {
    // Dropping the names too lets the same ones be added again.
    fieldNames_.clear();
    m_colDbFieldList.clear();
}

bool CZqErrMsg::isEqual(const CZqErrMsg& value) const {
    // Fields are compared by position and count, so the same values in another order make a
    // different message.
    return m_eModul == value.m_eModul && m_lNum == value.m_lNum && m_eKind == value.m_eKind &&
           std::ranges::equal(m_colDbFieldList, value.m_colDbFieldList,
                              [](const core::Variant& a, const core::Variant& b) { return core::compare(a, b) == 0; });
}

std::int32_t CZqErrMsg::helpContext() const {
    return firstHelpContext + m_lNum;
}

}  // namespace corelib
