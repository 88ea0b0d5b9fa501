/// The record buffer: moves a record between its stored form, an array of values and a record object.
#pragma once

#include "corelib/records/layout.h"

#include <QtEndian>

#include <memory>
#include <span>

namespace corelib {

class ZqBaseObj_t_;

class ZqDbTemp_t_ {
public:
    class Error_t_;

    ZqDbTemp_t_() = default;
    ZqDbTemp_t_(const ZqDbTemp_t_&) = delete;
    ZqDbTemp_t_& operator=(const ZqDbTemp_t_&) = delete;

    /// Empties the value array.
    void init(std::shared_ptr<const RecordLayout> layout);
    const RecordLayout& layout() const {
        if (!layout_)
            failUninitialized();
        return *layout_;
    }
    /// Throws if there is no such position.
    const Field& field(int position) const {
        if (position < 0 || position >= std::ssize(values_))
            failPosition();
        return layout_->fields()[static_cast<std::size_t>(position)];
    }

    // The value array. Each value is Empty, or as its field holds it.

    const Values& get_Value() const { return values_; }
    const core::Variant& get_Value(int position) const {
        field(position);
        return values_[static_cast<std::size_t>(position)];
    }
    /// What cannot be converted leaves the value as it was.
    void put_Value(int position, const core::Variant& value);
    /// Sets the leading values.
    void put_Value(const Values& values);
    void clear_Values();
    /// For record objects, whose values need no conversion.
    Values& values() { return values_; }

    /// The object into the value array.
    void loadVariant(ZqBaseObj_t_& record);
    /// The value array into the object.
    void saveVariant(ZqBaseObj_t_& record);

    // Reading a row: `startRow`, then `load` for as long as `loadChunk` finds a record.

    /// Both must stay valid while the row is read.
    void startRow(std::span<const core::Variant> keys, QByteArrayView blob);
    /// Throws if the blob ends within the chunk or states a wrong length.
    bool loadChunk();
    void load(ZqBaseObj_t_& record);

    // Writing a row: `saveFirst`, `saveNext` for each further record, then `savedKeys` and `savedBlob`.

    void saveFirst(ZqBaseObj_t_& record);
    void saveNext(ZqBaseObj_t_& record);
    /// All keys of the record saved last.
    const Values& savedKeys() const { return savedKeys_; }
    QByteArrayView savedBlob() const { return blob_; }

    // One field of the chunk at hand, for the objects' `copyStruct`.

    bool isKey(int position) const { return position < layout_->keyCount(); }
    bool isInChunk(int position) const { return position >= layout_->storedKeyCount(); }

    /// A key that is not in the chunk, as the file has it.
    const core::Variant& rowKey(int position) const { return rowKeys_[position]; }
    core::Variant readValue(int position) const;
    template <class Number>
    Number readNumber(int position) const {
        return qFromLittleEndian<Number>(fixed_ + layout_->offset(position));
    }
    /// The characters of a fixed text, padded with blanks.
    void readText(int position, std::span<char16_t> characters) const;
    /// A long text, up to its first zero.
    QString readLongText(int position) const;

    /// Keys go through this; any other field may.
    void writeValue(int position, const core::Variant& value);
    template <class Number>
    void writeNumber(int position, Number number) {
        qToLittleEndian(number, slot(position));
    }
    void writeText(int position, QStringView text);

private:
    [[noreturn]] static void failUninitialized();
    [[noreturn]] void failPosition() const;
    char* slot(int position) { return blob_.data() + chunkStart_ + layout_->offset(position); }
    QByteArrayView take(qsizetype size);
    void run(ZqBaseObj_t_& record, int direction);

    std::shared_ptr<const RecordLayout> layout_;
    Values values_;

    std::span<const core::Variant> rowKeys_;
    QByteArrayView unread_;
    bool emptyChunkPending_ = false;  ///< a row of a table without further fields is one record too
    const char* fixed_ = nullptr;
    std::vector<QByteArrayView> longData_;  ///< by position

    Values savedKeys_;
    std::vector<char> blob_;
    std::size_t chunkStart_ = 0;
    Values longValues_;  ///< by position
};

}  // namespace corelib
