/*
 * Collects the messages of a calculation without duplicates and hands them out again as CZqErrMsg
 * objects. The ZqErrorMsg and ZqErrorMsgFront overloads lead to add, which hashes the message,
 * asks the index whether an equal one is held, and otherwise packs it into a Record plus Cells,
 * with larger values moved to side vectors. Reading goes the other way: forEachRecord walks the
 * records and message unpacks them. Records, cells, side vectors, index and counts refer to each
 * other by position, so they grow together in add and are emptied together in startMessages.
 */
#include "corelib/messages/frame.h"

#include "corelib/messages/message_list.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QHashFunctions>

#include <algorithm>
#include <span>

namespace corelib {
namespace {

// Values that the Cell version of holds calls equal must get the same hash here, or a duplicate
// would slip past the index. The reverse is not needed: Int16 5 and Int32 5 both hash as the
// double 5.0, and holds then tells them apart by type.
std::size_t hashOf(const core::Variant& value) {
    using Type = core::Variant::Type;
    switch (value.type()) {
    case Type::Text: return qHash(*value.held<QString>());
    case Type::Bytes: return qHash(*value.held<QByteArray>());
    case Type::Array: {
        std::size_t hash = 0;
        // The running hash is fed into the next step, so the order of the items counts, and nested
        // arrays are handled by recursion.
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
                     std::span<const core::Variant> arguments) {
    std::size_t hash = qHashMulti(0, module, number, kind, text);
    for (const core::Variant& argument : arguments)
        hash = qHashMulti(hash, hashOf(argument));
    // Cutting the hash to 32 bits can only make more messages share one, which costs a further
    // comparison but never a wrong match, since the index asks holds before it reports a hit.
    return static_cast<std::uint32_t>(hash);
}

// Narrowing and comparing shows whether a Record can store the value unchanged. Module 40000 would
// become -25536 in 16 bits, so it does not fit; kind 200 would become -56 in 8 bits.
bool fits(ZqModul_t_ module, ZqErrKind kind) {
    return module == static_cast<std::int16_t>(module) && kind == static_cast<std::int8_t>(kind);
}

// The range 0 to 3 matches the four elements of kindCounts_, so a kind must pass here before it is
// used as a subscript. Other kinds that fit 8 bits are still kept, but have no running count.
bool countedKind(ZqErrKind kind) {
    return kind >= ZqErrKindWarning && kind <= ZqErrKindFatal;
}

}  // namespace

ZqFrame_t_::ZqFrame_t_(const ZqFrame_t_* parent) : paths_(parent ? parent->paths_ : readProgramEnvironment()) {}

QString ZqFrame_t_::getExePath() {
    return core::programFolder() + '/';
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                            std::initializer_list<core::Variant> arguments) {
    add(module, number, kind, {}, arguments, End::Back);
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const Arguments& arguments) {
    add(module, number, kind, {}, arguments, End::Back);
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                            std::initializer_list<core::Variant> arguments) {
    add(module, number, kind, text, arguments, End::Back);
}

void ZqFrame_t_::ZqErrorMsg(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                            const Arguments& arguments) {
    add(module, number, kind, text, arguments, End::Back);
}

// Each new message goes before those already there: A, then B put in front, reads B, A. A
// duplicate is dropped without moving the one that is held, even if that one stands at the back.
void ZqFrame_t_::ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                                 std::initializer_list<core::Variant> arguments) {
    add(module, number, kind, {}, arguments, End::Front);
}

void ZqFrame_t_::ZqErrorMsgFront(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const Arguments& arguments) {
    add(module, number, kind, {}, arguments, End::Front);
}

void ZqFrame_t_::add(ZqModul_t_ module, std::int32_t number, ZqErrKind kind, const QString& text,
                     std::span<const core::Variant> arguments, End end) {
    if (!fits(module, kind))
        throw core::Error(QString("A message of module %1 and kind %2 cannot be kept").arg(module).arg(kind));
    const std::uint32_t hash = hashOf(module, number, kind, text, arguments);
    // The index knows only hashes and places, so the callback turns each candidate place into its
    // record and compares in full. Both ends share this index, which makes a message unique across
    // front_ and back_.
    if (index_.contains(
            hash, [&](std::int32_t place) { return holds(record(place), module, number, kind, text, arguments); }))
        return;

    // Counting comes after the duplicate check, so that the counts agree with the records held.
    if (countedKind(kind))
        ++kindCounts_[static_cast<std::size_t>(kind)];
    // The 8-bit argumentCount holds up to 254 directly, and 255 means that the number is in a cell
    // of its own. With 300 arguments and 10 cells so far, cell 10 holds 300 and the arguments
    // start at cell 11.
    const bool many = arguments.size() >= Record::manyArguments;
    if (many) {
        Cell count{};
        count.index = static_cast<std::uint32_t>(arguments.size());
        arguments_.push_back(count);
    }
    // firstArgument is read after the count cell is pushed and before the arguments are, so it
    // points at the first argument in both cases.
    Record added{number,
                 static_cast<std::uint32_t>(arguments_.size()),
                 keep(text),
                 static_cast<std::int16_t>(module),
                 static_cast<std::int8_t>(kind),
                 many ? Record::manyArguments : static_cast<std::uint8_t>(arguments.size())};
    // cellOf puts nothing into arguments_ itself, not even for a nested array, so the cells of one
    // message stay contiguous, as argumentsOf requires.
    for (const core::Variant& argument : arguments)
        arguments_.push_back(cellOf(argument));
    std::vector<Record>& records = end == End::Front ? front_ : back_;
    records.push_back(added);
    // This is the size after the push. The first record in front_ gets place -1 and the first in
    // back_ gets 0, so the sign alone tells the vectors apart.
    const auto place = static_cast<std::int32_t>(records.size());
    index_.add(hash, end == End::Front ? -place : place - 1);
}

std::uint32_t ZqFrame_t_::keep(const QString& text) {
    if (text.isEmpty())
        return 0;
    // The kept copy shares the characters, and holds them where they are until the list is forgotten; so a text
    // whose characters lie there, in the same length, is the same text.
    KeptText& kept = keptTexts_[(reinterpret_cast<std::uintptr_t>(text.constData()) / 16) % keptTexts_.size()];
    // An unused slot has size -1 and cannot match.
    if (kept.characters == text.constData() && kept.size == text.size())
        return kept.place;
    // Texts that fall on the same slot replace each other there. A replaced text stays in texts_
    // and, if handed in again, takes a second place; that costs room only, because holds compares
    // the contents.
    texts_.push_back(text);
    // Growth of texts_ moves the QString objects but not their character data, so the pointer
    // remembered here outlasts later additions.
    kept = {texts_.back().constData(), text.size(), static_cast<std::uint32_t>(texts_.size() - 1)};
    return kept.place;
}

// The type decides which union member is filled, and argumentOf and holds must read that same
// member. A new type needs a case in all three and in hashOf. For the side vectors, the index is
// the size before the push, which is where the copy lands.
ZqFrame_t_::Cell ZqFrame_t_::cellOf(const core::Variant& argument) {
    using Type = core::Variant::Type;
    Cell cell{};
    cell.type = argument.type();
    switch (cell.type) {
    case Type::Empty:
    case Type::Null: break;
    case Type::Boolean: cell.boolean = *argument.held<bool>(); break;
    case Type::Int16: cell.int16 = *argument.held<std::int16_t>(); break;
    case Type::Int32: cell.int32 = *argument.held<std::int32_t>(); break;
    case Type::Float: cell.single = *argument.held<float>(); break;
    case Type::Double:
        cell.index = static_cast<std::uint32_t>(reals_.size());
        reals_.push_back(*argument.held<double>());
        break;
    case Type::Date:
        cell.index = static_cast<std::uint32_t>(reals_.size());
        reals_.push_back(argument.held<core::Date>()->days);
        break;
    case Type::Text: cell.index = keep(*argument.held<QString>()); break;
    case Type::Bytes:
        cell.index = static_cast<std::uint32_t>(bytes_.size());
        bytes_.push_back(*argument.held<QByteArray>());
        break;
    case Type::Array:
        cell.index = static_cast<std::uint32_t>(lists_.size());
        lists_.push_back(argument.array());
        break;
    }
    return cell;
}

core::Variant ZqFrame_t_::argumentOf(const Cell& cell) const {
    using Type = core::Variant::Type;
    switch (cell.type) {
    case Type::Empty: return {};
    case Type::Null: return core::Variant::null();
    case Type::Boolean: return cell.boolean;
    case Type::Int16: return cell.int16;
    case Type::Int32: return cell.int32;
    case Type::Float: return cell.single;
    case Type::Double: return reals_[cell.index];
    case Type::Date: return core::Date{reals_[cell.index]};
    case Type::Text: return texts_[cell.index];
    case Type::Bytes: return bytes_[cell.index];
    case Type::Array: return core::Variant(lists_[cell.index]);
    }
    return {};
}

// The type is compared first, both to keep Int16 5 apart from Int32 5 and because the union may be
// read only as the member that was written.
bool ZqFrame_t_::holds(const Cell& cell, const core::Variant& argument) const {
    using Type = core::Variant::Type;
    if (cell.type != argument.type())
        return false;
    switch (cell.type) {
    case Type::Empty:
    case Type::Null: return true;
    case Type::Boolean: return cell.boolean == *argument.held<bool>();
    case Type::Int16: return cell.int16 == *argument.held<std::int16_t>();
    case Type::Int32: return cell.int32 == *argument.held<std::int32_t>();
    case Type::Float: return cell.single == *argument.held<float>();
    case Type::Double: return reals_[cell.index] == *argument.held<double>();
    case Type::Date: return reals_[cell.index] == argument.held<core::Date>()->days;
    case Type::Text: return texts_[cell.index] == *argument.held<QString>();
    case Type::Bytes: return bytes_[cell.index] == *argument.held<QByteArray>();
    case Type::Array: return lists_[cell.index] == argument.array();
    }
    return false;
}

bool ZqFrame_t_::holds(const Record& record, ZqModul_t_ module, std::int32_t number, ZqErrKind kind,
                       const QString& text, std::span<const core::Variant> arguments) const {
    const std::span<const Cell> cells = argumentsOf(record);
    return record.module == module && record.number == number && record.kind == kind && texts_[record.text] == text &&
           cells.size() == arguments.size() &&
           std::ranges::equal(cells, arguments, [this](const Cell& cell, const core::Variant& argument) {
               return holds(cell, argument);
           });
}

// The span points into arguments_, so it must not be held across an add, which may reallocate that
// vector.
std::span<const ZqFrame_t_::Cell> ZqFrame_t_::argumentsOf(const Record& record) const {
    const std::size_t count = record.argumentCount == Record::manyArguments ? arguments_[record.firstArgument - 1].index
                                                                            : record.argumentCount;
    return std::span(arguments_).subspan(record.firstArgument, count);
}

// Undoes the numbering made in add: -3 gives front_[2], and 3 gives back_[3].
const ZqFrame_t_::Record& ZqFrame_t_::record(std::int32_t place) const {
    return place < 0 ? front_[static_cast<std::size_t>(-place - 1)] : back_[static_cast<std::size_t>(place)];
}

// Builds a message with its own argument list, which stays usable after startMessages has emptied
// the side vectors.
CZqErrMsg ZqFrame_t_::message(const Record& record) const {
    core::Variant::Array arguments;
    const std::span<const Cell> cells = argumentsOf(record);
    arguments.reserve(cells.size());
    for (const Cell& cell : cells)
        arguments.push_back(argumentOf(cell));
    return {static_cast<ZqModul_t_>(record.module), record.number, static_cast<ZqErrKind>(record.kind),
            texts_[record.text], std::move(arguments)};
}

template <typename Visit>
void ZqFrame_t_::forEachRecord(Visit visit) const {
    // New front messages are appended to front_, which is cheap, so reading it backwards gives the
    // latest one first.
    std::for_each(front_.rbegin(), front_.rend(), visit);
    std::ranges::for_each(back_, visit);
}

void ZqFrame_t_::startMessages() {
    front_.clear();
    back_.clear();
    arguments_.clear();
    reals_.clear();
    // Place 0 must survive as the empty text, since records without a text refer to it.
    texts_.resize(1);
    bytes_.clear();
    lists_.clear();
    // The remembered places point into texts_, which has just been cut to one element. Left
    // standing, they could give a new record a place that no longer exists.
    keptTexts_ = {};
    index_.clear();
    kindCounts_ = {};
}

std::vector<CZqErrMsg> ZqFrame_t_::messages() const {
    std::vector<CZqErrMsg> messages;
    messages.reserve(front_.size() + back_.size());
    forEachRecord([&](const Record& record) { messages.push_back(message(record)); });
    return messages;
}

// The index cannot help here, because its hash also covers kind, text and arguments; so this walks
// the records.
bool ZqFrame_t_::hasMessage(ZqModul_t_ module, std::int32_t number) const {
    const auto matches = [&](const Record& record) { return record.module == module && record.number == number; };
    return std::ranges::any_of(front_, matches) || std::ranges::any_of(back_, matches);
}

int ZqFrame_t_::getErrKindCount(ZqErrKind kind) const {
    if (countedKind(kind))
        return kindCounts_[static_cast<std::size_t>(kind)];
    // Kinds outside 0 to 3 have no running count, so their records are counted one by one.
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
    // The list has a coarser rule for duplicates than the frame, looking at module, number and
    // fields but not at kind or text. Of two messages that differ only in text, just the one
    // nearer the front arrives.
    forEachRecord([&](const Record& record) { list.addError(message(record)); });
}

}  // namespace corelib
