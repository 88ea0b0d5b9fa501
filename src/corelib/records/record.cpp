/*
 * Passes the operations on a record object to the recordset it is bound to, and binds it in the
 * first place. `init` has to come first, because `recordset()` throws while there is none.
 * Successful moves by `first`, `++` and `--` are followed by a call to the recordset's
 * `initZqBaseObj`.
 */
#include "corelib/records/record.h"

#include "corelib/records/record_errors.h"
#include "corelib/records/recordset.h"

namespace corelib {

ZqBaseObj_t_::~ZqBaseObj_t_() = default;

ZqBaseObj_t_& ZqBaseObj_t_::operator=(const ZqBaseObj_t_& other) {
    tableName_ = other.tableName_;
    // The recordset and the text line stay those of the object assigned to.
    buffer_ = other.buffer_;
    return *this;
}

void ZqBaseObj_t_::init(ZqDbTemp_t_* buffer, IZqRecordset* recordset) {
    buffer_ = buffer;
    recordset_ = recordset;
    if (!recordset)
        failCheck("ZQ_CHECK: *pZqRecordset != (IDispatch*)NULL");
    // Needs `buffer_` to be set already, since the check of the columns reads the buffer's layout.
    copyStruct(testDbType);
}

IZqRecordset& ZqBaseObj_t_::recordset() const {
    if (!recordset_)
        throw core::Error(core::errc::objectNotSet,
                          "record of DB-table " + tableName_ + " is not bound to a recordset");
    return *recordset_;
}

void ZqBaseObj_t_::failUnbound() {
    throwError(ZqDbTemp_t_::Error_t_(BufferFault::NotInitialized));
}

void ZqBaseObj_t_::checkSameClass(bool sameClass) {
    if (!sameClass)
        failCheck("ZQ_CHECK: pTemp");
}

void ZqBaseObj_t_::clearVars() {
    // `copyField` handles this direction without a buffer, so an unbound object can be cleared as
    // well.
    copyStruct(clearVar);
}

void ZqBaseObj_t_::initStruct() {
    copyStruct(clearVar);
}

void ZqBaseObj_t_::update() {
    recordset().updateZqBaseObj();
}

void ZqBaseObj_t_::append() {
    recordset().appendZqBaseObj();
}

void ZqBaseObj_t_::updateBlock() {
    recordset().updateBlockZqBaseObj();
}

void ZqBaseObj_t_::del() {
    recordset().delZqBaseObj();
}

void ZqBaseObj_t_::delBlock() {
    recordset().delBlockZqBaseObj();
}

bool ZqBaseObj_t_::readBlock(int nKeys) {
    return recordset().readBlockZqBaseObj(nKeys);
}

bool ZqBaseObj_t_::isEmpty() {
    return recordset().isEmpty();
}

int ZqBaseObj_t_::blockSize() {
    return recordset().BlockSize();
}

bool ZqBaseObj_t_::goTo() {
    return recordset().goToZqBaseObj();
}

bool ZqBaseObj_t_::takeReached(bool moved) {
    // After a failed move `initZqBaseObj` is not called, and the caller gets false.
    if (moved)
        recordset().initZqBaseObj();
    return moved;
}

bool ZqBaseObj_t_::first() {
    return takeReached(recordset().First());
}

bool ZqBaseObj_t_::operator++() {
    return takeReached(recordset().Next());
}

bool ZqBaseObj_t_::operator--() {
    return takeReached(recordset().Prev());
}

ZqBaseObj_t_* ZqBaseObj_t_::operator()(int position) {
    return recordset().goToCachePos(position);
}

ZqBaseObj_t_* ZqBaseObj_t_::operator()() {
    IZqRecordset& records = recordset();
    const int before = records.ActualPos();
    const bool found = records.goToZqBaseObj(false);
    // The position has to be noted before the recordset is put back to where it stood. Only then
    // is the cached object fetched, by that number, and only if the keys were found.
    const int position = records.ActualPos();
    records.goToPos(before, false);
    return found ? (*this)(position) : nullptr;
}

bool ZqBaseObj_t_::Ok() {
    return recordset().Ok();
}

void ZqBaseObj_t_::clearCache() {
    recordset().clearCache();
}

}  // namespace corelib
