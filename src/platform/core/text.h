/// Small rules for texts that records, files and windows share: padded values and names that ignore case.
#pragma once

#include <QString>
#include <QStringView>

namespace core {

/// Fixed-length fields are padded with blanks; this is their value without the padding.
inline QStringView withoutTrailingBlanks(QStringView text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

inline QString withoutTrailingBlanks(QString text) {
    text.truncate(withoutTrailingBlanks(QStringView(text)).size());
    return text;
}

/// Names of tables, controls, tools and XML elements are the same whatever their case.
inline bool sameName(const QString& left, const QString& right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

}  // namespace core
