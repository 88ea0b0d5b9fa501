#include "platform/forms/icons.h"

#include <QFile>
#include <QHash>

namespace forms {

QIcon icon(const QString& name) {
    static QHash<QString, QIcon> loaded;
    if (!loaded.contains(name)) {
        const QString file = ":/forms/icons/" + name + ".svg";
        loaded.insert(name, QFile::exists(file) ? QIcon(file) : QIcon());
    }
    return loaded.value(name);
}

}  // namespace forms
