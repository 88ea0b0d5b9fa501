#include "corelib/records/buffer.h"

#include "corelib/records/record_errors.h"
#include "platform/core/locale.h"

namespace corelib {
namespace {

using core::Variant;

[[noreturn]] void damaged(const char* finding, const char* inWords) {
    ZqDbTemp_t_::Error_t_ error(BufferFault::DamagedRecord, finding);
    error.setFinding(core::localized(inWords, finding));
    throwError(error);
}

QString longTextFrom(QByteArrayView data) {
    QString text(data.size() / 2, Qt::Uninitialized);
    auto* characters = reinterpret_cast<char16_t*>(text.data());
    qFromLittleEndian<char16_t>(data.data(), text.size(), characters);
    text.truncate(std::find(characters, characters + text.size(), u'\0') - characters);
    return text;
}

}  // namespace

void ZqDbTemp_t_::init(std::shared_ptr<const RecordLayout> layout) {
    layout_ = std::move(layout);
    values_.assign(layout_->fieldCount(), {});
    longValues_.assign(layout_->fieldCount(), {});
    longData_.assign(layout_->fieldCount(), {});
    savedKeys_ = layout_->normalized({}, layout_->keyCount());
}

void ZqDbTemp_t_::failUninitialized() {
    throwError(Error_t_(BufferFault::NotInitialized));
}

void ZqDbTemp_t_::failPosition() const {
    throwError(Error_t_(BufferFault::PositionOutOfRange, QString::number(std::ssize(values_) - 1)));
}

void ZqDbTemp_t_::put_Value(int position, const Variant& value) {
    const Field& target = field(position);
    try {
        values_[position] = fieldValue(target, value);
    } catch (const core::Error&) {
        // Input is checked where it is typed; here the old value stays.
    }
}

void ZqDbTemp_t_::put_Value(const Values& values) {
    for (int i = 0; i < std::min(std::ssize(values), std::ssize(values_)); ++i) {
        if (values[i].isEmpty())
            values_[i] = {};
        else
            put_Value(i, values[i]);
    }
}

void ZqDbTemp_t_::clear_Values() {
    for (int i = 0; i < std::ssize(values_); ++i)
        values_[i] = clearedValue(field(i));
}

void ZqDbTemp_t_::run(ZqBaseObj_t_& record, int direction) {
    layout();
    record.init(this);
    record.copyStruct(static_cast<ZqBaseObj_t_::CopyDirection>(direction));
}

void ZqDbTemp_t_::loadVariant(ZqBaseObj_t_& record) {
    run(record, ZqBaseObj_t_::CtoVARIANT);
}

void ZqDbTemp_t_::saveVariant(ZqBaseObj_t_& record) {
    run(record, ZqBaseObj_t_::VARIANTtoC);
}

void ZqDbTemp_t_::startRow(std::span<const Variant> keys, QByteArrayView blob) {
    rowKeys_ = keys;
    unread_ = blob;
    emptyChunkPending_ = true;
}

QByteArrayView ZqDbTemp_t_::take(qsizetype size) {
    if (size > unread_.size())
        damaged("it ends early", "Er endet zu früh.");
    const QByteArrayView taken = unread_.first(size);
    unread_ = unread_.sliced(size);
    return taken;
}

bool ZqDbTemp_t_::loadChunk() {
    const bool first = std::exchange(emptyChunkPending_, false);
    if (layout().fixedSize() == 0)
        return first;
    if (unread_.isEmpty())
        return false;
    fixed_ = take(layout_->fixedSize()).data();
    for (const int position : layout_->longFields()) {
        const auto length = readNumber<std::int32_t>(position);
        if (length < 0 || (length % 2 != 0 && field(position).type == FieldType::LongText))
            damaged("it states a wrong length", "Er gibt eine falsche Länge an.");
        longData_[position] = take(length);
    }
    if (!layout_->isNumeric() && !unread_.isEmpty())
        damaged("it is longer than its fields", "Er ist länger als seine Felder.");
    return true;
}

void ZqDbTemp_t_::load(ZqBaseObj_t_& record) {
    run(record, ZqBaseObj_t_::DBtoC);
}

void ZqDbTemp_t_::readText(int position, std::span<char16_t> characters) const {
    qFromLittleEndian<char16_t>(fixed_ + layout_->offset(position), std::ssize(characters), characters.data());
    std::fill(std::ranges::find(characters, u'\0'), characters.end(), u' ');
}

QString ZqDbTemp_t_::readLongText(int position) const {
    return longTextFrom(longData_[position]);
}

Variant ZqDbTemp_t_::readValue(int position) const {
    const Field& column = field(position);
    if (!isInChunk(position))
        return fieldValue(column, rowKeys_[position]);
    switch (column.type) {
    case FieldType::Int16: return readNumber<std::int16_t>(position);
    case FieldType::Int32: return readNumber<std::int32_t>(position);
    case FieldType::Single: return readNumber<float>(position);
    case FieldType::Double: return readNumber<double>(position);
    case FieldType::Date: return core::Date{readNumber<double>(position)};
    case FieldType::Boolean: return readNumber<std::uint8_t>(position) != 0;
    case FieldType::Text: {
        QString text(column.size, Qt::Uninitialized);
        readText(position, {reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(column.size)});
        return text;
    }
    case FieldType::LongText: return longTextFrom(longData_[position]);
    case FieldType::Binary: break;
    }
    return longData_[position].isEmpty() ? Variant() : Variant(longData_[position].toByteArray());
}

void ZqDbTemp_t_::saveFirst(ZqBaseObj_t_& record) {
    blob_.clear();
    saveNext(record);
}

void ZqDbTemp_t_::saveNext(ZqBaseObj_t_& record) {
    chunkStart_ = blob_.size();
    blob_.resize(chunkStart_ + layout().fixedSize());
    run(record, ZqBaseObj_t_::CtoDB);

    for (const int position : layout_->longFields()) {
        const Variant value = std::exchange(longValues_[position], {});
        const std::size_t start = blob_.size();
        if (field(position).type == FieldType::Binary) {
            const QByteArray bytes = value.toBytes();
            blob_.insert(blob_.end(), bytes.begin(), bytes.end());
        } else {
            const QString text = value.toString();
            blob_.resize(start + (text.size() + 1) * sizeof(char16_t));
            qToLittleEndian<char16_t>(text.constData(), text.size(), blob_.data() + start);
        }
        writeNumber(position, static_cast<std::int32_t>(blob_.size() - start));
    }
}

void ZqDbTemp_t_::writeText(int position, QStringView text) {
    qToLittleEndian<char16_t>(text.data(), std::min<qsizetype>(text.size(), field(position).size), slot(position));
}

void ZqDbTemp_t_::writeValue(int position, const Variant& value) {
    if (isKey(position))
        savedKeys_[position] = value;
    if (!isInChunk(position))
        return;
    switch (field(position).type) {
    case FieldType::Int16: return writeNumber(position, value.toInt16());
    case FieldType::Int32: return writeNumber(position, value.toInt());
    case FieldType::Single: return writeNumber(position, value.toFloat());
    case FieldType::Double:
    case FieldType::Date: return writeNumber(position, value.toDouble());
    case FieldType::Boolean: return writeNumber<std::uint8_t>(position, value.toBool());
    case FieldType::Text: return writeText(position, value.toString());
    case FieldType::LongText:
    case FieldType::Binary: longValues_[position] = value;
    }
}

}  // namespace corelib
