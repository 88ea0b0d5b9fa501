/// The part of the settings editor that says how a value is shown: type, unit and number of places.
#pragma once

#include "datalink/settings/column_settings.h"
#include "platform/forms/form.h"

namespace uikit {

class CzqFormatPage final : public QWidget {
    Q_OBJECT
public:
    explicit CzqFormatPage(QWidget* parent = nullptr);

    void load(const datalink::ColumnSettings& column);
    /// Throws if a number field holds something else.
    void store(datalink::ColumnSettings& column) const;

    /// By their codes in the settings string, case and all. An unknown code changes nothing.
    void SetIndexLstTyp(const QString& sTyp);
    void SetIndexLstTypOfUnit(const QString& sTypOfUnit);

    /// Below its three check boxes there is room for more.
    forms::Panel besideFields() const { return flags_; }

Q_SIGNALS:
    void changed();

private:
    forms::LineEdit* addCount(const forms::Panel& panel, const QString& name, const QString& caption);
    void followType();
    void followUnitKind();

    forms::Panel flags_;
    forms::ComboBox* type_;
    forms::ComboBox* unitKind_;
    forms::ComboBox* unit_;
    forms::LineEdit* freeUnit_;
    forms::LineEdit* maxChars_;
    forms::LineEdit* decimals_;
    QCheckBox* noUnit_;
    QCheckBox* blankZero_;
    QCheckBox* fillLeft_;
};

}  // namespace uikit
