/// The container that an .xls workbook lives in: a small file system of 512-byte sectors.
#pragma once

#include <QByteArray>
#include <QString>

namespace report {

/// A compound file with just one stream.
QByteArray compoundFile(const QString& streamName, QByteArray stream);

}  // namespace report
