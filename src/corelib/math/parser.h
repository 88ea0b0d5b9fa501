/// Evaluates formulas such as "2,5*sin(30)+h^2": + - * / ^, a leading minus, parentheses, the functions
/// sqrt, ln, log, sin, cos, tan, arcsin, arccos and arctan, the constants PI and e, and variables.
#pragma once

#include "corelib/errors/exception.h"

#include <QHash>

namespace corelib {

/// The numbers are those of the user messages.
enum ZqParserError_t_ : std::int32_t {
    ZqParserError_invalidVariableName = 0,
    ZqParserError_variableUsed = 1,
    ZqParserError_invalidNumber = 2,
    ZqParserError_unexpectedId = 3,    ///< also for the token at which nesting gets too deep
    ZqParserError_unexpectedNone = 4,  ///< a closing parenthesis is missing
    ZqParserError_divisionBy0 = 5,
    ZqParserError_invalidFunctionParam = 6,
    ZqParserError_unexpectedEnd = 7,
    ZqParserError_internal = 8,
};

enum class ZqAngleKind_t_ : std::int32_t { Radians = 0, Degrees = 1, Gon = 2 };

class ZqParser_t_ {
public:
    class Error_t_ : public ClassError<ZqParserError_t_> {
    public:
        explicit Error_t_(ErrorType type, QString offendingText = {}, int first = -1, int last = -1,
                          Position where = Position::current());

        const QString& offendingText() const { return offendingText_; }
        /// Where the fault lies in the formula, counted from 0; -1 if nowhere.
        int firstPosition() const { return first_; }
        int lastPosition() const { return last_; }

    private:
        QString offendingText_;
        int first_;
        int last_;
    };

    /// Works in degrees.
    ZqParser_t_();

    void setAngleKind(ZqAngleKind_t_ kind);
    /// Names are ASCII identifiers, their case counts, and each can be given only once.
    void addVar(const QString& name, double value);
    void removeVars();

    /// A blank text gives 0. Comma and point both serve as the decimal separator.
    double parse(const QString& text) const;

private:
    QHash<QString, double> values_;  ///< constants and variables
    double radiansPerUnit_ = 1;
};

}  // namespace corelib
