/// Typed access to an ini file in Windows-1252. Sections and keys compare without regard to case.
/// Nothing is cached, and lines that are not ours stay as they are.
#pragma once

#include <QString>

namespace applib {

/// Writes answer whether they succeeded; a file that cannot be read counts as empty. An empty file,
/// section or key name throws.
class CzqIniManager {
public:
    explicit CzqIniManager(QString iniFile = {}) : IniFile(std::move(iniFile)) {}

    QString IniFile;

    bool WriteString(const QString& sSection, const QString& sKey, const QString& sValue) const;
    /// At most 1023 characters.
    QString GetString(const QString& sSection, const QString& sKey, const QString& sDefault = {}) const;
    bool WriteLong(const QString& sSection, const QString& sKey, int lValue) const;
    /// A value that is no number reads as 0.
    int GetLong(const QString& sSection, const QString& sKey, int lDefault = 0) const;
    bool WriteBoolean(const QString& sSection, const QString& sKey, bool bValue) const;
    bool GetBoolean(const QString& sSection, const QString& sKey, bool bDefault = false) const;
    bool DeleteSection(const QString& sSection) const;
    bool DeleteKey(const QString& sSection, const QString& sKey) const;

private:
    void requireNames(const QString& section, const QString* key) const;
};

}  // namespace applib
