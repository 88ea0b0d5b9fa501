#include "corelib/messages/frame.h"

#include "corelib/messages/message_list.h"
#include "platform/core/paths.h"

#include <QHashFunctions>

#include <algorithm>
#include <iterator>
#include <span>

namespace corelib {
namespace {

std::size_t hashOf(const core::Variant& value) {
    using Type = core::Variant::Type;
    switch (value.type()) {
    case Type::Text: return qHash(value.toString());
    case Type::Bytes: return qHash(value.toBytes());
    case Type::Array: {
        std::size_t hash = 0;
        for (const core::Variant& item : value.array())
            hash = qHashMulti(hash, hashOf(item));
        return hash;
    }
    case Type::Empty:
    case Type::Null: return static_cast<std::size_t>(value.type());
    default: return qHash(value.toDouble());  // Booleans, numbers and dates
    }
}

std::uint32_t hashOf(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                     const core::Variant::Array& arguments) {
    std::size_t hash = qHashMulti(0, module, number, kind, text);
    for (const core::Variant& argument : arguments)
        hash = qHashMulti(hash, hashOf(argument));
    return static_cast<std::uint32_t>(hash);
}

bool countedKind(ZqErrKind kind) {
    return kind >= ZqErrKindWarning && kind <= ZqErrKindFatal;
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
    add(module, number, kind, {}, std::move(arguments), End::Back);
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                            Arguments arguments) {
    add(module, number, kind, text, std::move(arguments), End::Back);
}

void ZqFrame_t_::ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, Arguments arguments) {
    add(module, number, kind, {}, std::move(arguments), End::Front);
}

void ZqFrame_t_::add(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, QString text, Arguments arguments,
                     End end) {
    const std::uint32_t hash = hashOf(module, number, kind, text, arguments);
    if (index_.contains(
            hash, [&](std::int32_t place) { return holds(record(place), module, number, kind, text, arguments); }))
        return;

    if (countedKind(kind))
        ++kindCounts_[static_cast<std::size_t>(kind)];
    std::vector<Record>& records = end == End::Front ? front_ : back_;
    records.push_back({module, number, kind, static_cast<std::uint32_t>(arguments_.size()),
                       static_cast<std::uint32_t>(arguments.size()), std::move(text)});
    std::ranges::move(arguments, std::back_inserter(arguments_));
    const auto place = static_cast<std::int32_t>(records.size());
    index_.add(hash, end == End::Front ? -place : place - 1);
}

bool ZqFrame_t_::holds(const Record& record, ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                       const QString& text, const Arguments& arguments) const {
    return record.module == module && record.number == number && record.kind == kind && record.text == text &&
           std::ranges::equal(std::span(arguments_).subspan(record.firstArgument, record.argumentCount), arguments);
}

const ZqFrame_t_::Record& ZqFrame_t_::record(std::int32_t place) const {
    return place < 0 ? front_[static_cast<std::size_t>(-place - 1)] : back_[static_cast<std::size_t>(place)];
}

CZqErrMsg ZqFrame_t_::message(const Record& record) const {
    const auto first = arguments_.begin() + record.firstArgument;
    return {record.module, record.number, record.kind, record.text, {first, first + record.argumentCount}};
}

template <typename Visit>
void ZqFrame_t_::forEachRecord(Visit visit) const {
    std::for_each(front_.rbegin(), front_.rend(), visit);
    std::ranges::for_each(back_, visit);
}

void ZqFrame_t_::startMessages() {
    front_.clear();
    back_.clear();
    arguments_.clear();
    index_.clear();
    kindCounts_ = {};
}

std::vector<CZqErrMsg> ZqFrame_t_::messages() const {
    std::vector<CZqErrMsg> messages;
    messages.reserve(front_.size() + back_.size());
    forEachRecord([&](const Record& record) { messages.push_back(message(record)); });
    return messages;
}

bool ZqFrame_t_::hasMessage(ZqModul_t_ module, std::int32_t number) const {
    const auto matches = [&](const Record& record) { return record.module == module && record.number == number; };
    return std::ranges::any_of(front_, matches) || std::ranges::any_of(back_, matches);
}

int ZqFrame_t_::getErrKindCount(ZqErrKind kind) const {
    if (countedKind(kind))
        return kindCounts_[static_cast<std::size_t>(kind)];
    int count = 0;
    forEachRecord([&](const Record& record) { count += record.kind == kind ? 1 : 0; });
    return count;
}

bool ZqFrame_t_::hasCancelError() const {
    return getErrKindCount(ZqErrKindError) + getErrKindCount(ZqErrKindFatal) > 0;
}

void ZqFrame_t_::copyList(CZqErrList& list, bool clearFirst) const {
    if (clearFirst)
        list.clear();
    forEachRecord([&](const Record& record) { list.addError(message(record)); });
}

}  // namespace corelib
