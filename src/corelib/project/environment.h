/// The five folders of an installation, which environment.asc lists one a line.
#pragma once

#include "corelib/errors/exception.h"

#include <optional>

namespace corelib {

/// Absolute, in their real spelling and without a trailing separator.
struct ProgramPaths {
    QString CatalogPath;
    QString ModulNoPath;  ///< module numbers
    QString ProgPath;
    QString ProjectPath;
    QString VorgabePath;  ///< templates and defaults
};

enum class EnvironmentFault { CannotOpen = 0, TooFewLines = 1, UnknownPath = 2 };

class EnvironmentError : public ClassError<EnvironmentFault> {
public:
    EnvironmentError(EnvironmentFault type, const QString& detail, QString cause, Position where = Position::current());

    /// What is wrong in the file and what to do about it, in the user's words.
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

/// The file beside the program if there is one, else that of the user's configuration folder.
QString environmentFile();

/// Relative lines count from the file's folder. Throws an `EnvironmentError`.
ProgramPaths readEnvironment(const QString& file = environmentFile());

/// Reads the environment file for a frame: makes the program's folder the current directory once the file is
/// there, then reads it. Throws an `EnvironmentError`.
ProgramPaths readProgramEnvironment();

/// For the first start: unless there is an environment file, makes five folders among the user's and lists them.
void createDefaultEnvironment();

/// A path from the command line, made absolute against the current directory. A program calls it at its start,
/// before it builds a frame, which makes the program's folder the current directory.
QString absoluteStartPath(const QString& path);

enum ZqPathError_t_ : std::int32_t {
    ZqPath_NoError = 0,
    ZqPath_EnviromentNotValid = 1,
    ZqPath_PathInEnviromentNotValid = 2,
    ZqPath_UnknownError = 3,
};

/// Reads the environment file at the first call, and at every further one until that has succeeded.
/// The paths throw `errc::objectBase + Error()` while it fails.
class ZqPaths {
public:
    ZqPathError_t_ Error() const;
    /// While `Error` is not 0: what is wrong in the environment file and what to do about it, in the user's words.
    QString fault() const { return fault_; }
    QString CatalogPath() const { return paths().CatalogPath; }
    QString ModulNoPath() const { return paths().ModulNoPath; }
    QString ProgPath() const { return paths().ProgPath; }
    QString ProjectPath() const { return paths().ProjectPath; }
    QString VorgabePath() const { return paths().VorgabePath; }

private:
    const ProgramPaths& paths() const;

    mutable std::optional<ProgramPaths> paths_;
    mutable QString fault_;
};

}  // namespace corelib
