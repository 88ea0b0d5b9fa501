/// Where the program keeps things, and paths as users and older files spell them.
#pragma once

#include <QString>

namespace core {

// The three user folders are created on demand. `OMNIVAR_HOME` moves them all below itself.

/// Settings and ini files: ~/.config/Talvero/Omnivar.
QString configFolder();
/// Catalogues and templates: ~/.local/share/Talvero/Omnivar.
QString dataFolder();
/// Where projects go unless the user chooses otherwise: Omnivar in the documents folder.
QString documentsFolder();

/// A folder that only this user can enter, the same for the whole process and removed at its end; one that a
/// stopped process left goes when a later one makes its own.
QString scratchFolder();
QString programFolder();
/// The pattern for a `QTemporaryDir` in `folder`: its name is `stem` followed by six random characters.
QString temporaryPattern(const QString& folder, const QString& stem);

/// The real spelling of `path`: `\` separates like `/`, and each component is found whatever its
/// case. Components that do not exist stay as given. There is no trailing separator.
QString resolvePath(const QString& path);
/// `name` inside `folder`, with exactly one separator between them.
QString joinPath(const QString& folder, const QString& name);
/// A form of `path` that is equal for all its spellings. Only for comparing, never for opening.
QString pathKey(const QString& path);
bool samePath(const QString& left, const QString& right);
/// Whether `path` is `folder` or lies below it.
bool isInside(const QString& path, const QString& folder);
/// Whether `name` is a single component, which cannot lead out of the folder it is joined to.
bool isPlainName(const QString& name);

bool fileExists(const QString& path);
bool folderExists(const QString& path);

}  // namespace core
