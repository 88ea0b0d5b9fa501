/// The recordset. Everywhere outside `corehub` it is known as `corelib::IZqRecordset`.
///
/// Both modes run through the same code. In cache mode the records are copies of the attached object, in one
/// cache for all clones; in template mode they are `ValueRecord`s, in a cache of each recordset's own that holds
/// just its block. Memory changes only after the file has taken a write, except for the lines of a numeric table.
#pragma once

#include "corehub/recordset/clipboard.h"
#include "corehub/recordset/stored_table.h"
#include "corelib/records/recordset.h"

namespace corehub {

class CZqRecordset final : public corelib::IZqRecordset, public std::enable_shared_from_this<CZqRecordset> {
public:
    using Values = corelib::Values;

    /// Opens a table; `name` is in lower case, `spelled` as the caller wrote it, which `TblName` gives.
    CZqRecordset(std::shared_ptr<store::Database> database, const QString& name, const QString& spelled = {});
    /// A clone.
    explicit CZqRecordset(std::shared_ptr<CZqRecordset> original);
    ~CZqRecordset() override;

    // For the connection. Each holds for all clones.

    /// The tables that the file names as this one's parents.
    QStringList parentTables() const;
    /// Lets renames, deletes and copies reach `child`. The link holds until either prepares to die.
    void setCild(CZqRecordset& child);
    void killParent();
    /// After a rollback or a conversion: drops the caches, and reads the layout and each block again.
    void reload() noexcept;
    /// Unlinks the table, and deletes the attached object and all records.
    void prepareToDie();

    using IZqRecordset::setValue;
    using IZqRecordset::Value;

    QString TblName() const override;
    const std::vector<corelib::Field>& fields() const override { return layout().fields(); }
    int KeyCount() const override { return layout().keyCount(); }
    int Column(const QString& name) const override { return layout().column(name); }
    bool Numeric() const override { return layout().isNumeric(); }
    bool isOpen() const override { return table_->database->isOpen(); }
    QString ConnectionPath() const override { return table_->database->path(); }
    corelib::RecordsetPtr clone() override;
    void transact(const std::function<void()>& work) override;

    core::Variant Value(int position) const override;
    void setValue(int position, const core::Variant& value) override;
    Values Template() const override { return buffer().get_Value(); }
    void setTemplate(const Values& values) override;
    void clearVars() override;

    bool readBlock(int Keys, bool bInit = true) override;
    int BlockSize() const override { return cursor_.range.size(); }
    bool Ok() const override { return ok_ && !isEmpty(); }
    int ActualPos() const override { return cursor_.position; }
    bool goToPos(int position, bool bInit = true) override;
    bool goTo(bool bInit = true) override;
    void saveIterPos(corelib::ZqBookMark& book) const override;
    bool loadIterPos(const corelib::ZqBookMark& book) override;

    void update() override;
    void append() override;
    void updateBlock() override;
    void appendBlock() override;
    void rename() override;
    void del() override;
    void delBlock() override;

    void setC(RecordPtr record) override;
    corelib::ZqBaseObj_t_* attached() const override { return table_->attached.get(); }
    void initZqBaseObj() override;
    corelib::ZqBaseObj_t_* goToCachePos(int position) override;
    corelib::ZqBaseObj_t_* goToCacheCurPos() override;
    void updateCache() override;
    bool clearCache() override;
    bool readBlockZqBaseObj(int Keys, bool bInit = true) override;
    bool goToZqBaseObj(bool bInit = true) override;
    void updateZqBaseObj() override;
    void appendZqBaseObj() override;
    void updateBlockZqBaseObj() override;
    void delZqBaseObj() override;
    void delBlockZqBaseObj() override;
    void readAsc(const QString& path, bool bWasCleared, bool bAll = true) override;

    IZqRecordset* child(const QString& name) const override;
    void clearClipboard() override;
    void addLineToClipboard(int position) override;
    void addBlockToClipboard(const Values& values, int Keys) override;
    int clipboardSize() const override { return table_->clipboard.size(); }
    bool copyFirstFromClipboard(IZqRecordset& source) override;
    bool copyNextFromClipboard(IZqRecordset& source) override;
    void updateFromClipboard(IZqRecordset& source, const Values& oldKeys) override;

private:
    using Code = corelib::RecordsetError::Code;
    using Keys = StoredTable::Keys;
    enum class Write { Update, Append };

    /// What a recordset shares with its clones.
    struct Table {
        std::shared_ptr<store::Database> database;
        QString name;
        QString spelled;
        std::unique_ptr<StoredTable> stored;
        std::vector<CZqRecordset*> members;  ///< the original first
        RecordPtr attached;
        RecordCache cache;  ///< of cache mode
        RecordClipboard clipboard;
        Table* parent = nullptr;
        std::vector<Table*> children;

        CZqRecordset& original() const { return *members.front(); }
    };

    /// Where a member of the table stood.
    struct Place {
        CZqRecordset* member;
        std::optional<Values> block;
        int position;
        bool ok;
    };

    /// Runs `work`; a failure that is no `RecordsetError` becomes one with `code`.
    template <class Work>
    decltype(auto) failingAs(Code code, Work&& work) const {
        try {
            return work();
        } catch (const std::exception&) {
            rethrowAs(code);
        }
    }
    [[noreturn]] void rethrowAs(Code code) const;

    const corelib::RecordLayout& layout() const { return buffer_.layout(); }
    StoredTable& stored() const { return *table_->stored; }
    RecordCache& cache() { return attached() ? table_->cache : ownCache_; }
    corelib::ZqDbTemp_t_& buffer() const { return buffer_; }
    /// Throws in template mode.
    corelib::ZqBaseObj_t_& requireAttached() const;
    /// The attached object, or in template mode its stand-in.
    corelib::ZqBaseObj_t_& carrier() const { return attached() ? *attached() : *standIn_; }
    /// The carrier, filled from the value array.
    corelib::ZqBaseObj_t_& valuesAsRecord();
    corelib::ZqBaseObj_t_& current() { return cache().at(cursor_.index()); }
    Range rangeOf(Keys leadingKeys);
    void loadValues(corelib::ZqBaseObj_t_& record);

    void adoptLayout();
    void forgetBlock();
    /// `forgetBlock` for all members.
    std::vector<Place> leavePlaces();
    static void returnTo(const std::vector<Place>& places);
    void aimAtBlock();
    /// Makes sure that the cache has the rows these keys name.
    void fetch(Keys leadingKeys);
    void openBlock(Values keys);
    void openBlockOfValues(int keyCount);
    bool goToRecord(const corelib::ZqBaseObj_t_& key);

    const Values& packWithKeys(corelib::ZqBaseObj_t_& record);
    void write(corelib::ZqBaseObj_t_& record, Write kind);
    /// Notes that the numeric row of these keys is about to change.
    void touchRow(Keys keys);
    void writeBlock(corelib::ZqBaseObj_t_* record, Write kind);
    void writeRow(Range row, Write kind);
    void erase(corelib::ZqBaseObj_t_& record);
    void eraseBlock();
    void importLines(std::istream& file, const QString& path, bool wasCleared, bool all, QStringList& duplicates);
    void writeImportedRows(const BlockSet& rows);

    // Following what the file has done by cascading.
    void rekeyCached(const Values& from, const Values& to);
    void rekeyChildren(Keys from, Keys to);
    void dropChildren(Keys parentKeys);
    void dropCached(Keys leadingKeys);

    void paste(Table& source, const Values& oldKeys);
    static Table& tableOf(IZqRecordset& recordset);

    std::shared_ptr<CZqRecordset> original_;  ///< of a clone; the attached object is bound to it
    std::shared_ptr<Table> table_;
    mutable corelib::ZqDbTemp_t_ buffer_;
    RecordPtr standIn_;
    RecordCache ownCache_;  ///< of template mode
    Cursor cursor_;
    std::optional<Values> block_;  ///< the keys of the block read last
    bool ok_ = false;
    /// The value array still shows the record that was deleted last, which `updateBlock` must not bring back.
    bool valuesDeleted_ = false;
};

}  // namespace corehub
