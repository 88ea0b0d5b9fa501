/// The functions of `archive`, as the library that does the work gives them. Only `archive` calls them.
#pragma once

#include "platform/archive/zip.h"

extern "C" {
void omnivarPackArchive(const QString& archive, const std::vector<archive::Item>& items,
                        const archive::PackOptions& options);
void omnivarListArchive(const QString& archive, const archive::UnpackOptions& options, QStringList& names);
void omnivarUnpackArchive(const QString& archive, const QString& folder, const archive::UnpackOptions& options);
}
