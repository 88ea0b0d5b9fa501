/// The errors of record objects and of the record buffer.
#pragma once

#include "corelib/errors/exception.h"
#include "corelib/records/buffer.h"
#include "corelib/records/record.h"

namespace corelib {

enum class RecordFault { wrongType, wrongLength, wrongFieldFormat, streamNotInitialized, unexpectedEndOfLine };

class ZqBaseObj_t_::Error_t_ : public ClassError<RecordFault> {
public:
    Error_t_(const ZqBaseObj_t_& record, RecordFault type, const QString& detail = {},
             Position where = Position::current());
};

enum class BufferFault {
    NotInitialized = 0,
    AddRefused = 1,
    UpdateRefused = 2,
    NoParentRecord = 3,
    UnsupportedType = 5,
    TooFewKeys = 6,
    PositionOutOfRange = 8,
    DamagedRecord = 12,
};

class ZqDbTemp_t_::Error_t_ : public ClassError<BufferFault> {
public:
    explicit Error_t_(BufferFault type, const QString& detail = {}, Position where = Position::current());

    /// Of a damaged record, what is wrong with it in the user's words: "Er endet zu früh."
    const QString& finding() const { return finding_; }
    void setFinding(QString finding) { finding_ = std::move(finding); }

private:
    QString finding_;
};

}  // namespace corelib
