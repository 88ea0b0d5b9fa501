/// Record-at-a-time access to one table. Recordsets come from `corehub::CZqConnection`.
///
/// A recordset has a value array (one record, keys first) and a block: the records, in key order, whose
/// first n keys equal given values. Moves load the current record into the value array; `update` writes
/// the value array to the file at once. Only a numeric table waits for `updateBlock`.
///
///     for (bool more = rooms.readBlockOf({"Haus", "EG"}); more; more = rooms.Next())
///         area += rooms.real("fFlaeche");
///
/// With a record object attached (`setC`) it works in cache mode: blocks are read once and kept as copies
/// of that object, and the `...ZqBaseObj` members take their values from it. Without one it works in
/// template mode and reads each block anew.
#pragma once

#include "corelib/records/field.h"
#include "platform/core/error.h"

#include <functional>
#include <memory>

namespace corelib {

class IZqRecordset;
class ZqBaseObj_t_;
using RecordsetPtr = std::shared_ptr<IZqRecordset>;

/// A kind is stored as a number and may come from a file or another module, so it holds any `int`: a number that
/// names no kind is refused where it is used, not undefined.
enum ZqDbKind_t_ : int { ZqDbKind_Project, ZqDbKind_Catalog, ZqDbKind_Last };

/// What a recordset throws. Its number is `core::errc::objectBase` plus the code.
class RecordsetError : public core::Error {
public:
    enum class Code {
        NoSchemaTable = 2,
        NoKeys = 4,
        NoPrimaryKey = 5,
        BadDescription = 6,
        NoTemplateTable = 8,
        NoRecordObject = 12,
        NoConnection = 13,
        ConnectionClosed = 14,
        NoDataTable = 15,
        Open = 16,
        OpenBlock = 17,
        NotNumeric = 18,
        NoCache = 19,
        OpenPath = 20,
        NotImplemented = 21,
        Import = 22,
        Value = 23,
        Update = 24,
        WriteBlock = 25,
        UpdateCache = 26,
        Rename = 27,
        ReadBlock = 28,
        WriteObject = 29,
        EmptyKey = 30,
        Clone = 31,
        GoTo = 32,
        NoParentRecord = 33,
        HasParent = 34,
        CopyToClipboard = 35,
        ReadClipboard = 36,
        Paste = 37,
        Delete = 38,
        DeleteBlock = 39,
        ForeignBookmark = 40,
        Append = 41,
        AppendBlock = 42,
        DuplicateKey = 43,
    };

    RecordsetError(Code code, const QString& description)
        : Error(core::errc::objectBase + static_cast<int>(code), description, "ZqRecordset") {}
    Code code() const { return static_cast<Code>(number() - core::errc::objectBase); }
};

/// A block and a position in it, kept by `saveIterPos`.
struct ZqBookMark {
    QString TblName;
    Values Template;    ///< the value array
    int KeyCount = -1;  ///< keys that define the block; -1 if none was read
    int ActualPos = -1;
    Values BlockKeys;  ///< the keys of the block; if empty, those of `Template` serve
};

class IZqRecordset {
public:
    virtual ~IZqRecordset() = default;

    // The table

    /// In lower case, or as the attached record object spells it.
    virtual QString TblName() const = 0;
    virtual const std::vector<Field>& fields() const = 0;
    int fieldCount() const { return static_cast<int>(fields().size()); }
    virtual int KeyCount() const = 0;
    /// The position of a field, whatever the case of its name; -1 if there is none.
    virtual int Column(const QString& name) const = 0;
    /// Whether the last key is a line number, and the lines under the other keys are stored together.
    virtual bool Numeric() const = 0;
    /// False once the connection has closed. Reading and writing then throw.
    virtual bool isOpen() const = 0;
    virtual QString ConnectionPath() const = 0;
    /// Where `readAsc` lists the duplicates it skipped.
    QString ErrLogPath() const;

    /// A recordset with a block and a value array of its own, which shares caches, clipboard and children.
    virtual RecordsetPtr clone() = 0;
    /// Runs `work` in one transaction of the table's database. May be nested.
    virtual void transact(const std::function<void()>& work) = 0;

    // The value array

    /// A fixed text comes padded with blanks. A name that is no field throws.
    virtual core::Variant Value(int position) const = 0;
    core::Variant Value(const QString& name) const { return Value(position(name)); }
    /// Converts as `fieldValue` does. What cannot be converted leaves the field as it was.
    virtual void setValue(int position, const core::Variant& value) = 0;
    void setValue(const QString& name, const core::Variant& value) { setValue(position(name), value); }
    /// Like `Column`, but throws if there is no such field.
    int position(const QString& name) const;

    /// Without trailing blanks.
    QString text(const QString& name) const;
    int integer(const QString& name) const { return Value(name).toInt(); }
    float single(const QString& name) const { return Value(name).toFloat(); }
    double real(const QString& name) const { return Value(name).toDouble(); }
    bool flag(const QString& name) const { return Value(name).toBool(); }
    core::Date date(const QString& name) const { return Value(name).toDate(); }

    /// The whole value array.
    virtual Values Template() const = 0;
    /// Fewer values than fields set the leading ones.
    virtual void setTemplate(const Values& values) = 0;
    Values keys() const;
    /// Clears every value, the keys too.
    virtual void clearVars() = 0;

    // Blocks and moves. `bInit` loads the record reached into the value array.

    /// Reads the block of the first `Keys` values (0: the whole table) and goes to its first record.
    virtual bool readBlock(int Keys, bool bInit = true) = 0;
    /// Sets the leading keys and reads their block.
    bool readBlockOf(const Values& leadingKeys);
    /// Reads the block of all keys but the last, and goes to the record. If there is none, the value array
    /// is cleared but for these keys, ready for `update`.
    bool seek(const Values& allKeys);
    virtual int BlockSize() const = 0;
    bool isEmpty() const { return BlockSize() == 0; }
    /// Whether the last move or write reached a record.
    virtual bool Ok() const = 0;
    /// Counted from the block's first record.
    virtual int ActualPos() const = 0;
    virtual bool goToPos(int position, bool bInit = true) = 0;
    bool First(bool bInit = true) { return goToPos(0, bInit); }
    bool Last(bool bInit = true) { return goToPos(BlockSize() - 1, bInit); }
    bool Next(bool bInit = true) { return goToPos(ActualPos() + 1, bInit); }
    bool Prev(bool bInit = true) { return goToPos(ActualPos() - 1, bInit); }
    /// Goes to the record of the block that has the keys of the value array.
    virtual bool goTo(bool bInit = true) = 0;

    virtual void saveIterPos(ZqBookMark& book) const = 0;
    /// Reads the kept block again and goes to the kept position.
    virtual bool loadIterPos(const ZqBookMark& book) = 0;

    // Writing. A blank key throws `EmptyKey`, a missing parent record `NoParentRecord`.

    /// Writes the value array over the record with its keys, or as a new one.
    virtual void update() = 0;
    /// Writes the value array as a new record; its keys must be free.
    virtual void append() = 0;
    /// Numeric tables: takes in the value array, as `update` does, and writes the block to the file.
    virtual void updateBlock() = 0;
    /// The same for a block that is not in the file yet.
    virtual void appendBlock() = 0;
    /// The current record takes the value array, keys included, and carries its children along.
    virtual void rename() = 0;
    /// Deletes the record with the keys of the value array, and all below it.
    virtual void del() = 0;
    /// Deletes the block that was read last, and all below it.
    virtual void delBlock() = 0;

    // Cache mode

    /// Attaches the record object. If there is one already, it stays and `record` is dropped.
    virtual void setC(std::unique_ptr<ZqBaseObj_t_> record) = 0;
    /// The attached object as it is; null in template mode.
    virtual ZqBaseObj_t_* attached() const = 0;
    /// Copies the value array into the attached object.
    virtual void initZqBaseObj() = 0;
    /// `initZqBaseObj`, then the attached object.
    ZqBaseObj_t_* ZqBaseObjPtr();
    /// The cached object at a position of the block. It lives until its record is deleted, the cache is
    /// cleared or a transaction rolls back.
    virtual ZqBaseObj_t_* goToCachePos(int position) = 0;
    virtual ZqBaseObj_t_* goToCacheCurPos() = 0;
    /// Writes the current cached object, after it was changed in place.
    virtual void updateCache() = 0;
    /// Forgets all cached records and every clone's block. False in template mode.
    virtual bool clearCache() = 0;

    virtual bool readBlockZqBaseObj(int Keys, bool bInit = true) = 0;
    virtual bool goToZqBaseObj(bool bInit = true) = 0;
    virtual void updateZqBaseObj() = 0;
    virtual void appendZqBaseObj() = 0;
    virtual void updateBlockZqBaseObj() = 0;
    virtual void delZqBaseObj() = 0;
    virtual void delBlockZqBaseObj() = 0;

    /// Imports a text file of one record a line, wholly or not at all. Duplicates (which are logged), blank
    /// keys and orphans are skipped. `bAll` reads every field, else those marked for import.
    virtual void readAsc(const QString& path, bool bWasCleared, bool bAll = true) = 0;

    // Copying records, with all below them, to a recordset of the same table:
    //
    //     source.clearClipboard();
    //     source.addLineToClipboard(row);
    //     for (bool more = target.copyFirstFromClipboard(source); more; more = target.copyNextFromClipboard(source)) {
    //         const Values old = target.Template();
    //         target.setValue(0, newName);
    //         target.updateFromClipboard(source, old);
    //     }

    /// The linked recordset of a child table with exactly this `TblName`, or null.
    virtual IZqRecordset* child(const QString& name) const = 0;
    virtual void clearClipboard() = 0;
    virtual void addLineToClipboard(int position) = 0;
    /// Adds the block of the first `Keys` values, so that it is read back in key order.
    virtual void addBlockToClipboard(const Values& values, int Keys) = 0;
    virtual int clipboardSize() const = 0;
    /// Loads the entry added last into the value array.
    virtual bool copyFirstFromClipboard(IZqRecordset& source) = 0;
    virtual bool copyNextFromClipboard(IZqRecordset& source) = 0;
    /// Writes the value array, and below it the copied records that were below `oldKeys`.
    virtual void updateFromClipboard(IZqRecordset& source, const Values& oldKeys) = 0;
};

/// At the end of its scope, takes a recordset back to the block and position it had at the start.
class KeepPosition {
public:
    explicit KeepPosition(IZqRecordset& recordset);
    ~KeepPosition();
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    IZqRecordset& recordset_;
    ZqBookMark mark_;
    bool wasOk_;
};

}  // namespace corelib
