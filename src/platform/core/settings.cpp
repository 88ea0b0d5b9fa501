#include "platform/core/settings.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QSettings>

namespace core {
namespace {

QSettings open() {
    return {joinPath(configFolder(), "settings.ini"), QSettings::IniFormat};
}

void save(QSettings& settings) {
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        throw Error(errc::fileAccess, QString("'%1' kann nicht geschrieben werden.").arg(settings.fileName()));
}

}  // namespace

std::optional<QString> setting(const QString& key) {
    const QVariant value = open().value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value edited by hand arrives split at its commas.
    return value.toStringList().join(", ");
}

void setSetting(const QString& key, const QString& value) {
    QSettings settings = open();
    settings.setValue(key, value);
    save(settings);
}

void removeSetting(const QString& key) {
    QSettings settings = open();
    settings.remove(key);
    save(settings);
}

}  // namespace core
