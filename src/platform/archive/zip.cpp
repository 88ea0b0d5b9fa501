#include "platform/archive/zip.h"

#include "platform/archive/engine/engine.h"
#include "platform/core/library.h"
#include "platform/core/paths.h"

#include <QDirIterator>

namespace archive {
namespace {

/// libzip, and the cryptography library it brings along, are loaded with the first archive. Few starts of the
/// program touch one, and loading and relocating them would make every start wait.
constexpr const char* engineLibrary = "omnivar_archive_engine";

}  // namespace

void pack(const QString& archive, const std::vector<Item>& items, const PackOptions& options) {
    core::libraryFunction<decltype(omnivarPackArchive)>(engineLibrary, "omnivarPackArchive")(archive, items, options);
}

void packFolder(const QString& archive, const QString& folder, const PackOptions& options) {
    const QDir root(core::resolvePath(folder));
    std::vector<Item> items;
    for (QDirIterator files(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        items.push_back({root.relativeFilePath(file), file});
    }
    std::ranges::sort(items, {}, &Item::name);
    pack(archive, items, options);
}

QStringList list(const QString& archive, const UnpackOptions& options) {
    QStringList names;
    core::libraryFunction<decltype(omnivarListArchive)>(engineLibrary, "omnivarListArchive")(archive, options, names);
    return names;
}

void unpack(const QString& archive, const QString& folder, const UnpackOptions& options) {
    core::libraryFunction<decltype(omnivarUnpackArchive)>(engineLibrary, "omnivarUnpackArchive")(archive, folder,
                                                                                                 options);
}

}  // namespace archive
