/*
 * Lets the user bind a column to a field by choosing database, table and field one after the
 * other, or by typing a field name. Each choice refills the next list through signals: the
 * database fills the tables, the table fills the fields, and a field goes into the text box. The
 * text box, not the list, is what store() reads. Loading has to follow the same order, because
 * each refill resets what comes after it.
 */
#include "uikit/design/field_chooser.h"

#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/store/schema.h"
#include "uikit/design/named.h"

#include <QDir>
#include <QListWidget>

namespace uikit {
namespace {

/// A table's typed columns are those of its companion with this ending.
constexpr QLatin1String companionSuffix("_t");

QMap<QString, QStringList> readTables(const QString& path) {
    store::Database database(path);
    const QStringList names = store::tableNames(database);
    QMap<QString, QStringList> tables;
    for (const QString& name : names)
        for (const QString& companion : names)
            if (companion.compare(name + companionSuffix, Qt::CaseInsensitive) == 0)
                for (const store::Column& column : store::shapeOf(database, companion).columns)
                    tables[name] << column.name;
    return tables;
}

/// A stored name that this computer does not have is added, or the next store would erase it.
void selectOrAdd(QComboBox* list, const QString& text) {
    // findText() compares exactly and by case by default, so a name in another spelling gets an
    // entry of its own.
    if (list->findText(text) < 0)
        list->addItem(text);
    list->setCurrentIndex(list->findText(text));
}

}  // namespace

FieldChooser::FieldChooser(QString databaseFolder, QWidget* parent)
    : QWidget(parent), folder_(std::move(databaseFolder)), files_(QDir(folder_).entryList(QDir::Files)) {
    const forms::Panel panel = forms::Panel::on(this);
    database_ = named("cboDatenBank", panel.combo("DB: "));
    table_ = named("cboTabellenName", panel.combo("Tabs:"));
    const forms::Panel group = panel.group("Feld-/Spaltename");
    fields_ = named("lbFieldColName", group.list());
    field_ = named("tbFieldColName", group.add(new forms::LineEdit));

    connect(database_, &QComboBox::currentIndexChanged, this, &FieldChooser::readDatabase);
    connect(table_, &QComboBox::currentIndexChanged, this, &FieldChooser::listFields);
    connect(fields_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row 0 is the entry for a name of one's own and -1 means no row; both leave the typed
        // text alone.
        if (row > 0)
            field_->setText(fields_->item(row)->text());
    });
    connect(field_, &QLineEdit::textChanged, this, &FieldChooser::changed);
    // Comes after the connections: the first entry put into the empty list becomes current and so
    // fills the lists of tables and fields.
    database_->addItems(QStringList(QString()) + files_);
}

void FieldChooser::readDatabase() {
    const QString file = database_->currentText();
    // Cleared before reading, so that a database that fails to open leaves no tables of the one
    // before.
    fieldsByTable_.clear();
    try {
        // The blank entry and names added by selectOrAdd() are not among the files, so nothing is
        // opened for them.
        if (files_.contains(file))
            fieldsByTable_ = readTables(core::joinPath(folder_, file));
    } catch (const core::Error& error) {
        core::ui().message({"Die Datenbank " + file + " konnte nicht geöffnet werden! ADO: " + error.description()});
    }
    table_->clear();
    table_->addItems(QStringList(QString()) + fieldsByTable_.keys());
    table_->updateGeometry();
}

void FieldChooser::listFields() {
    fields_->clear();
    fields_->addItem("<Selbst definiert>");
    fields_->addItems(fieldsByTable_.value(table_->currentText()));
    fields_->setCurrentRow(0);
    // Sent here because selecting row 0 leaves the text box as it is, and so the new table would
    // go unreported.
    Q_EMIT changed();
}

void FieldChooser::load(const datalink::ColumnSettings& column) {
    if (!column.database.isEmpty() || !column.field.isEmpty())
        selectOrAdd(database_, column.database);
    if (!column.table.isEmpty() || !column.field.isEmpty())
        selectOrAdd(table_, column.table);
    fields_->setCurrentItem(fields_->findItems(column.field, Qt::MatchExactly).value(0, fields_->item(0)));
    // Comes last, so that the stored name stands even if the field list has no match and falls
    // back to row 0.
    field_->setText(column.field);
}

void FieldChooser::store(datalink::ColumnSettings& column) const {
    column.database = database_->currentText();
    column.table = table_->currentText();
    column.field = field_->text().trimmed();
}

void FieldChooser::propose(const QString& name, const QString& suffix) {
    if (!field_->text().trimmed().isEmpty())
        return;
    if (database_->currentText().isEmpty() && table_->currentText().isEmpty())
        field_->setText(name + suffix);
    else if (QListWidgetItem* match = fields_->findItems(name, Qt::MatchFixedString).value(0))
        fields_->setCurrentItem(match);
}

}  // namespace uikit
