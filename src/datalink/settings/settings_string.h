/// The stored form of a control's settings: a tag string and a tooltip string, each a list of pieces that
/// end in "/0". There is no escaping. docs/data-binding.md describes the layout.
#pragma once

#include "datalink/settings/control_properties.h"

#include <QStringList>

namespace datalink {

/// Earlier tag strings are a named list, which is read but never written.
inline constexpr int firstBlockVersion = 200;

QString tagString(const CZQCMProperties& properties);
QString toolTipString(const CZQCMProperties& properties);

struct SettingGroup;

/// Reads one text into columns that exist already. A failure throws and leaves what was read until then.
class SettingsReader {
public:
    explicit SettingsReader(const QString& text);

    int version() const;
    /// The name of the setting that is being read.
    const QString& label() const { return label_; }

    void readTag(CZQCMProperties& properties);
    void readToolTips(CZQCMProperties& properties);
    void readNamedList(CZQCMProperties& properties);
    CZQCMProperties::DirectBinding binding(int column) const;

private:
    const QString& next(const QString& label);
    int nextInteger(const QString& label);
    void readGroups(const std::vector<SettingGroup>& groups, int columns, CZQCMProperties& properties);

    QStringList pieces_;
    int position_ = 0;
    QString label_;
};

}  // namespace datalink
