/// The toolkit's message file: one line per report key, the key, blanks, then the text. Reports
/// are composed from it and handed to the caller, who shows them; nothing waits for them.
#pragma once

#include <QString>

namespace cadkit {

inline constexpr const char* kMessageFileName = "WQMSG.DAT";

/// Writes the message file, one line per key, at `path`; throws what writing files throws.
void writeMessageFile(const QString& path);

/// Writes the message file into `<data folder>/MSG` unless it is there, and sets `WQLINK` to the
/// data folder unless the user has set it. Safe to call more than once.
void installMessageFile();

/// The report for `key`: the key and its message text, then "Location: <location> Error Nr: <number>".
/// Empty when there is no message file or it lacks the key.
QString wq_error_message(const QString& key, int number, const QString& location);

/// The report for `key` as `wq_error_message` composes it, or the toolkit's own text for the key
/// when the message file does not give one. It names the key and the reporting routine, and so
/// belongs in a log, not before the user.
QString reportText(const QString& key, int number, const QString& location);

/// The message text for `key` alone, as the user reads it: the message file's line without its
/// key, or the toolkit's own text when the file does not give one.
QString reportSentence(const QString& key);

}  // namespace cadkit
