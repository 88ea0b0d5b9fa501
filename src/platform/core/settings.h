/// Per-user settings that have no window, such as debug switches and outside programs. They live in
/// settings.ini of the configuration folder, under keys like "debug/check".
#pragma once

#include <QString>

#include <optional>

namespace core {

std::optional<QString> setting(const QString& key);
/// Throws if the file cannot be written.
void setSetting(const QString& key, const QString& value);
void removeSetting(const QString& key);

}  // namespace core
