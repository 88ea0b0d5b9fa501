/// Fields of one line that hold a fixed number of characters.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace uikit {

/// The part of a field's text that its limit counts.
using CountedPart = std::function<QString(const QString& text)>;

/// Lets `field` hold at most `characters` characters. A key, a paste (by key, by the field's own menu or by the
/// middle button), a drop or a composed text that would run past the limit is refused whole with the bell, as the
/// suite's bound fields refuse it; a plain field would keep its beginning and drop the rest without a sign.
/// A validator the field has already goes on judging what fits, and what it refuses sounds the bell as well.
/// Called again for the same field, it only moves the limit.
/// With `counted`, only the part of the text that it gives counts, such as a key behind a caption.
void limitLength(QLineEdit& field, int characters, CountedPart counted = {});

}  // namespace uikit
