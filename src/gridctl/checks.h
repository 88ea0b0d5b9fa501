/// The grid's ways of telling a programmer that something is wrong.
#pragma once

#include "corelib/errors/exception.h"

namespace gridctl {

/// Like `ZQ_CHECK`, for a condition whose wording in the report is fixed.
inline void check(bool holds, const char* condition, corelib::RaisePlace where = corelib::RaisePlace::current()) {
    if (!holds)
        corelib::failCheck(QString("ZQ_CHECK: ") + condition, where);
}

/// For bad data that the grid survives: shown at once, and the work goes on.
inline void programmerMessage(const QString& text, corelib::RaisePlace where = corelib::RaisePlace::current()) {
    corelib::ZqExceptionError_t_("ZQ_PROGRAMMER_MSG: " + text, where).show();
}

}  // namespace gridctl
