#include "applib/ini/ini_file.h"

#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QRegularExpression>

#include <charconv>

namespace applib {
namespace {

constexpr int longestValue = 1023;
constexpr char utf8Mark[] = "\xEF\xBB\xBF";

bool sameName(QStringView left, QStringView right) {
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

bool isHeader(const QString& line) {
    return line.trimmed().startsWith('[');
}

/// The lines of a file, and where one section lies in them.
struct Lines {
    Lines(const QString& path, const QString& section) {
        if (core::fileExists(path)) {
            const QByteArray bytes = core::readFile(path);
            const QString text = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes) : core::fromWindows1252(bytes);
            all = text.split(QRegularExpression("\r?\n"));
        }
        while (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        const auto isWanted = [&](const QString& line) {
            return isHeader(line) && sameName(line.trimmed().mid(1).section(']', 0, 0), section);
        };
        header = std::ranges::find_if(all, isWanted) - all.begin();
        end = hasSection() ? std::find_if(all.begin() + header + 1, all.end(), isHeader) - all.begin() : header;
    }

    bool hasSection() const { return header < all.size(); }

    std::optional<qsizetype> find(const QString& key) const {
        for (qsizetype at = header + 1; at < end; ++at)
            if (all[at].contains('=') && sameName(all[at].section('=', 0, 0), key))
                return at;
        return std::nullopt;
    }

    /// Paths may hold letters that Windows-1252 lacks; only then the file becomes UTF-8.
    void save(const QString& path) const {
        const QString text = all.join("\r\n") + "\r\n";
        const QByteArray ansi = core::toWindows1252(text);
        core::writeFile(path, core::fromWindows1252(ansi) == text ? ansi : utf8Mark + text.toUtf8());
    }

    QStringList all;
    qsizetype header;
    qsizetype end;
};

std::optional<QString> read(const QString& path, const QString& section, const QString& key) {
    try {
        const Lines lines(path, section);
        const auto at = lines.find(key);
        if (!at)
            return std::nullopt;
        const QString value = lines.all[*at].section('=', 1).trimmed();
        const bool quoted = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
        return (quoted ? value.mid(1, value.size() - 2) : value).left(longestValue);
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

bool change(const QString& path, const QString& section, const std::function<void(Lines&)>& edit) {
    try {
        Lines lines(path, section);
        const QStringList before = lines.all;
        edit(lines);
        if (lines.all != before)
            lines.save(path);
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace

void CzqIniManager::requireNames(const QString& section, const QString* key) const {
    const auto require = [](const QString& name, const QString& complaint) {
        if (name.isEmpty())
            throw core::Error("zqIniManager.dll: " + complaint);
    };
    require(IniFile, "Ini-File noch nicht angegeben");
    require(section, "Sektionsnamen nicht angegeben");
    if (key)
        require(*key, "Schlüsselnamen nicht angegeben");
}

bool CzqIniManager::WriteString(const QString& sSection, const QString& sKey, const QString& sValue) const {
    requireNames(sSection, &sKey);
    const QString entry = QString(sKey + '=' + sValue).replace('\r', ' ').replace('\n', ' ');
    return change(IniFile, sSection, [&](Lines& lines) {
        if (!lines.hasSection())
            lines.all << '[' + sSection + ']' << entry;
        else if (const auto at = lines.find(sKey))
            lines.all[*at] = entry;
        else
            lines.all.insert(lines.end, entry);
    });
}

QString CzqIniManager::GetString(const QString& sSection, const QString& sKey, const QString& sDefault) const {
    requireNames(sSection, &sKey);
    return read(IniFile, sSection, sKey).value_or(sDefault);
}

bool CzqIniManager::WriteLong(const QString& sSection, const QString& sKey, int lValue) const {
    return WriteString(sSection, sKey, QString::number(lValue));
}

int CzqIniManager::GetLong(const QString& sSection, const QString& sKey, int lDefault) const {
    const QByteArray text = GetString(sSection, sKey, QString::number(lDefault)).toLatin1();
    int value = 0;
    std::from_chars(text.begin(), text.end(), value);
    return value;
}

bool CzqIniManager::WriteBoolean(const QString& sSection, const QString& sKey, bool bValue) const {
    return WriteLong(sSection, sKey, bValue ? -1 : 0);
}

bool CzqIniManager::GetBoolean(const QString& sSection, const QString& sKey, bool bDefault) const {
    return GetLong(sSection, sKey, bDefault) != 0;
}

bool CzqIniManager::DeleteSection(const QString& sSection) const {
    requireNames(sSection, nullptr);
    return change(IniFile, sSection, [](Lines& lines) { lines.all.remove(lines.header, lines.end - lines.header); });
}

bool CzqIniManager::DeleteKey(const QString& sSection, const QString& sKey) const {
    requireNames(sSection, &sKey);
    return change(IniFile, sSection, [&](Lines& lines) {
        if (const auto at = lines.find(sKey))
            lines.all.removeAt(*at);
    });
}

}  // namespace applib
