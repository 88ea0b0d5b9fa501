/*
 * Passes variables and formulas on to the inner parser and turns what that throws into an entry in
 * the message list and an exception for the caller. Faults from `addVar` and `parse` go through
 * `reportCaught`, which tells the user's faults from internal ones by their type.
 */
#include "corelib/math/formula.h"

namespace corelib {
namespace {

// Only the parts that a fault has go into its message: a bad variable name has no position in a
// formula, a division by zero no offending text.
core::Variant::Array argumentsOf(const ZqParser_t_::Error_t_& fault) {
    switch (fault.type()) {
    case ZqParserError_invalidVariableName:
    case ZqParserError_variableUsed: return {fault.offendingText()};
    case ZqParserError_divisionBy0:
    case ZqParserError_unexpectedEnd: return {fault.firstPosition(), fault.lastPosition()};
    default: return {fault.offendingText(), fault.firstPosition(), fault.lastPosition()};
    }
}

}  // namespace

void ZqParser::setAngleKind(ZqAngleKind_t_ kind) {
    frame_.startMessages();
    if (kind < ZqAngleKind_t_::Radians || kind > ZqAngleKind_t_::Gon)
        ZqExceptionError_t_::sendErrorInfo(ZqParserError_internal, "unkown ZqAngleKind_t_");
    parser_.setAngleKind(kind);
}

void ZqParser::addVar(const QString& Var, double Val) {
    frame_.startMessages();
    try {
        parser_.addVar(Var, Val);
    } catch (...) {
        reportCaught();
    }
}

double ZqParser::parse(const QString& Value) {
    frame_.startMessages();
    try {
        return parser_.parse(Value);
    } catch (...) {
        reportCaught();
    }
}

// Works only inside a catch block: the bare `throw` picks up the exception in flight, and without
// one the program would end.
void ZqParser::reportCaught() {
    try {
        throw;
    } catch (const ZqParser_t_::Error_t_& fault) {
        frame_.ZqErrorMsg(ZqModulPR, fault.type(), ZqErrKindError, argumentsOf(fault));
        throw core::Error(faultyInput, fault.message());
    } catch (const std::exception&) {
        frame_.ZqErrorMsg(ZqModulPR, ZqParserError_internal, ZqErrKindError);
        ZqExceptionError_t_::sendErrorInfo(ZqParserError_internal, "internal error in ZqParser");
    }
}

}  // namespace corelib
