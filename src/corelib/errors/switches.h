/// Switches with which a developer changes the program's behaviour on one machine. They are read from
/// the settings at each use, and a missing one is written with its default, so that the file lists them.
#pragma once

#include "corelib/errors/exception.h"

namespace corelib::zq_ini {

enum class ErrorType { CannotCreateKey = 4 };

class Error_t_ : public ClassError<ErrorType> {
public:
    explicit Error_t_(const QString& name, Position where = Position::current());
};

/// Whether the switch reads `compareText`, case aside.
bool readIni(const QString& group, const QString& name, const QString& compareText, const QString& defaultText);
bool readDebugIni(const QString& name, const QString& compareText, const QString& defaultText);
bool readStressIni(const QString& name, const QString& compareText, const QString& defaultText);

}  // namespace corelib::zq_ini
