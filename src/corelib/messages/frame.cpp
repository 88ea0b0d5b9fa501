#include "corelib/messages/frame.h"

#include "corelib/messages/message_list.h"
#include "platform/core/paths.h"

#include <QHashFunctions>

#include <algorithm>

namespace corelib {
namespace {

std::size_t hashOf(const core::Variant& value) {
    if (value.isText())
        return qHash(value.toString());
    return value.isNumber() ? qHash(value.toDouble()) : static_cast<std::size_t>(value.type());
}

std::size_t hashOf(const CZqErrMsg& message) {
    std::size_t hash = qHashMulti(0, message.m_eModul, message.m_lNum, message.m_eKind, message.m_sMsg);
    for (const core::Variant& argument : message.m_colDbFieldList)
        hash = qHashMulti(hash, hashOf(argument));
    return hash;
}

bool identical(const CZqErrMsg& a, const CZqErrMsg& b) {
    return a.m_eModul == b.m_eModul && a.m_lNum == b.m_lNum && a.m_eKind == b.m_eKind && a.m_sMsg == b.m_sMsg &&
           a.m_colDbFieldList == b.m_colDbFieldList;
}

}  // namespace

ZqFrame_t_::ZqFrame_t_(const ZqFrame_t_* parent) : paths_(parent ? parent->paths_ : std::nullopt) {}

const ProgramPaths& ZqFrame_t_::paths() const {
    if (!paths_)
        paths_ = readEnvironment();
    return *paths_;
}

QString ZqFrame_t_::getExePath() {
    return core::programFolder() + '/';
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, Arguments arguments) {
    add({module, number, kind, {}, std::move(arguments)}, End::Back);
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                            Arguments arguments) {
    add({module, number, kind, text, std::move(arguments)}, End::Back);
}

void ZqFrame_t_::ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, Arguments arguments) {
    add({module, number, kind, {}, std::move(arguments)}, End::Front);
}

void ZqFrame_t_::add(CZqErrMsg message, End end) {
    // A different message with the same hash takes the next free one.
    auto hash = static_cast<std::uint32_t>(hashOf(message));
    for (; places_.contains(hash); ++hash)
        if (identical(messages_.begin()[places_.value(hash) - frontPlace_], message))
            return;

    ++kindCounts_[message.m_eKind];
    if (end == End::Front) {
        places_.emplace(hash, --frontPlace_);
        messages_.push_front(std::move(message));
    } else {
        places_.emplace(hash, frontPlace_ + static_cast<std::int32_t>(messages_.size()));
        messages_.push_back(std::move(message));
    }
}

void ZqFrame_t_::startMessages() {
    messages_.clear();
    places_.clear();
    kindCounts_.clear();
}

bool ZqFrame_t_::hasMessage(ZqModul_t_ module, std::int32_t number) const {
    return std::ranges::any_of(
        messages_, [&](const CZqErrMsg& message) { return message.m_eModul == module && message.m_lNum == number; });
}

int ZqFrame_t_::getErrKindCount(ZqErrKind kind) const {
    const auto count = kindCounts_.find(kind);
    return count == kindCounts_.end() ? 0 : count->second;
}

bool ZqFrame_t_::hasCancelError() const {
    return getErrKindCount(ZqErrKindError) + getErrKindCount(ZqErrKindFatal) > 0;
}

void ZqFrame_t_::copyList(CZqErrList& list, bool clearFirst) const {
    if (clearFirst)
        list.clear();
    for (const CZqErrMsg& message : messages_)
        list.addError(message);
}

}  // namespace corelib
