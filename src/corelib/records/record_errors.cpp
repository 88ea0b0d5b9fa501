/*
 * Composes the messages of the two error classes. Each constructor joins a prefix, the text that
 * `textOf` picks for the fault, and the caller's detail, and hands the result with the fault and
 * the position to `ClassError`.
 */
#include "corelib/records/record_errors.h"

namespace corelib {
namespace {

// The texts that end in a colon expect a detail. For field 3 of length 10 in the table Stock,
// `wrongLength` with the detail "3/10" ends in "field no./length: 3/10".
QString textOf(RecordFault type, const QString& table) {
    switch (type) {
    case RecordFault::wrongType: return "Wrong type in DB-table: " + table + ", field no.: ";
    case RecordFault::wrongLength: return "Wrong length in DB-table: " + table + ", field no./length: ";
    case RecordFault::wrongFieldFormat: return "Wrong field format in DB-table: " + table + ", line/pos: ";
    case RecordFault::streamNotInitialized: return "Stream not initialized for DB-table: " + table;
    case RecordFault::unexpectedEndOfLine: return "Unexpected end of line for DB-table: " + table + "found, line: ";
    }
    // Every enumerator returns above, so only a number outside the enumeration gets here. A new
    // fault needs its own case.
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

// These texts name no table, as the buffer's errors are raised without a record object.
QString textOf(BufferFault type) {
    switch (type) {
    case BufferFault::NotInitialized: return "not initialized";
    case BufferFault::AddRefused: return "couldn't add binary record";
    case BufferFault::UpdateRefused: return "couldn't update binary record";
    case BufferFault::NoParentRecord:
        return "couldn't update binary record, because there is no corrosponding record in the parent table";
    case BufferFault::UnsupportedType: return "type not supported";
    case BufferFault::TooFewKeys: return "too few template key fields";
    case BufferFault::PositionOutOfRange: return "nVarPos out of range, min.: 0 and max.: ";
    case BufferFault::DamagedRecord: return "binary record is damaged: ";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

}  // namespace

ZqBaseObj_t_::Error_t_::Error_t_(const ZqBaseObj_t_& record, RecordFault type, const QString& detail, Position where)
    : ClassError(type, "MbError: " + textOf(type, record.getTableName()) + detail, where) {}

ZqDbTemp_t_::Error_t_::Error_t_(BufferFault type, const QString& detail, Position where)
    : ClassError(type, "DbTempError: " + textOf(type) + detail, where) {}

}  // namespace corelib
