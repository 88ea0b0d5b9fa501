#include "uikit/helpers/key_store.h"

#include "platform/core/error.h"
#include "platform/core/settings.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace uikit {
namespace {

using Root = CZQRegestry::Root;

/// Each key is one setting, which holds its values as a JSON object.
QString settingName(Root root, const QString& key) {
    return (root == Root::CurrentUser ? "user/" : "machine/") + key.toLower().replace('\\', '/');
}

std::optional<QJsonObject> read(Root root, const QString& key) {
    const std::optional<QString> text = core::setting(settingName(root, key));
    return text ? std::optional(QJsonDocument::fromJson(text->toUtf8()).object()) : std::nullopt;
}

/// Without values the key is removed. False if the settings cannot be written.
bool write(Root root, const QString& key, const std::optional<QJsonObject>& values) {
    try {
        if (values)
            core::setSetting(settingName(root, key), QJsonDocument(*values).toJson(QJsonDocument::Compact));
        else
            core::removeSetting(settingName(root, key));
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace

bool CZQRegestry::ExistKey(Root root, const QString& key) {
    return succeeded_ = read(root, key).has_value();
}

bool CZQRegestry::ExistField(Root root, const QString& key, const QString& name) {
    return !value(root, key, name).isEmpty();
}

void CZQRegestry::CreateKey(Root root, const QString& key) {
    // As in a registry, the keys on the way to it are made too.
    const QStringList parts = QString(key).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    succeeded_ = !parts.isEmpty();
    for (qsizetype depth = 1; succeeded_ && depth <= parts.size(); ++depth) {
        const QString path = parts.first(depth).join('\\');
        succeeded_ = read(root, path).has_value() || write(root, path, QJsonObject());
    }
}

bool CZQRegestry::DeleteKey(Root root, const QString& key) {
    return succeeded_ = ExistKey(root, key) && write(root, key, std::nullopt);
}

bool CZQRegestry::DeleteField(Root root, const QString& key, const QString& name) {
    std::optional<QJsonObject> values = read(root, key);
    if (values)
        values->remove(name.toLower());
    return succeeded_ = values && write(root, key, values);
}

core::Variant CZQRegestry::value(Root root, const QString& key, const QString& name) {
    const QJsonValue found = read(root, key).value_or(QJsonObject()).value(name.toLower());
    succeeded_ = !found.isUndefined();
    if (found.isString())
        return found.toString();
    return found.isDouble() ? core::Variant(found.toInt()) : core::Variant();
}

void CZQRegestry::setValue(Root root, const QString& key, const QString& name, const core::Variant& value) {
    using Type = core::Variant::Type;
    std::optional<QJsonObject> values = read(root, key);
    if (values && value.isText())
        values->insert(name.toLower(), value.toString());
    if (values && (value.type() == Type::Int16 || value.type() == Type::Int32))
        values->insert(name.toLower(), value.toInt());
    succeeded_ = values && write(root, key, values);
}

}  // namespace uikit
