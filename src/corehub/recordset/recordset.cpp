/// The recordset's life, values, blocks and moves.
#include "corehub/recordset/recordset.h"

#include "corehub/recordset/value_record.h"
#include "corelib/errors/switches.h"
#include "corelib/records/record_errors.h"
#include "platform/core/ui.h"

namespace corehub {

using corelib::RecordsetError;
using corelib::ZqBaseObj_t_;

CZqRecordset::CZqRecordset(std::shared_ptr<store::Database> database, const QString& name, const QString& spelled)
    : table_(std::make_shared<Table>()) {
    table_->database = std::move(database);
    table_->name = name;
    table_->spelled = spelled.isEmpty() ? name : spelled;
    table_->stored = failingAs(Code::Open, [&] { return std::make_unique<StoredTable>(*table_->database, name); });
    table_->members.push_back(this);
    adoptLayout();
}

CZqRecordset::CZqRecordset(std::shared_ptr<CZqRecordset> original)
    : original_(std::move(original)), table_(original_->table_) {
    table_->members.push_back(this);
    adoptLayout();
}

CZqRecordset::~CZqRecordset() {
    if (!original_)
        prepareToDie();
    table_->cache.unwatch(cursor_);
    std::erase(table_->members, this);
    core::guarded([&] {
        // Asked each time, so that the switch takes effect while the program runs.
        if (corelib::zq_ini::readDebugIni("RS delete", "on", "off"))
            core::ui().warn((original_ ? "Clone-Freigabe: " : "Freigabe: ") + table_->name);
    });
}

void CZqRecordset::rethrowAs(Code code) const {
    if (!isOpen())
        throw RecordsetError(Code::ConnectionClosed, "connection is closed");
    try {
        throw;
    } catch (const RecordsetError&) {
        throw;
    } catch (const core::Refusal&) {
        // What is wrong with the file is told to the user as it stands.
        throw;
    } catch (const store::Error& error) {
        if (error.kind() == store::Error::Kind::MissingParent)
            throw RecordsetError(Code::NoParentRecord,
                                 corelib::ZqDbTemp_t_::Error_t_(corelib::BufferFault::NoParentRecord).message());
        throw RecordsetError(code, error.description());
    } catch (const std::exception& error) {
        throw RecordsetError(code, QString::fromUtf8(error.what()));
    }
}

void CZqRecordset::adoptLayout() {
    buffer_.init(stored().layout());
    standIn_ = std::make_unique<ValueRecord>(KeyCount());
    // A text import hands its lines to the stand-in before anything else has run it through a buffer.
    standIn_->init(&buffer_);
    forgetBlock();
}

/// Also turns the cursor to the cache of the mode at hand.
void CZqRecordset::forgetBlock() {
    ownCache_.clear();
    ownCache_.unwatch(cursor_);
    table_->cache.unwatch(cursor_);
    cursor_ = {};
    block_.reset();
    ok_ = false;
    cache().watch(cursor_);
    aimAtBlock();
}

void CZqRecordset::aimAtBlock() {
    const int keyCount = block_ ? static_cast<int>(block_->size()) : Cursor::nothing;
    // A template is all block, whatever is written to it; unless the block is one line of a numeric row.
    cursor_.keyCount = attached() || keyCount > layout().storedKeyCount() ? keyCount : 0;
    if (cursor_.keyCount > 0)
        cursor_.key = stored().keyRecord(*block_, carrier());
    cache().aim(cursor_);
}

std::vector<CZqRecordset::Place> CZqRecordset::leavePlaces() {
    std::vector<Place> places;
    for (CZqRecordset* member : table_->members) {
        places.push_back({member, member->block_, member->cursor_.position, member->ok_});
        member->forgetBlock();
    }
    return places;
}

void CZqRecordset::returnTo(const std::vector<Place>& places) {
    for (const auto& [member, block, position, ok] : places) {
        if (!block)
            continue;
        member->openBlock(*block);
        member->ok_ = member->goToPos(std::min(position, member->BlockSize() - 1), false) && ok;
    }
}

void CZqRecordset::reload() noexcept {
    const std::vector<Place> places = leavePlaces();
    table_->cache.clear();
    try {
        auto reopened = std::make_unique<StoredTable>(*table_->database, table_->name);
        if (*reopened->layout() != layout()) {
            table_->stored = std::move(reopened);
            for (CZqRecordset* member : table_->members)
                member->adoptLayout();
        }
        returnTo(places);
    } catch (const std::exception&) {
        // The table is gone or cannot be read. The recordsets stay without a block, and their next read says why.
    }
}

void CZqRecordset::prepareToDie() {
    killParent();
    for (Table* child : std::exchange(table_->children, {}))
        child->parent = nullptr;
    table_->cache.clear();
    table_->attached.reset();
    leavePlaces();
}

QStringList CZqRecordset::parentTables() const {
    return store::shapeOf(*table_->database, table_->name).parents;
}

QString CZqRecordset::TblName() const {
    return attached() ? attached()->getTableName() : table_->spelled;
}

corelib::RecordsetPtr CZqRecordset::clone() {
    return std::make_shared<CZqRecordset>(original_ ? original_ : shared_from_this());
}

void CZqRecordset::transact(const std::function<void()>& work) {
    store::Transaction transaction(*table_->database);
    work();
    transaction.commit();
}

void CZqRecordset::setC(RecordPtr record) {
    if (attached())
        return;
    if (!record)
        throw RecordsetError(Code::NoRecordObject, "couldn't convert vVar to a ZqBaseObj_t_");
    record->init(&table_->original().buffer_, &table_->original());
    table_->attached = std::move(record);
    // Those who were reading in template mode keep their place.
    const std::vector<Place> places = leavePlaces();
    failingAs(Code::ReadBlock, [&] { returnTo(places); });
}

ZqBaseObj_t_& CZqRecordset::requireAttached() const {
    if (!attached())
        throw RecordsetError(Code::NoCache, "cache doesn't exist");
    return *attached();
}

bool CZqRecordset::clearCache() {
    if (!attached())
        return false;
    table_->cache.clear();
    return true;
}

core::Variant CZqRecordset::Value(int position) const {
    return failingAs(Code::Value, [&] { return buffer().get_Value(position); });
}

void CZqRecordset::setValue(int position, const core::Variant& value) {
    failingAs(Code::Value, [&] { buffer().put_Value(position, value); });
    valuesDeleted_ = false;
}

void CZqRecordset::setTemplate(const Values& values) {
    buffer().put_Value(values);
    valuesDeleted_ = false;
}

void CZqRecordset::clearVars() {
    buffer().clear_Values();
}

ZqBaseObj_t_& CZqRecordset::valuesAsRecord() {
    buffer().saveVariant(carrier());
    return carrier();
}

void CZqRecordset::loadValues(ZqBaseObj_t_& record) {
    buffer().loadVariant(record);
    valuesDeleted_ = false;
}

void CZqRecordset::initZqBaseObj() {
    buffer().saveVariant(requireAttached());
}

Range CZqRecordset::rangeOf(Keys leadingKeys) {
    return cache().block(*stored().keyRecord(leadingKeys, carrier()), static_cast<int>(leadingKeys.size()));
}

void CZqRecordset::fetch(Keys leadingKeys) {
    RecordCache& records = cache();
    const Keys rows = stored().rowKeys(leadingKeys);
    if (records.complete.covers(rows))
        return;
    records.merge(stored().read(rows, carrier(), records.unwritten));
    records.complete.add({rows.begin(), rows.end()});
}

void CZqRecordset::openBlock(Values keys) {
    if (attached()) {
        fetch(keys);
    } else {
        std::vector<RecordPtr> records = stored().read(keys, ValueRecord(KeyCount()));
        const Keys rows = stored().rowKeys(keys);
        ownCache_.clear();
        ownCache_.merge(std::move(records));
        ownCache_.complete.add({rows.begin(), rows.end()});
    }
    block_ = std::move(keys);
    cursor_.position = 0;
    aimAtBlock();
}

void CZqRecordset::openBlockOfValues(int keyCount) {
    failingAs(Code::ReadBlock,
              [&] { openBlock(layout().normalized(buffer().get_Value(), std::clamp(keyCount, 0, KeyCount()))); });
}

bool CZqRecordset::readBlock(int Keys, bool bInit) {
    openBlockOfValues(Keys);
    if (First(bInit) && attached())
        attached()->copyData(current());
    return ok_;
}

bool CZqRecordset::readBlockZqBaseObj(int Keys, bool bInit) {
    loadValues(requireAttached());
    openBlockOfValues(Keys);
    if (First(bInit))
        initZqBaseObj();
    return ok_;
}

bool CZqRecordset::goToPos(int position, bool bInit) {
    ok_ = position >= 0 && position < BlockSize();
    if (ok_) {
        cursor_.position = position;
        if (bInit)
            loadValues(current());
    }
    return ok_;
}

bool CZqRecordset::goToRecord(const ZqBaseObj_t_& key) {
    const Range found = cache().find(key);
    return goToPos(found.size() > 0 ? found.begin - cursor_.range.begin : -1, false);
}

bool CZqRecordset::goTo(bool bInit) {
    if (failingAs(Code::GoTo, [&] { return goToRecord(valuesAsRecord()); }) && bInit)
        loadValues(current());
    return ok_;
}

bool CZqRecordset::goToZqBaseObj(bool bInit) {
    if (goToRecord(requireAttached()) && bInit)
        attached()->copyData(current());
    return ok_;
}

ZqBaseObj_t_* CZqRecordset::goToCachePos(int position) {
    requireAttached();
    if (position < 0 || position >= BlockSize())
        throw RecordsetError(Code::Value, "lPos out of range");
    return &cache().at(cursor_.range.begin + position);
}

ZqBaseObj_t_* CZqRecordset::goToCacheCurPos() {
    requireAttached();
    if (isEmpty())
        throw RecordsetError(Code::Value, "cache is empty");
    return goToCachePos(cursor_.position);
}

void CZqRecordset::saveIterPos(corelib::ZqBookMark& book) const {
    book = {table_->name, Template(), block_ ? static_cast<int>(block_->size()) : -1, ActualPos(),
            block_.value_or(Values())};
}

bool CZqRecordset::loadIterPos(const corelib::ZqBookMark& book) {
    if (book.TblName != table_->name)
        throw RecordsetError(Code::ForeignBookmark,
                             "loadIterPos in '" + table_->name + "' with BookMark from '" + book.TblName + "'");
    if (book.KeyCount < 0)
        return true;
    setTemplate(book.Template);
    setTemplate(book.BlockKeys);
    return readBlock(book.KeyCount) && goToPos(book.ActualPos);
}

}  // namespace corehub
