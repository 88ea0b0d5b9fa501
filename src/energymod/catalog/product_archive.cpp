#include "energymod/catalog/product_archive.h"

#include "corelib/project/environment.h"
#include "corelib/xml/document.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/standard/texts.h"
#include "platform/archive/zip.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"

#include <QDate>
#include <QTemporaryDir>

namespace energymod {
namespace {

using corelib::CZqXml;
using corelib::IZqRecordset;

const QStringList knownGroups{"Kessel", "Solaranlagen", "Speicher"};
const QString invalidArchive = "Die vorliegende Datei ist kein gültiger Herstellerdatensatz.";
constexpr std::int32_t readingError = core::errc::application;

[[noreturn]] void fail(const QString& text) {
    throw core::Error(readingError, text);
}

int wholeNumber(const QString& text) {
    return static_cast<int>(std::trunc(core::leadingNumber(text)));
}

/// Revision dates are written as the catalogue holds them; all usual spellings are understood.
std::optional<QDate> revisionDate(const QString& text) {
    for (const char* format : {"yyyyMMdd", "dd.MM.yyyy", "dd.MM.yy", "yyyy-MM-dd", "d.M.yyyy"}) {
        QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid()) {
            if (date.year() < 1950)
                date = date.addYears(100);
            return date;
        }
    }
    return std::nullopt;
}

QString leafText(const core::Variant& value) {
    return value.isEmpty() ? QString() : value.toString();
}

// Writing

void addLeaves(CZqXml& xml, const IZqRecordset& row, const std::vector<std::pair<const char*, const char*>>& leaves) {
    for (const auto& [leaf, column] : leaves)
        xml.addLeave(leaf, row.Value(column));
}

const std::vector<std::pair<const char*, const char*>> entryLeaves{
    {"Pos", "Anzeigepos"}, {"Bez", "Bez"},     {"Waren", "Waren"},
    {"Klassi", "Klassi"},  {"Datum", "Datum"}, {"Text", "Text"},
};

class Writer {
public:
    Writer(const ProductTables& tables, const Status& status) : t_(tables), status_(status) {}

    void write(CZqXml& xml, const QString& group, const QString& maker) {
        if (!t_.makers->seek({group, maker}) || !t_.makers->Ok())
            fail(QString("Den Hersteller '%1' gibt es in der Produktgruppe '%2' nicht.").arg(maker, group));
        xml.reset();
        xml.addLeave("Prod", group);
        xml.addLeave("HerKB", t_.makers->text("HsKurz").trimmed());
        xml.addLeave("HerName", t_.makers->text("Name").trimmed());
        xml.addBranch("ProdHer", [&] {
            addLeaves(xml, *t_.makers,
                      {{"BlNr", "BlattNr"},
                       {"AusDat", "AusDat"},
                       {"Name", "Name"},
                       {"RevDat", "RevDat"},
                       {"Web", "Web"},
                       {"Text", "Text"},
                       {"zqData", "zqData"}});
            xml.addBranch("ProdHauptI", [&] { writeMainGroups(xml, group, maker); });
        });
    }

    QStringList pictures;

private:
    void writeMainGroups(CZqXml& xml, const QString& group, const QString& maker) {
        std::vector<corelib::Values> rows;
        if (t_.mainGroups->readBlockOf({group, maker}))
            do
                rows.push_back(t_.mainGroups->Template());
            while (t_.mainGroups->Next());
        for (const corelib::Values& values : rows) {
            t_.mainGroups->setTemplate(values);
            const int index = t_.mainGroups->integer("IndexHI");
            xml.addBranch(QString("Item%1").arg(index), [&] {
                xml.addLeave("Idx", index);
                addLeaves(xml, *t_.mainGroups, entryLeaves);
                xml.addBranch("ProdHauptII", [&] { writeProducts(xml, group, maker, index); });
            });
        }
    }

    void writeProducts(CZqXml& xml, const QString& group, const QString& maker, int mainGroup) {
        if (!t_.products->readBlockOf({group, maker, mainGroup}))
            return;
        do {
            const IZqRecordset& product = *t_.products;
            const int index = product.integer("IndexHII");
            xml.addBranch(QString("Item%1").arg(index), [&] {
                xml.addLeave("Idx", index);
                addLeaves(xml, product, entryLeaves);
                xml.addLeave("XML", product.Value("XML"));
                const QString picture = product.text("Bild").trimmed();
                xml.addLeave("Bild", picture);
                xml.addLeave("Beschr", product.Value("Beschreibung"));
                if (!picture.isEmpty() && !pictures.contains(picture, Qt::CaseInsensitive))
                    pictures << picture;
            });
        } while (t_.products->Next());
        if (status_)
            status_("Warenhauptgruppe : " + t_.mainGroups->text("Bez"));
    }

    const ProductTables& t_;
    const Status& status_;
};

// Reading

class Reader {
public:
    Reader(const ProductTables& tables, bool keepNewer, const Status& status)
        : t_(tables), keepNewer_(keepNewer), status_(status) {}

    ImportResult read(CZqXml& xml, QStringList& pictures) {
        xml.reset();
        bool anyLeaf = false;
        xml.forEachLeave([&](const QString& name, const core::Variant& value) {
            anyLeaf = true;
            const QString text = leafText(value).trimmed();
            if (name == "Prod")
                result_.group = text;
            else if (name == "HerKB")
                result_.maker = text;
            else if (name == "HerName")
                makerName_ = text;
            else
                fail("frmImExport->ImportHerst: Beim Einlesen der \r\nProduktgruppe ist ein Fehler aufgetreten. "
                     "LeaveName '" +
                     name + "' ist nicht bekannt.");
        });
        if (!anyLeaf)
            fail(invalidArchive);
        if (!knownGroups.contains(result_.group))
            fail("Diser Herstellerdatensatz kann nicht eingelesen werden, da Ihre Programmversion das Produkt '" +
                 result_.group +
                 "'nicht unterstützt. Wenden Sie sich bitte an die Talvero GmbH und fragen Sie nach der aktuellen "
                 "Termavo/Anlage Version.");
        if (!isPlainKey(result_.maker))
            fail(invalidArchive);
        if (!t_.groups->seek({result_.group}) || !t_.groups->Ok()) {
            t_.groups->setValue("ProdName", result_.group);
            t_.groups->update();
        }
        if (xml.takeFirstBranch()) {
            readMaker(xml);
            xml.popBranch();
        }
        pictures << pictures_;
        return result_;
    }

private:
    static bool isPlainKey(const QString& key) { return !key.isEmpty() && key.size() <= 3; }

    void show() {
        if (status_)
            status_(QString("Komponententyp   :%1\r\nHersteller       :%2\r\nWarenhauptgruppe :%3\r\n"
                            "Produkt          :%4\r\n")
                        .arg(result_.group.trimmed(), makerName_.trimmed(), mainGroupName_.trimmed(),
                             productName_.trimmed()));
    }

    void readMaker(CZqXml& xml) {
        if (xml.getCurBranchName() != "ProdHer")
            fail("frmImExport->ImportProd: Beim Einlesen der Produktgruppe\r\nist ein Fehler aufgetreten. Es wird "
                 "als 1. Ast\r\n'ProdHer erwartet. Gefunden wurde aber \r\n'" +
                 xml.getCurBranchName() + "'.");
        IZqRecordset& maker = *t_.makers;
        const bool found = maker.seek({result_.group, result_.maker}) && maker.Ok();
        const QString storedRevision = found ? maker.text("RevDat") : QString();
        bool skip = false;
        xml.forEachLeave([&](const QString& name, const core::Variant& value) {
            static const std::map<QString, const char*> columns{{"BlNr", "BlattNr"}, {"AusDat", "AusDat"},
                                                                {"Name", "Name"},    {"Web", "Web"},
                                                                {"Text", "Text"},    {"zqData", "zqData"}};
            if (skip)
                return;
            if (name == "RevDat") {
                const auto inArchive = revisionDate(leafText(value));
                const auto inCatalogue = revisionDate(storedRevision);
                if (keepNewer_ && found && inArchive && inCatalogue && inArchive->daysTo(*inCatalogue) >= 0)
                    skip = true;
                else
                    maker.setValue("RevDat", value);
            } else if (const auto column = columns.find(name); column != columns.end()) {
                maker.setValue(column->second, value);
            } else {
                fail("frmImExport->ImportHerst: Beim Einlesen der \r\nHerstellergruppe ist ein Fehler aufgetreten. "
                     "LeaveName '" +
                     name + "' ist nicht bekannt.");
            }
        });
        if (skip) {
            result_.outcome = ImportResult::Outcome::Skipped;
            return;
        }
        maker.update();
        if (xml.takeFirstBranch()) {
            readMainGroups(xml);
            xml.popBranch();
        }
    }

    /// The checks of an item, for main groups and products alike. Gives its number.
    int itemNumber(CZqXml& xml, const QString& routine, const QString& level) const {
        const QString name = xml.getCurBranchName().trimmed();
        if (!name.startsWith("Item"))
            fail(QString("frmImExport->%1: Beim Einlesen der %2\r\nist ein Fehler aufgetreten. Es wird ein Ast vom "
                         "Typ\r\n'Item erwartet. Gefunden wurde aber \r\n'%3'.")
                     .arg(routine, level, name));
        bool anyLeaf = false;
        xml.forEachLeave([&](const QString&, const core::Variant&) { anyLeaf = true; });
        if (!anyLeaf)
            fail(QString("frmImExport->%1: Beim Einlesen der %2\r\nist ein Fehler aufgetreten. Der Branch '%3'.\r\n"
                         "enthält keine Leaves! Datensatz nicht komplett.")
                     .arg(routine, level, name));
        return wholeNumber(name.mid(4));
    }

    static void checkIndex(const QString& routine, const QString& level, const QString& idx, int number) {
        if (wholeNumber(idx) != number)
            fail(QString("frmImExport->%1: Beim Einlesen der \r\n%2 ist ein Fehler aufgetreten. Der Eintrag von \r\n"
                         "Idx '%3' stimmt nicht mit der ID\r\nder Leave %4 überein. Hinweis für Exportfehler!!")
                     .arg(routine, level, idx)
                     .arg(number));
    }

    [[noreturn]] static void unknownLeaf(const QString& routine, const QString& level, const QString& name) {
        fail(QString("frmImExport->%1: Beim Einlesen der \r\n%2 ist ein Fehler aufgetreten. LeaveName '%3' ist "
                     "nicht bekannt.")
                 .arg(routine, level, name));
    }

    [[noreturn]] static void wrongBranch(const QString& routine, const QString& level, const QString& expected,
                                         const QString& found) {
        fail(QString("frmImExport->%1: Beim Einlesen der %2\r\nist ein Fehler aufgetreten. Es wird als nächster "
                     "Ast\r\n'%3 erwartet. Gefunden wurde aber \r\n'%4'.")
                 .arg(routine, level, expected, found));
    }

    void readMainGroups(CZqXml& xml) {
        const QString routine = "ImportProdHauptI";
        const QString level = "HauptgruppeI";
        if (xml.getCurBranchName() != "ProdHauptI")
            wrongBranch(routine, level, "ProdHauptI", xml.getCurBranchName());
        // The maker's main groups, and their products, are replaced by the archive's.
        if (t_.products->readBlockOf({result_.group, result_.maker}))
            t_.products->delBlock();
        if (t_.mainGroups->readBlockOf({result_.group, result_.maker}))
            t_.mainGroups->delBlock();
        xml.forEachBranch({}, [&] {
            IZqRecordset& row = *t_.mainGroups;
            const int number = itemNumber(xml, routine, level);
            row.clearVars();
            row.setTemplate({result_.group, result_.maker});
            xml.forEachLeave([&](const QString& name, const core::Variant& value) {
                const QString text = leafText(value);
                if (name == "Idx") {
                    checkIndex(routine, level, text, number);
                    row.setValue("IndexHI", number);
                } else if (name == "Pos") {
                    row.setValue("Anzeigepos", wholeNumber(text));
                } else if (name == "Bez") {
                    row.setValue("Bez", text);
                    mainGroupName_ = text;
                } else if (QStringList{"Waren", "Klassi", "Datum", "Text"}.contains(name)) {
                    row.setValue(name, text);
                } else {
                    unknownLeaf(routine, level, name);
                }
            });
            row.setValue("IndexHI", number);
            row.update();
            if (xml.takeFirstBranch()) {
                readProducts(xml, number);
                xml.popBranch();
            }
        });
    }

    void readProducts(CZqXml& xml, int mainGroup) {
        const QString routine = "ImportProdHauptII";
        const QString level = "HauptgruppeII";
        if (xml.getCurBranchName() != "ProdHauptII")
            wrongBranch(routine, level, "ProdHauptII", xml.getCurBranchName());
        xml.forEachBranch({}, [&] {
            IZqRecordset& row = *t_.products;
            const int number = itemNumber(xml, routine, level);
            row.clearVars();
            row.setTemplate({result_.group, result_.maker, mainGroup, number});
            xml.forEachLeave([&](const QString& name, const core::Variant& value) {
                const QString text = leafText(value);
                if (name == "Idx") {
                    checkIndex(routine, level, text, number);
                } else if (name == "Pos") {
                    row.setValue("Anzeigepos", wholeNumber(text));
                } else if (name == "Bez") {
                    row.setValue("Bez", text);
                    productName_ = text;
                } else if (QStringList{"Waren", "Klassi", "Datum", "Text", "XML"}.contains(name)) {
                    row.setValue(name, text);
                } else if (name == "Bild") {
                    const QString picture = text.trimmed();
                    // A picture name is joined to folders: anything but a plain file name is refused.
                    if (!picture.isEmpty() && (!core::isPlainName(picture) || picture.contains('\\')))
                        fail(QString("Der Bildname '%1' ist nicht zulässig.").arg(picture));
                    row.setValue("Bild", picture);
                    if (!picture.isEmpty())
                        pictures_ << picture;
                } else if (name == "Beschr") {
                    // Stored with CR LF; a text that has them already keeps them single.
                    row.setValue("Beschreibung", plant::ConvertLineBreaks(QString(text).replace("\r\n", "\n")));
                } else {
                    unknownLeaf(routine, level, name);
                }
            });
            row.update();
            ++result_.products;
            if (result_.products % 100 == 1)
                show();
        });
    }

    const ProductTables& t_;
    const bool keepNewer_;
    const Status& status_;
    ImportResult result_;
    QString makerName_, mainGroupName_, productName_;
    QStringList pictures_;
};

}  // namespace

QString archivePassword() {
    return core::setting(archivePasswordKey).value_or(defaultArchivePassword);
}

QString productPictureFolder() {
    return core::joinPath(core::joinPath(corelib::ZqPaths().ProgPath(), "EV"), "Prod");
}

ProductTables ProductTables::of(const CData_t_& data) {
    return {data.Prod()->clone(), data.ProdHerst()->clone(), data.ProdHauptI()->clone(), data.ProdHauptII()->clone()};
}

ExportResult exportMaker(const ProductTables& tables, const QString& group, const QString& maker,
                         const QString& archive, const Status& status) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw core::Error(core::errc::fileAccess, "Das temporäre Verzeichnis kann nicht erstellt werden.");
    if (status)
        status("Temporäres Verzeichnis erstellen...");

    Writer writer(tables, status);
    CZqXml xml(productDocumentVersion);
    writer.write(xml, group, maker);
    const QString document = core::joinPath(folder.path(), productDocumentName);
    xml.save(document);

    std::vector<archive::Item> items{{productDocumentName, document}};
    ExportResult result{group, {}};
    const QString pictures = productPictureFolder();
    for (const QString& picture : writer.pictures) {
        // Only a plain name stays inside the picture folder; another would pack a foreign file.
        if (!core::isPlainName(picture) || picture.contains('\\') ||
            picture.compare(productDocumentName, Qt::CaseInsensitive) == 0)
            continue;
        const QString file = core::joinPath(pictures, picture);
        if (!core::fileExists(file))
            continue;
        items.push_back({picture, file});
        result.pictures << picture;
        if (status)
            status("Produktbild: " + picture);
    }
    archive::pack(archive, items, {.password = archivePassword(), .progress = [&](int percent) {
                                       if (status)
                                           status(QString("Komprimiere Datei : %1 %").arg(percent));
                                   }});
    return result;
}

ImportResult readProductDocument(const ProductTables& tables, const QString& documentPath, bool keepNewer,
                                 QStringList& pictures, const Status& status) {
    CZqXml xml;
    if (!xml.init(documentPath, productDocumentVersion))
        fail(invalidArchive);
    ImportResult result;
    QStringList found;
    tables.products->transact([&] { result = Reader(tables, keepNewer, status).read(xml, found); });
    pictures << found;
    return result;
}

ImportResult importArchive(const ProductTables& tables, const QString& archive, bool keepNewer, const Status& status) {
    const QTemporaryDir temporary;
    if (!temporary.isValid())
        throw core::Error(core::errc::fileAccess, "Das temporäre Verzeichnis kann nicht erstellt werden.");
    // A folder of its own for each archive, so that nothing of an earlier one can be taken for this one's.
    const QString folder = core::joinPath(temporary.path(), "archive");
    try {
        archive::unpack(archive, folder,
                        {.password = archivePassword(),
                         .plainNames = true,
                         .maxBytes = archiveUnpackLimit,
                         .entry = [&](const QString& name) {
                             if (status)
                                 status("Extrahiere Datei : " + name);
                         }});
    } catch (const core::Error& error) {
        throw core::Error(readingError, invalidArchive + "\r\n" + error.description());
    }
    const QString document = core::joinPath(folder, productDocumentName);
    if (!core::fileExists(document))
        fail(invalidArchive);

    QStringList pictures;
    const ImportResult result = readProductDocument(tables, document, keepNewer, pictures, status);
    if (result.outcome == ImportResult::Outcome::Skipped)
        return result;

    const QString target = productPictureFolder();
    if (!pictures.isEmpty())
        core::makeFolder(target);
    for (const QString& picture : pictures) {
        const QString file = core::joinPath(folder, picture);
        if (!core::fileExists(file))
            continue;
        // The data are in; a picture that cannot be copied is only missing from the product page.
        try {
            core::copyPath(file, core::joinPath(target, picture));
        } catch (const core::Error&) {
            continue;
        }
        if (status)
            status("Produktbild: " + picture);
    }
    return result;
}

}  // namespace energymod
