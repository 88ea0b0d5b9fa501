/// A real database with declared tables, for the tests of every library above `corehub`.
///
///     using namespace corehub::columns;
///     TestDatabase db({{.name = "Raum", .keys = {text("Nr", 5)}, .data = {real("fFlaeche")}}});
///     db.add("Raum", {{"1", 12.5}, {"2", 20.0}});
///     corelib::RecordsetPtr rooms = db.table("Raum");
#pragma once

#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "platform/store/database.h"
#include "support.h"

#include <QDirIterator>
#include <QFileInfo>

#include <map>

namespace testing_support {

class TestDatabase {
public:
    /// A module file in the test's folder, with the shared tables and these.
    explicit TestDatabase(const std::vector<corehub::TableDef>& tables, const QString& file = "Test.zq3/Test_XX.zq3")
        : TestDatabase(tempPath(file), corehub::moduleDatabase(tables)) {}

    TestDatabase(const QString& file, corehub::DatabaseDef definition)
        : path(file), definition_(std::move(definition)) {
        corehub::createDatabase(path, definition_);
        connection = container.getZqProjectConnection(path);
    }

    /// The shared recordset, linked to its parent's.
    corelib::RecordsetPtr table(const QString& name) {
        for (const corehub::TableDef& declared : definition_.tables)
            if (declared.name.compare(name, Qt::CaseInsensitive) == 0 && !declared.parent.isEmpty())
                table(declared.parent);
        return connection->getTable(name);
    }

    /// Writes records given by their leading values, and leaves the whole table read.
    corelib::RecordsetPtr add(const QString& name, const std::vector<corelib::Values>& records) {
        const corelib::RecordsetPtr recordset = table(name);
        recordset->transact([&] {
            recordset->readBlock(0);
            for (const corelib::Values& record : records) {
                recordset->clearVars();
                recordset->setTemplate(record);
                recordset->update();
            }
            if (recordset->Numeric() && !records.empty())
                recordset->updateBlock();
        });
        recordset->First();
        return recordset;
    }

    /// What the file holds, read through a connection of its own: a line like "A|EG|2.5" per record.
    QStringList stored(const QString& name) const {
        const corehub::ConnectionPtr other = corehub::CZqDbContainer::openConnection(path);
        const corelib::RecordsetPtr recordset = other->getTable(name, false);
        recordset->readBlock(0);
        return linesOf(*recordset);
    }

    /// The recordset's block in the same form.
    static QStringList linesOf(corelib::IZqRecordset& recordset) {
        const corelib::KeepPosition keep(recordset);
        QStringList lines;
        for (bool more = recordset.First(); more; more = recordset.Next()) {
            QStringList cells;
            for (const core::Variant& value : recordset.Template())
                cells << value.toString(core::Notation::File).trimmed();
            lines << cells.join('|');
        }
        return lines;
    }

    const QString path;
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;

private:
    corehub::DatabaseDef definition_;
};

/// Every database file below the folders but those named in `others` (files of the same ending that are not
/// databases), and what its integrity check finds wrong; empty when all are whole.
inline std::map<QString, QString> databaseDamages(const QStringList& folders, const QStringList& others = {}) {
    std::map<QString, QString> found;
    for (const QString& folder : folders)
        for (QDirIterator files(folder, {"*.zq3"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            if (others.contains(QFileInfo(path).absoluteFilePath()))
                continue;
            try {
                store::Database database(path);
                if (const QString damage = database.damage(); !damage.isEmpty())
                    found[path] = damage;
            } catch (const core::Error& error) {
                found[path] = error.description();
            }
        }
    return found;
}

}  // namespace testing_support
