/// The part of the settings editor that offers the databases of a folder, their tables and their fields.
#pragma once

#include "datalink/settings/column_settings.h"
#include "platform/forms/panel.h"

namespace uikit {

class FieldChooser final : public QWidget {
    Q_OBJECT
public:
    explicit FieldChooser(QString databaseFolder, QWidget* parent = nullptr);

    /// A column that is not bound at all is offered the database and table shown before.
    void load(const datalink::ColumnSettings& column);
    void store(datalink::ColumnSettings& column) const;
    /// For a column without a field: takes the table's field of that name or, without a table, the name and
    /// `suffix`. Counts as a change.
    void propose(const QString& name, const QString& suffix);

Q_SIGNALS:
    void changed();

private:
    void readDatabase();
    void listFields();

    QString folder_;
    QStringList files_;
    QMap<QString, QStringList> fieldsByTable_;
    forms::ComboBox* database_;
    forms::ComboBox* table_;
    QListWidget* fields_;
    forms::LineEdit* field_;
};

}  // namespace uikit
