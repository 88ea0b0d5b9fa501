/*
 * Lists the product-data files of a folder beside the dates of the catalogue and reads the ticked
 * ones into it, one after another. `FillZqDsHerst` builds the list and, row for row,
 * `unreadable_`, which both the grid and the import consult. `cmdEinlesen_Click` walks the ticked
 * rows, asks through `mayOverwrite` where the maker is already held, and hands the row to
 * `importFile`; the first refusal ends the run. During the reading the calculation object reports
 * to `onProgress`, which writes into the same message list as the results. The position in the
 * maker table is saved on opening and restored in `reject`.
 */
#include "valvemod/import/import_dialog.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "corelib/project/environment.h"
#include "pipecalc/quick/valve_calc.h"
#include "platform/core/encoding.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "platform/forms/icons.h"
#include "valvemod/data/data_context.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>

namespace valvemod {

using Col = uikit::GridColumn;

namespace {

// One order for three places: the grid's columns, `columnNames`, and the values of each row that
// `FillZqDsHerst` builds. A column moved in one of them must move in all. The grid's handlers
// compare these numbers directly, while access to the data source goes through `column_`.
enum ListColumn { colKB, colName, colDatum, colDatumKat, colEinlesen, colFilePath };
constexpr const char* columnNames[6] = {"KB", "Name", "Datum", "DatumKat", "Einlesen", "FilePath"};
constexpr char iniSection[] = "Paths";
constexpr char iniKey[] = "CatImportPath";
constexpr int dateLength = 8;
/// The longest line of a product-data file that the maker's record is looked for in, in characters.
constexpr qint64 maxLineLength = 100000;
/// The place of the import in the module's help page.
constexpr int helpContext = 27100;

/// A text of two bytes a character, with its byte-order mark or, without one, a NUL beside each of the first
/// two characters.
bool isUtf16(const QByteArray& start) {
    if (start.startsWith("\xff\xfe") || start.startsWith("\xfe\xff"))
        return true;
    // Four bytes are two characters of two bytes each. A shorter file without a mark is never
    // taken for UTF-16.
    constexpr int probe = 4;
    if (start.size() < probe)
        return false;
    // A file beginning with "01" has the bytes 30 00 31 00 in the little-endian form and 00 30 00
    // 31 in the big-endian one. Requiring the other byte of each pair to be non-zero keeps a run
    // of NULs, as in binary files, from passing as text.
    const bool little = start[0] != '\0' && start[1] == '\0' && start[2] != '\0' && start[3] == '\0';
    const bool big = start[0] == '\0' && start[1] != '\0' && start[2] == '\0' && start[3] != '\0';
    return little || big;
}

// "31122019" becomes "31.12.2019"; a text of any other length, the empty one included, is shown as
// it is.
QString shownDate(const QString& value) {
    return value.size() == dateLength ? value.left(2) + "." + value.mid(2, 2) + "." + value.mid(4) : value;
}

}  // namespace

// Takes the first line whose first field is 010 and reads no further. From "010;x;Muster;31122019"
// come the name "Muster", the proposed short name "Mus" and the date "31122019". Fields missing at
// the end of the line give empty texts, not a fault, so a caller must expect an empty name or
// date.
std::optional<MakerRecord> ReadHerstRecord(const QString& path, QString* fault) {
    const auto none = [fault](const QString& why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return none("lässt sich nicht öffnen");
    if (file.size() == 0)
        return none("leer");
    // Product-data files are in the Windows code page; one saved as Unicode is told so, not called no text.
    if (isUtf16(file.peek(4)))
        return none("Text in UTF-16, erwartet wird ANSI");
    bool text = true;
    while (!file.atEnd()) {
        // The limit bounds the memory used for a file without line breaks, such as an archive. A
        // longer line arrives in pieces, and each piece is examined as a line of its own.
        const QByteArray bytes = file.readLine(maxLineLength);
        // A NUL is in no text file, and in nearly every picture or archive.
        text = text && !bytes.contains('\0');
        // Product-data files are in the Windows code page.
        const QString line = core::fromWindows1252(bytes).trimmed();
        const QStringList fields = line.split(u';');
        if (fields.value(0).trimmed() != "010")
            continue;
        const QString name = fields.value(2).trimmed();
        return MakerRecord{name.left(3), name, fields.value(3).trimmed()};
    }
    // Asked before the two reasons below, so that a read that broke off is not reported as a file
    // without a maker's record.
    if (file.error() != QFileDevice::NoError)
        return none("lässt sich nicht lesen");
    return none(text ? "ohne Zeile 010" : "keine Textdatei");
}

// Looks only at the first field and leaves the bytes undecoded, since the codes are plain digits.
// A file that cannot be opened counts as 0 and 0, which `mayOverwrite` then treats as holding less
// than a catalogue that has anything of the maker.
MakerCounts countValvesInFile(const QString& path) {
    MakerCounts counts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(maxLineLength);
        const QByteArray kind = line.left(line.indexOf(';')).trimmed();
        if (kind == "700")
            ++counts.valves;
        else if (kind == "800")
            ++counts.articles;
    }
    return counts;
}

// Puts the year first so that plain numbers compare like dates: "31122019" gives 20191231 and
// "01012020" gives 20200101, which is greater. The result is no count of days, so differences
// between two results mean nothing. Only length and digits are checked, not whether the day and
// month exist.
int DatumToDays(const QString& date) {
    if (date.size() != dateLength)
        return 0;
    for (const QChar c : date)
        if (!c.isDigit())
            return 0;
    return (date.mid(4, 4) + date.mid(2, 2) + date.left(2)).toInt();
}

frmImport3805_t_::frmImport3805_t_(RvData_t_& data, const QString& sExt, QWidget* parent)
    : Dialog("frmImport3805_t_", "Importieren von Datensätzen nach VDI 3805", parent), data_(data), extension_(sExt) {
    auto [work, help] = body().columns<2>({3, 1});
    work.source(1)
        .text("zqtbPfad", "Im Pfad", {.field = "Pfad", .type = datalink::TypA, .maxChars = 255, .noProposals = true})
        .valueHelp([this] { chooseFile(); }, forms::icon("folder_open"), "Ventilkatalog aufrufen", "cmdPfad");
    work.label("sind die Daten folgender Hersteller enthalten:");
    grid_ = work.source(2).grid(
        "zqHersteller",
        {Col::text("KB", {.field = "KB", .maxChars = 3, .noProposals = true, .width = 39}),
         Col::text("Name", {.field = "Name", .locked = true, .noProposals = true, .width = 220}),
         Col::text("Datum", {.field = "Datum", .locked = true, .noProposals = true, .width = 65}),
         Col::text("Datum/3Katalog", {.field = "DatumKat", .locked = true, .noProposals = true, .width = 65}),
         Col::check("Ein-/3lesen", {.field = "Einlesen", .width = 31}),
         // The row's full path, shown as the file's name: two files of one maker are told apart by it.
         Col::text("Datei", {.field = "FilePath", .locked = true, .width = 120})},
        {.AllowAddNew = false, .AllowDelete = false, .EventGetCell = true});
    auto messages = work.group("Meldungen");
    // The lines of an import stay until the next one: the valves whose presettings were completed, the catalogue's
    // counts per maker, a file refused and why.
    messages_ = messages.list();
    messages_->setObjectName("lstMeldungen");
    messages_->setWordWrap(true);
    messages_->setSelectionMode(QAbstractItemView::NoSelection);
    messages_->setFocusPolicy(Qt::NoFocus);
    constexpr int leastLines = 6;
    // Six lines of text plus the frame above and below.
    messages_->setMinimumHeight(messages_->fontMetrics().lineSpacing() * leastLines + 2 * messages_->frameWidth());
    auto buttons = work.row();
    cmdEinlesen_ = buttons.button("Einlesen", [this] { cmdEinlesen_Click(); });
    cmdClose_ = buttons.button("Schliessen", [this] { reject(); });
    buttons.stretch();
    // The button does what F1 does anywhere in the dialog.
    forms::setHelpTopic(this, applib::CZqGlobals().CurHelpFile() + '#' + QString::number(helpContext));
    buttons.button("Hilfe", [this] { forms::showHelpFor(this); });

    auto hints = help.group("Hinweise");
    for (const char* text :
         {"1. Um eine bessere Übersicht zu erhalten, ist es sinnvoll, sämtliche Datensätze, die Sie von den "
          "Herstellern "
          "erhalten, in einem Verzeichnis abzulegen. 'Zip'-Dateien müssen ggf. dekomprimiert werden.",
          "2. Stellen Sie den Pfad ein, in dem die Datensätze enthalten sind. In der Tabelle werden anschließend alle "
          "Dateien des gewählten Pfades angezeigt.",
          "3. Sofern die Daten eines Herstellers bereits im Katalog enthalten sind, wird das Datum des eingelesenen "
          "Datensatzes angezeigt.",
          "4. Tragen Sie ggf. die Kurzbezeichnung des Herstellers ein, unter dem ein Datensatz in der Berechnung "
          "verwaltet werden soll.",
          "5. Selektieren Sie die einzulesenden Datensätze. Über die Schaltfläche \"Einlesen\" werden die Datensätze "
          "importiert."})
        hints.note(text);
    hints.stretch();

    // Changes only the text drawn in the cell. The data source keeps the eight digits and the full
    // path, and `importFile` needs that path to open the file.
    connect(grid_, &uikit::Grid::OnGetCell, this, [this](int col, int row) {
        if (grid_->RowToZqDsRow(row) < 0)
            return;
        if (col == colDatum || col == colDatumKat)
            grid_->cell()->setText(shownDate(grid_->cell()->text()));
        else if (col == colFilePath)
            grid_->cell()->setText(QFileInfo(grid_->cell()->text()).fileName());
    });
    // A file that cannot be read is listed with the reason, and cannot be chosen.
    connect(grid_, &uikit::Grid::OnFetchRowReadOnlyCells, this, [this](int, int lZqDsRow, std::vector<bool>& cells) {
        // `unreadable_` is emptied and refilled apart from the grid, so a row asked for may have
        // no entry; the index is checked before use.
        if (lZqDsRow < 0 || lZqDsRow >= static_cast<int>(unreadable_.size()) || unreadable_[lZqDsRow].isEmpty())
            return;
        // These are the two columns a user could otherwise edit; the others are locked for all
        // rows.
        for (const int col : {colKB, colEinlesen})
            if (col < static_cast<int>(cells.size()))
                cells[col] = true;
    });
    // Raised for any control of the dialog; only a changed path calls for a new list.
    connect(&cm(), &uikit::CzqControlManager::DoCalc, this, [this](const QString& sCtlName) {
        if (sCtlName.compare("zqtbPfad", Qt::CaseInsensitive) != 0)
            return;
        InitMeldungen(false);
        FillZqDsHerst();
        grid_->ZqRedrawAll({.CurrentRow = 0});
    });

    // Room for the makers' names beside the notes, as far as the screen has it.
    constexpr QSize roomy{1000, 600};
    // The wish is cut to nine tenths of the free screen, but never below what the layout needs. On
    // a free area of 800 x 600 it becomes 720 x 540, unless `sizeHint` asks for more.
    resize(roomy.boundedTo(QGuiApplication::primaryScreen()->availableSize() * 9 / 10).expandedTo(sizeHint()));

    pipecalc::CZqValveCalc& calc = data.ZqRCCalc();
    // Must come before the first `FillZqDsHerst`, whose look-ups by short name move the position
    // in this table.
    calc.VentHerst()->saveIterPos(saved_);
    path_ = cm().variables(1);
    // The folder of the last visit, as `reject` stored it; with none stored, the folder of the
    // catalogue.
    QString folder = applib::CzqIniManager(data.ZqGlobals().GetPRIniFile()).GetString(iniSection, iniKey);
    if (folder.trimmed().isEmpty())
        folder = corelib::ZqPaths().CatalogPath();
    path_->setValueNoConv("Pfad", datalink::currentRow, folder);
    list_ = uikit::tableFor(*grid_);
    for (int i = 0; i < 6; ++i)
        column_[i] = list_->GetIndexCol(columnNames[i]);
    // Uses `path_`, `list_` and `cmdEinlesen_`, so all three must be set by now.
    FillZqDsHerst();
    // Path first, list second, matching the sources 1 and 2 that the controls above were given.
    bind({path_, list_});
    InitMeldungen(false);
    progressCookie_ = calc.willReadVDI.connect([this](const QString& sHerst, int nIndexHauptI, const QString& sHauptI,
                                                      int nIndexHauptII, const QString& sHauptII, int lLine) {
        onProgress(sHerst, nIndexHauptI, sHauptI, nIndexHauptII, sHauptII, lLine);
    });
}

frmImport3805_t_::~frmImport3805_t_() {
    // The calculation object outlives the dialog and the receiver holds `this`; left connected,
    // the next import would call into a destroyed dialog.
    data_.ZqRCCalc().willReadVDI.disconnect(progressCookie_);
}

void frmImport3805_t_::loadForm() {
    exec();
}

void frmImport3805_t_::reject() {
    // Escape and the window's close button end here as well as "Schliessen", so the disabled
    // button alone would not keep the dialog open during an import.
    if (busy_)
        return;
    core::guarded([this] {
        // Brings a path still being typed into `path_` before it is stored.
        cm().WriteValueFocus();
        applib::CzqIniManager(data_.ZqGlobals().GetPRIniFile())
            .WriteString(iniSection, iniKey, path_->ValueNoConv("Pfad").toString());
        data_.ZqRCCalc().VentHerst()->loadIterPos(saved_);
    });
    // Outside the guarded part, so that the dialog closes even when the path could not be stored.
    Dialog::reject();
}

// Does for a folder set from code what `DoCalc` does for one typed in, and also refreshes the path
// box, which does not yet show the new value.
void frmImport3805_t_::setFolder(const QString& folder) {
    // What the area said of the last import belongs to the folder before.
    InitMeldungen(false);
    path_->setValueNoConv("Pfad", datalink::currentRow, folder);
    cm().RefreshCtl("zqtbPfad");
    FillZqDsHerst();
    grid_->ZqRedrawAll({.CurrentRow = 0});
}

void frmImport3805_t_::FillZqDsHerst() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Whatever fails inside, the button state and the cursor below are still set. The `return` for
    // a missing folder leaves only this lambda, too.
    core::guarded([this] {
        // Emptied before the folder is checked, so that a folder that does not exist leaves an
        // empty list instead of the files of the one before.
        list_->InitVariantArray(0, false);
        unreadable_.clear();
        const QString folder = path_->ValueNoConv("Pfad").toString().trimmed();
        if (!QFileInfo(folder).isDir()) {
            core::ui().inform("Der Pfad \r\n" + folder + "\r\nexistiert nicht.");
            if (QWidget* box = findChild<QWidget*>("zqtbPfad"))
                box->setFocus();
            return;
        }
        corelib::IZqRecordset& makers = *data_.ZqRCCalc().VentHerst();
        std::vector<datalink::RowValues> rows;
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (file.suffix().compare(extension_, Qt::CaseInsensitive) != 0)
                continue;
            QString fault;
            const std::optional<MakerRecord> maker = ReadHerstRecord(file.filePath(), &fault);
            // Exactly one entry for each listed row, in the same order and also for readable
            // files, because the index is the row of the list. Files with another extension were
            // skipped before this point and have neither.
            unreadable_.push_back(maker ? QString() : fault);
            if (!maker) {
                rows.push_back({QString(), "nicht lesbar: " + fault, QString(), QString(), false, file.filePath()});
                continue;
            }
            // One row per file: equal short names are for the user to tell apart in the column "KB".
            QString catalogueDate;
            // Looks up the short name proposed from the file. One typed later into "KB" does not
            // change the date shown.
            if (makers.readBlockOf({maker->shortName}))
                catalogueDate = makers.text("Datum");
            const int fileDays = DatumToDays(maker->date);
            const int catalogueDays = DatumToDays(catalogueDate);
            // Ticked only when both dates are valid and the file's is later: 01012019 in the
            // catalogue against 31122019 in the file compares 20190101 with 20191231. A maker not
            // yet in the catalogue has no date there, gives 0 and stays unticked for the user to
            // decide.
            const bool newer = fileDays != 0 && catalogueDays != 0 && catalogueDays < fileDays;
            rows.push_back({maker->shortName, maker->name, maker->date, catalogueDate, newer, file.filePath()});
        }
        list_->SetVariantArray(std::move(rows));
    });
    // Rows of unreadable files count as well; that nothing is ticked is found only on the click.
    cmdEinlesen_->setEnabled(list_->GetCountRows() > 0);
    QApplication::restoreOverrideCursor();
}

void frmImport3805_t_::chooseFile() {
    const QString folder = path_->ValueNoConv("Pfad").toString();
    const QString chosen = core::ui().chooseFile({.title = "Importieren eines VDI-Daensatzes",
                                                  .start = folder,
                                                  .filter = "Import-Datei (*." + extension_ + ");;Alle Dateien (*.*)"});
    if (chosen.isEmpty())
        return;
    // Only the folder of the chosen file is used: all its matching files are listed, and the
    // chosen one is not ticked for it.
    setFolder(QFileInfo(chosen).absolutePath());
}

void frmImport3805_t_::cmdEinlesen_Click() {
    // A tick or short name still being edited must reach the list before the loop reads it.
    cm().WriteValueFocus();
    // From here until the end `reject` does nothing, so the dialog cannot be closed under the
    // running import.
    busy_ = true;
    grid_->SetTreGrdCursor(datalink::ZqMouseCursor_Hourglass);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both states are remembered and put back afterwards rather than simply enabled.
    const bool importWas = cmdEinlesen_->isEnabled();
    const bool closeWas = cmdClose_->isEnabled();
    cmdEinlesen_->setEnabled(false);
    cmdClose_->setEnabled(false);
    InitMeldungen(false);
    bool refused = false;
    int read = 0;
    // False when something other than a refusal was thrown: `importFile` turns refusals into a
    // message and its own false, everything else ends the loop here.
    const bool ran = core::guarded([this, &refused, &read] {
        corelib::IZqRecordset& makers = *data_.ZqRCCalc().VentHerst();
        bool chosen = false;
        for (int row = 0; row < list_->GetCountRows() && !refused; ++row) {
            if (!list_->VA(column_[colEinlesen], row).toBool())
                continue;
            chosen = true;
            const QString shortName = list_->VA(column_[colKB], row).toString().trimmed();
            // The short name is the one in the list, perhaps changed by the user, so the catalogue
            // is asked again. An unreadable file skips the question, since `importFile` refuses it
            // anyway. A "no" passes over this row only; the loop goes on with the next.
            if (unreadable_.at(row).isEmpty() && makers.readBlockOf({shortName}) && !mayOverwrite(row, shortName))
                continue;
            refused = !importFile(row, shortName);
            read += refused ? 0 : 1;
        }
        if (!chosen)
            core::ui().message(
                {"Wählen Sie mindestens eine TGA-Datei in der Spalte 'Einlesen' aus.", core::Icon::Critical});
    });
    // `importFile` removes the progress lines itself on success and refusal; this catches those
    // left when another exception passed through it.
    dropProgress();
    cmdEinlesen_->setEnabled(importWas);
    cmdClose_->setEnabled(closeWas);
    // Only an import that went through to its end and read a file says so; the files after a refused one were not
    // read, and where none was chosen or every one was kept as it was, nothing was.
    if (!ran || refused)
        addMessage("Einlesen abgebrochen", Tone::Fault);
    else if (read == 0)
        addMessage("Nichts eingelesen");
    else
        InitMeldungen(true);
    grid_->SetTreGrdCursor(datalink::ZqMouseCursor_Default);
    QApplication::restoreOverrideCursor();
    busy_ = false;
}

// A maker the catalogue does not hold keeps the zeros of `counts`, which makes the "vorher"
// figures right for a first import.
MakerCounts frmImport3805_t_::catalogueCounts(const QString& shortName) const {
    pipecalc::CZqValveCalc& calc = data_.ZqRCCalc();
    MakerCounts counts;
    if (calc.VentProdDat()->readBlockOf({shortName}))
        counts.valves = calc.VentProdDat()->BlockSize();
    if (calc.VentTGANr()->readBlockOf({shortName}))
        counts.articles = calc.VentTGANr()->BlockSize();
    return counts;
}

bool frmImport3805_t_::mayOverwrite(int row, const QString& shortName) const {
    // Reading a maker replaces all the catalogue holds of it: a file cut short, or an older one, would take valves
    // away that baskets may still name.
    const QString path = list_->VA(column_[colFilePath], row).toString();
    const MakerCounts held = catalogueCounts(shortName);
    const MakerCounts coming = countValvesInFile(path);
    // One smaller number is enough: 120 valves and 300 articles held against 130 and 280 coming is
    // a loss, because 280 is less than 300. Only amounts are compared, so a file with equal
    // numbers but other valves gets the plain question.
    const bool loses = coming.valves < held.valves || coming.articles < held.articles;
    QString question = "Die Kurzbezeichnung '" + shortName + "' ist bereits vorhanden.\r\n";
    if (loses)
        question += QString("Der Katalog enthält von '%1' %2 Ventile und %3 Artikelnummern, die Datei '%4' nur %5 "
                            "Ventile und %6 Artikelnummern: Was die Datei nicht enthält, geht beim Überschreiben "
                            "verloren.\r\n")
                        .arg(shortName)
                        .arg(held.valves)
                        .arg(held.articles)
                        .arg(QFileInfo(path).fileName())
                        .arg(coming.valves)
                        .arg(coming.articles);
    question += "Wollen Sie diese überschreiben?";
    constexpr int yesButton = 0;
    constexpr int noButton = 1;
    // Where something would be lost, "No" is the preselected button, so that a quick Enter keeps
    // the catalogue. Any answer but "Yes" counts as no.
    return core::ui().message({question, core::Icon::Question, core::Buttons::YesNo, loses ? noButton : yesButton}) ==
           core::Answer::Yes;
}

bool frmImport3805_t_::importFile(int row, const QString& shortName) {
    pipecalc::CZqValveCalc& calc = data_.ZqRCCalc();
    const QString path = list_->VA(column_[colFilePath], row).toString();
    // How many valves and article numbers the maker has, so that a catalogue that shrinks is seen.
    const MakerCounts before = catalogueCounts(shortName);
    try {
        // Thrown here so that an unreadable file takes the same way as one refused during the
        // reading: one red line, and false to the caller.
        if (!unreadable_.at(row).isEmpty())
            throw core::refusedFile(path, "Sie ist nicht lesbar: " + unreadable_.at(row) + ".");
        calc.readVDI(path, shortName);
    } catch (const core::Refusal& refusal) {
        // The progress lines go first, so that the refusal follows directly on the lines that
        // stay.
        dropProgress();
        addMessage(refusal.text(), Tone::Fault);
        return false;
    }
    dropProgress();
    const MakerCounts after = catalogueCounts(shortName);
    addMessage(QString("'%1' aus '%2': vorher %3 Ventile und %4 Artikelnummern, jetzt %5 Ventile und %6 "
                       "Artikelnummern")
                   .arg(shortName, QFileInfo(path).fileName())
                   .arg(before.valves)
                   .arg(before.articles)
                   .arg(after.valves)
                   .arg(after.articles));
    return true;
}

void frmImport3805_t_::InitMeldungen(bool finished) {
    if (finished) {
        addMessage("Einlesen beendet", Tone::Done);
        return;
    }
    messages_->clear();
    // Clearing the list deleted any progress lines with it. With the old index kept,
    // `showProgress` would write to items that are gone instead of adding new ones.
    progressLine_ = -1;
    addMessage("Meldungsfenster für das Einlesen");
}

void frmImport3805_t_::addMessage(const QString& text, Tone tone) {
    // Made with the list as its parent, the item appends itself and belongs to the list.
    auto* item = new QListWidgetItem(text, messages_);
    if (tone != Tone::Plain)
        item->setForeground(tone == Tone::Done ? QColor(Qt::blue) : QColor(Qt::red));
    // The fault is kept as data on the line, so that `isFault` need not judge by the colour.
    item->setData(Qt::UserRole, tone == Tone::Fault);
    messages_->scrollToItem(item);
}

void frmImport3805_t_::showProgress(const std::array<QString, 3>& texts) {
    if (progressLine_ < 0) {
        // The next free place: with five lines present the index is 5 and the progress takes 5, 6
        // and 7. Later reports overwrite these three in place, so the list does not grow with each
        // report.
        progressLine_ = messages_->count();
        for (std::size_t i = 0; i < texts.size(); ++i)
            addMessage({});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        messages_->item(progressLine_ + static_cast<int>(i))->setText(texts[i]);
}

void frmImport3805_t_::dropProgress() {
    if (progressLine_ < 0)
        return;
    // The same index each time, because the lines behind move up when one is taken out. `takeItem`
    // hands over ownership, hence the `delete`. The count must match the three texts of
    // `showProgress`.
    for (int i = 0; i < 3; ++i)
        delete messages_->takeItem(progressLine_);
    progressLine_ = -1;
}

void frmImport3805_t_::onProgress(const QString& sHerst, int nIndexHauptI, const QString& sHauptI, int nIndexHauptII,
                                  const QString& sHauptII, int lLine) {
    // A negative line number marks the second kind of report, in which the last two values change
    // their meaning: `sHauptII` is then the number of settings the valve had and `nIndexHauptII`
    // the number made from them. With "4" and 12 the lines read "Aus ursprünglich 4 Einstellungen"
    // and "werden 12 Einstellungen generiert".
    if (lLine >= 0) {
        setWindowTitle("Hersteller: '" + sHerst.trimmed() + "'");
        showProgress({QString::number(nIndexHauptI) + ": '" + sHauptI.trimmed() + "'",
                      QString::number(nIndexHauptII) + ": '" + sHauptII.trimmed() + "'",
                      "Zeile: " + QString::number(lLine)});
    } else {
        // The file is read: what follows are the valves whose presettings were completed, which stay.
        dropProgress();
        setWindowTitle("Interpolation der Ventileinstellungen");
        addMessage("Ventil: '" + sHerst.trimmed() + "'\\" + QString::number(nIndexHauptI) + "\\" + sHauptI.trimmed());
        addMessage("Aus ursprünglich " + sHauptII.trimmed() + " Einstellungen");
        addMessage("werden " + QString::number(nIndexHauptII) + " Einstellungen generiert");
    }
    // The reading runs in the thread of the window, so without this the new lines would not be
    // painted until it ends. User input is held back, so that no click or key acts on the dialog
    // in the middle of an import.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QStringList frmImport3805_t_::messages() const {
    QStringList lines;
    for (int i = 0; i < messages_->count(); ++i)
        lines << messages_->item(i)->text();
    return lines;
}

bool frmImport3805_t_::isFault(int line) const {
    // A line outside the list is no fault; the range is checked first because `item` gives null
    // there.
    return line >= 0 && line < messages_->count() && messages_->item(line)->data(Qt::UserRole).toBool();
}

bool frmImport3805_t_::importEnabled() const {
    return cmdEinlesen_->isEnabled();
}

}  // namespace valvemod
