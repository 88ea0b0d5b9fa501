/// The wording and kind of every message a pipe-net calculation gives (module 6). The calculation itself keeps only
/// numbers, kinds and arguments; whoever shows the message list takes the text from here.
#pragma once

#include "corelib/messages/message.h"
#include "pipecalc/vdi/calc_errors.h"

#include <QString>

#include <functional>

namespace pipecalc {

inline constexpr int rcCalcErrorCount = 57;

/// The German text of a message, with %1, %2 … for its arguments; empty for a number outside the table.
QString calcMessageText(std::int32_t number);
/// The text of a message as it was given, with %1, %2 … for these arguments. A message that some senders give
/// with the element first and others with the value first is worded for the order at hand.
QString calcMessageText(std::int32_t number, const core::Variant::Array& arguments);
/// `text` with each %1, %2 … replaced by the argument of that place as `show` words it, all in one pass: what an
/// argument brings in is taken as it stands, even when it holds a "%2" itself. A placeholder without its argument
/// stays as it is.
QString fillMessage(const QString& text, const core::Variant::Array& arguments,
                    const std::function<QString(const core::Variant&)>& show);
/// The id of the element a message given with these arguments is about; 0 when it names none.
std::int32_t calcMessageElement(std::int32_t number, const core::Variant::Array& arguments);
/// What the message means and what the user can do about it; empty for a number outside the table.
QString calcMessageDescription(std::int32_t number);
/// Whether the message's first argument is the id of the element it is about.
bool calcMessageNamesElement(std::int32_t number);
/// The kind the calculation gives the message with.
corelib::ZqErrKind calcMessageKind(std::int32_t number);

}  // namespace pipecalc
