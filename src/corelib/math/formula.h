/// The formula parser for input fields: a fault becomes a numbered user message.
#pragma once

#include "corelib/math/parser.h"
#include "corelib/messages/frame.h"

namespace corelib {

/// `setAngleKind`, `addVar` and `parse` each begin a new list of messages. A fault of the user's leaves one
/// there, numbered as its `ZqParserError_t_`, and throws a `core::Error` with the number `faultyInput`.
class ZqParser {
public:
    static constexpr auto faultyInput = static_cast<std::int32_t>(0x80004005U);

    void setAngleKind(ZqAngleKind_t_ kind);
    /// The message's argument is the name.
    void addVar(const QString& Var, double Val);
    void removeVars() { parser_.removeVars(); }
    /// The message's arguments are the offending text, if the fault has one, and its first and last position.
    double parse(const QString& Value);

    void getMessages(CZqErrList& ZqErrList, bool bClear = true) const { frame_.copyList(ZqErrList, bClear); }

private:
    [[noreturn]] void reportCaught();

    ZqParser_t_ parser_;
    ZqFrame_t_ frame_;
};

}  // namespace corelib
