/*
 * Ties a DXF floor plan to a net window: it keeps the plan's settings in a small database, loads
 * the plan and turns the loader's text lines into numbered messages. DxfSettings::attach opens the
 * settings beside the net, or a temporary file if there are none, and loads the plan they name.
 * editView runs the view dialog, reports a new plan, falls back to the old one if need be and
 * stores the result; keep then moves temporary settings beside the net. The settings record is
 * shared with the view through a borrowed pointer that bind sets.
 */
#include "neteditor/dxf_background.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/container.h"
#include "corehub/database/file_check.h"
#include "corehub/database/schema.h"
#include "corelib/messages/frame.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace neteditor {

namespace {

const QString settingsTable = QString::fromLatin1(bldmodel::dxfViewTable);

/// What a line of a background's load report is about: each cause has its number, its kind and its description,
/// whatever else the load brought. The lines are told apart by the words they begin with.
struct ReportCause {
    // Links a message to its description: reportDxfMessages files the line under this number, and
    // dxfMessageDescription later searches by it, so numbers must be unique.
    std::int32_t number;
    corelib::ZqErrKind kind;
    const char* description;
    /// What the description says instead while no plan is shown; null where it holds either way.
    const char* whileHidden = nullptr;
};

using corelib::ZqErrKindDefault;
using corelib::ZqErrKindError;
using corelib::ZqErrKindWarning;

// Carries two texts, because the first one promises that the rest of the plan is shown, which does
// not hold after a failed load.
constexpr ReportCause notRead{
    9100, ZqErrKindWarning,
    "Die DXF-Datei enthält Elemente von Arten, die das Programm nicht liest, etwa Schraffuren (HATCH) oder leichte "
    "Polylinien (LWPOLYLINE); die Meldung nennt jede Art mit ihrer Anzahl. Diese Elemente fehlen im Hintergrund, "
    "der übrige Plan wird gezeigt.\n\nAbhilfe: Speichern Sie die Zeichnung in Ihrem CAD-Programm als DXF der Version "
    "R12; dabei werden solche Elemente meist in Linien und Polylinien umgewandelt, die gelesen werden.",
    "Die DXF-Datei enthält Elemente von Arten, die das Programm nicht liest, etwa Schraffuren (HATCH) oder leichte "
    "Polylinien (LWPOLYLINE); die Meldung nennt jede Art mit ihrer Anzahl. Diese Elemente fehlen im Plan. Zurzeit "
    "wird kein Hintergrund gezeigt; die folgenden Meldungen nennen, warum.\n\nAbhilfe: Speichern Sie die Zeichnung "
    "in Ihrem CAD-Programm als DXF der Version R12; dabei werden solche Elemente meist in Linien und Polylinien "
    "umgewandelt, die gelesen werden."};
constexpr ReportCause notDrawn{
    9101, ZqErrKindWarning,
    "Diese Elemente wurden gelesen, werden im Hintergrund aber nicht gezeichnet, etwa alles im Papierbereich, Formen "
    "(SHAPE) oder Einfügungen externer Referenzen; die Meldung nennt jede Art mit ihrer Anzahl. Der übrige Plan wird "
    "gezeigt.",
    "Diese Elemente wurden gelesen, werden im Hintergrund aber nicht gezeichnet, etwa alles im Papierbereich, Formen "
    "(SHAPE) oder Einfügungen externer Referenzen; die Meldung nennt jede Art mit ihrer Anzahl. Zurzeit wird kein "
    "Hintergrund gezeigt; die folgenden Meldungen nennen, warum."};
// Also the fallback of causeOf, so its text has to suit lines of unknown wording.
constexpr ReportCause readWarning{
    9102, ZqErrKindWarning,
    "Beim Lesen der DXF-Datei ist ein Wert oder eine Stelle aufgefallen, die nicht so ist, wie eine DXF-Datei sie "
    "haben soll; die Meldung nennt, wo und was. Das Betroffene fehlt im Hintergrund oder ist so gezeichnet, wie es "
    "sich lesen ließ.\n\nAbhilfe: Öffnen Sie die Zeichnung im CAD-Programm, prüfen Sie sie dort und speichern Sie "
    "sie neu als DXF."};
constexpr ReportCause drawingStopped{
    9103, ZqErrKindError,
    "Die Zeichnung lässt sich nicht als Hintergrund zeichnen: Sie hat mehr Linien, als der Hintergrund hält, oder "
    "einen Block, der sich selbst einfügt, zu tief verschachtelt ist oder zu viele Kopien verlangt. Der Hintergrund "
    "wird nicht gezeigt.\n\nAbhilfe: Löschen Sie im CAD-Programm, was für den Plan nicht gebraucht wird, oder lösen "
    "Sie den genannten Block auf, und speichern Sie die Zeichnung neu als DXF."};
constexpr ReportCause tooLargeForUnit{
    9104, ZqErrKindError,
    "In der gewählten Einheit wäre die Zeichnung größer, als das Netz abbilden kann. Der Hintergrund wird nicht "
    "gezeigt.\n\nAbhilfe: Wählen Sie in der Ansicht auf der Seite \"DXF-Hintergrund\" die Einheit, in der die "
    "Zeichnung gezeichnet ist, etwa mm statt m."};
constexpr ReportCause movedToOrigin{
    9105, ZqErrKindDefault,
    "Die Zeichnung liegt in Koordinaten weit von ihrem Nullpunkt, wie Pläne in Landeskoordinaten. Damit sie unter "
    "dem Netz liegt, ist ihre linke untere Ecke in den Nullpunkt geschoben; die Meldung nennt, wo sie lag. Mit der "
    "Lage auf der Seite \"DXF-Hintergrund\" der Ansicht lässt sie sich weiter verschieben."};
constexpr ReportCause nothingToShow{
    9106, ZqErrKindError,
    "Die DXF-Datei enthält nichts, was sich als Hintergrund zeichnen lässt: keine Linien, Bögen, Kreise, Polylinien "
    "oder Texte im Modellbereich. Der Hintergrund wird nicht gezeigt.\n\n"
    "Abhilfe: Prüfen Sie im CAD-Programm, ob der Plan im Modellbereich liegt, und speichern Sie ihn neu als DXF."};
constexpr ReportCause planRead{
    9107, ZqErrKindDefault,
    "Der Hintergrund ist gelesen: Die Meldung nennt die Einheit, in der die Zeichnung gelesen wurde, ihre Größe in "
    "Metern und die Zahl ihrer Linien. Passt die Größe nicht zum Gebäude, ist die Einheit falsch gewählt; sie lässt "
    "sich in der Ansicht auf der Seite \"DXF-Hintergrund\" ändern."};
constexpr ReportCause missingFile{
    9108, ZqErrKindError,
    "Die DXF-Datei, die als Hintergrund gewählt ist, gibt es unter diesem Namen nicht (mehr). Der Hintergrund wird "
    "nicht gezeigt.\n\nAbhilfe: Wählen Sie die Datei in der Ansicht auf der Seite \"DXF-Hintergrund\" neu."};
constexpr ReportCause unreadableFile{
    9109, ZqErrKindError,
    "Die Datei lässt sich nicht als DXF lesen: Sie ist keine DXF-Datei im Textformat (binäre DXF- und DWG-Dateien "
    "werden nicht gelesen), ist beschädigt oder kann nicht geöffnet werden; die folgenden Meldungen nennen, was "
    "aufgefallen ist. Der Hintergrund wird nicht gezeigt.\n\nAbhilfe: Speichern Sie die Zeichnung im CAD-Programm "
    "als DXF im Textformat (ASCII)."};
constexpr ReportCause cacheNote{
    9110, ZqErrKindWarning,
    "Neben der DXF-Datei hält das Programm einen Zwischenspeicher (Endung .dxb), damit der Plan beim nächsten Öffnen "
    "schnell da ist und die Ebenen so geschaltet bleiben, wie Sie sie gewählt haben. Die Meldung sagt, warum er "
    "nicht geschrieben oder nicht genommen werden konnte. Der Plan wird trotzdem gezeigt, nur gegebenenfalls bei "
    "jedem Öffnen neu gelesen."};
// No line of the loader leads here; reportDxfMessages adds this message itself.
constexpr ReportCause chosenNotShown{
    9111, ZqErrKindDefault,
    "Die Zeichnung ist als Hintergrund gewählt und gelesen, aber nicht eingeschaltet. Um sie zu sehen, kreuzen Sie in "
    "der Ansicht auf der Seite \"DXF-Hintergrund\" \"anzeigen\" an."};

// A new cause must be entered here too, otherwise its messages appear but dxfMessageDescription
// answers with an empty text for them.
constexpr const ReportCause* reportCauses[] = {&notRead,         &notDrawn,       &readWarning,   &drawingStopped,
                                               &tooLargeForUnit, &movedToOrigin,  &nothingToShow, &planRead,
                                               &missingFile,     &unreadableFile, &cacheNote,     &chosenNotShown};

/// The cause of one line of the report. What none of the others is, is one of the reader's warnings.
const ReportCause& causeOf(const QString& line) {
    // The words compared below must agree letter for letter with the lines the loader writes. If a
    // wording changes there, its lines silently fall through to readWarning. They are decoded as
    // UTF-8 because of the umlauts.
    const auto begins = [&line](const char* words) { return line.startsWith(QString::fromUtf8(words)); };
    if (begins("Nicht gelesen: "))
        return notRead;
    if (begins("Gelesen, aber nicht gezeichnet: "))
        return notDrawn;
    if (begins("Die Zeichnung ist zu groß: ") || begins("Block \""))
        return drawingStopped;
    if (begins("Die Zeichnung ist für die Einheit "))
        return tooLargeForUnit;
    if (begins("Die Zeichnung liegt weit von ihrem Ursprung"))
        return movedToOrigin;
    // The beginning alone is too general, since a quoted name follows it, so the end of the line
    // is tested as well.
    if (begins("Die Zeichnung \"") && line.endsWith(QStringLiteral("\" enthält keine darstellbaren Elemente.")))
        return nothingToShow;
    if (begins("Einheit ") && line.contains(QStringLiteral(", Größe ")))
        return planRead;
    // Shares its beginning with the next test, and the end decides: a line naming "plan.dxf" that
    // ends in "gibt es nicht." becomes 9108, one that ends in "kann nicht gelesen werden." becomes
    // 9109.
    if (begins("Die DXF-Datei \"") && line.endsWith(QStringLiteral("gibt es nicht.")))
        return missingFile;
    if (begins("Die DXF-Datei \"") && line.endsWith(QStringLiteral("kann nicht gelesen werden.")))
        return unreadableFile;
    // Looks anywhere in the line and therefore comes last: a missing file whose name contains this
    // word has already been recognised as 9108 above.
    if (line.contains(QStringLiteral("Zwischenspeicher")))
        return cacheNote;
    return readWarning;
}

/// The record of the current background, made when there is none yet.
bool currentRecord(corelib::IZqRecordset& rs) {
    // The block must be read before goToPos can find the record; a false answer means that the
    // table is empty.
    rs.readBlock(0);
    if (rs.goToPos(0))
        return true;
    rs.clearVars();
    rs.setValue(QStringLiteral("Nr"), 0);
    // Metres per drawing unit, so a new record takes the drawing to be in millimetres: a wall of
    // 8000 units becomes 8 m long.
    rs.setValue(QStringLiteral("DxfUnit"), 0.001);
    rs.update();
    // Read again after the insert, so that the recordset stands on the new record when the caller
    // goes on with it.
    rs.readBlock(0);
    return rs.goToPos(0);
}

/// Applies the record's visibility and colour switches to the document.
void takeFlags(corelib::IZqRecordset& rs, bldmodel::Zq3dData_t_& document) {
    // Only the colour switch is handled here; attach sets DxfVisible itself, once the plan has
    // loaded.
    if (rs.integer(QStringLiteral("DxfColored")))
        document.setFlag(bldmodel::Zq3dData_t_::DxfColored);
    else
        document.resetFlag(bldmodel::Zq3dData_t_::DxfColored);
}

}  // namespace

QString DxfSettings::filePath(const QString& basePath) {
    return basePath + QString::fromLatin1(bldmodel::dxfViewSuffix);
}

void DxfSettings::attach(netview::NetView& view, const QString& basePath, corelib::CZqErrList& messages) {
    // Released from the inside out: the recordset belongs to the connection, and the connection
    // may hold a file open in the temporary folder, which is deleted last.
    pSettings.reset();
    pConnection.reset();
    pAside.reset();
    sPath = filePath(basePath);
    // A damaged or foreign file is refused by its name and cause before anything opens it, and stays as it is.
    if (QFileInfo::exists(sPath)) {
        corehub::requireSoundFile(sPath, bldmodel::dxfViewDatabase());
        bind(view, sPath);
    } else {
        // Opening a net writes nothing beside it.
        pAside = std::make_unique<QTemporaryDir>();
        // The folder could not be created, for instance on a full or write-protected disk; without
        // it there is no place for the settings.
        if (!pAside->isValid())
            throw core::Error(core::errc::fileAccess, pAside->errorString());
        // Has the same file name as the one beside the net, only in the temporary folder.
        const QString aside = pAside->filePath(QFileInfo(sPath).fileName());
        corehub::createDatabase(aside, bldmodel::dxfViewDatabase());
        bind(view, aside);
    }
    bldmodel::ZqDataContainer_t_& container = view.container();
    container.lDxfNumber = 0;
    pSettings->readBlock(0);
    // With no record, no plan chosen or the plan switched off there is nothing to load, and
    // nothing is reported either.
    if (!pSettings->goToPos(0) || pSettings->text(QStringLiteral("DxfPath")).isEmpty() ||
        !pSettings->integer(QStringLiteral("DxfVisible")))
        return;
    bldmodel::Zq3dData_t_& document = view.document();
    takeFlags(*pSettings, document);
    const bool ok = container.loadDxf(false, false);
    // Reported before the result is looked at, because the lines of a failed load are what
    // explains it.
    reportDxfMessages(container.dxf().messages(), ok, messages);
    if (ok) {
        // The layers the user switched off last time stay off.
        container.dxf().loadBinaryLayer(bldmodel::ZqDxfContainer_t_::cachePath(
            container.calcData()->dxfFilePath(pSettings->text(QStringLiteral("DxfPath")))));
        // Set only after a successful load. On failure the stored record is not touched here, so
        // the next opening of the net tries the plan again.
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible);
        // Fits the view to the plan, unless the net opened at the zoom it was left at; the drawing stays loaded.
        // Without the fit the picture is drawn anew here, with the plan.
        container.loadDxf(true, !view.opensAtItsSavedView());
        if (view.opensAtItsSavedView())
            view.refresh();
    }
}

void DxfSettings::bind(netview::NetView& view, const QString& path) {
    pConnection = corehub::CZqDbContainer::openConnection(path);
    // A new file gets the table, while an existing one is brought up to the current columns. Both
    // happen before the table is fetched, so that the recordset has all the columns used here.
    if (!pConnection->hasTable(settingsTable))
        pConnection->addTable(bldmodel::dxfViewTableDef());
    else
        bldmodel::upgradeDxfView(*pConnection);
    pSettings = pConnection->getTable(settingsTable);
    // The view only borrows the recordset, and pSettings stays the owner. Whoever replaces
    // pSettings has to give the view the new pointer, as this line does.
    view.container().calcData()->pViewSettings = pSettings.get();
}

void DxfSettings::keep(netview::NetView& view) {
    // Asked for first, since the connection that knows the path is closed below.
    const QString aside = pConnection->Datasource();
    // The view lets go of the recordset before it is destroyed, and the connection closes before
    // the copy, so that the file is copied at rest and not while it is in use.
    view.container().calcData()->pViewSettings = nullptr;
    pSettings.reset();
    pConnection.reset();
    // The copy is made under the staged name handed in, and a failed copy throws instead of
    // passing for a finished file.
    core::writeFileStaged(sPath, [&](const QString& staged) {
        if (!QFile::copy(aside, staged))
            throw core::Error(core::errc::fileAccess, staged);
    });
    // Only now, as the source of the copy lies in this folder. An empty pAside also tells editView
    // that the settings are already beside the net, so they are not moved again.
    pAside.reset();
    bind(view, sPath);
    // bind has made a new recordset, which has to be placed on the record again.
    pSettings->readBlock(0);
    pSettings->goToPos(0);
}

void reportDxfMessages(const QStringList& lines, bool loaded, corelib::CZqErrList& messages, bool shown) {
    // The messages gather in a frame of their own and go to the window's list together at the end,
    // in the order of the lines.
    corelib::ZqFrame_t_ frame;
    for (const QString& line : lines) {
        const ReportCause& cause = causeOf(line);
        frame.ZqErrorMsg(corelib::ZqModulRC, cause.number, cause.kind, line, {});
    }
    // A failed load needs no such hint, since its own lines already say why no plan is visible.
    if (loaded && !shown)
        frame.ZqErrorMsg(corelib::ZqModulRC, chosenNotShown.number, chosenNotShown.kind,
                         QStringLiteral("Die Zeichnung wird nicht angezeigt: \"anzeigen\" ist nicht angekreuzt."), {});
    frame.copyList(messages, true);
}

QString dxfMessageDescription(std::int32_t number, bool planShown) {
    // With no plan shown, 9100 gives its whileHidden text, while 9105 has none and gives the same
    // description either way. An unknown number such as 9099 runs through the loop and gives an
    // empty text.
    for (const ReportCause* cause : reportCauses)
        if (cause->number == number)
            return QString::fromUtf8(!planShown && cause->whileHidden ? cause->whileHidden : cause->description);
    return {};
}

bool DxfSettings::editView(netview::NetView& view, netview::NetDialogs& dialogs, corelib::CZqErrList& messages,
                           bool onBackground, bool* reported) {
    corelib::IZqRecordset* rs = recordset();
    // Creates the record if needed, before the dialog opens, so there is one to edit even for a
    // net that never had a plan. Without an attached recordset the answer is false, as on
    // cancelling.
    if (!rs || !currentRecord(*rs))
        return false;
    bldmodel::ZqDataContainer_t_& container = view.container();
    bldmodel::Zq3dData_t_& document = view.document();
    using Doc = bldmodel::Zq3dData_t_;
    // A copy of all column values before the dialog, from which a plan that fails to load is
    // undone.
    const corelib::Values before = rs->Template();
    // Needs both the flag and a loaded drawing; only then is there a plan to go back to.
    const bool wasShown = document.getFlag(Doc::DxfVisible) && !container.dxf().isEmpty();
    const std::int32_t kind = document.getProjection();
    const float alpha = document.getAlpha(), beta = document.getBeta();
    // Comparing this counter afterwards shows whether the dialog read a plan, which the path alone
    // would not tell when the same file is read again, for instance in another unit.
    const std::uint32_t reads = container.dxfReadCount();
    // The cache holds the drawing and the layer switches: it is written again only when one of them changed.
    const auto switches = [&] {
        std::vector<std::pair<QString, bool>> out;
        // Any value from 0 up counts as switched on, so a change from 0 to 1 is no change here and
        // does not cause the cache to be written.
        for (const bldmodel::ZqLayerInfo_t_& layer : container.dxf().layers().layers())
            out.emplace_back(layer.sName, layer.nVisible >= 0);
        return out;
    };
    const auto switchesBefore = switches();
    dialogs.openViewOnBackground(onBackground);
    // The plan's file is looked for beside the open net, where a plan given without its folder is taken from.
    dialogs.startPlanChoiceIn(QFileInfo(container.calcData()->sModulPath).absolutePath());
    bool viewChanged = false;
    if (!view.showViewDlg(viewChanged))
        return false;
    // Worked out at the time of the call, because the path in the record may change in the dialog
    // and change back when the old plan is restored.
    const auto cacheOf = [&] {
        return bldmodel::ZqDxfContainer_t_::cachePath(
            container.calcData()->dxfFilePath(rs->text(QStringLiteral("DxfPath"))));
    };
    bool read = container.dxfReadCount() != reads;
    // Answers with an empty text for a column that the table or the snapshot does not have, so a
    // plan chosen there counts as new.
    const auto textBefore = [&](const QString& column) {
        const int at = rs->Column(column);
        return at >= 0 && std::size_t(at) < before.size() ? before[std::size_t(at)].toString() : QString();
    };
    const QString path = rs->text(QStringLiteral("DxfPath")).trimmed();
    // Only a newly chosen path is read while the plan is switched off. Both sides are trimmed, so
    // a trailing space does not pass for a new choice, and confirming the dialog again with the
    // same path reads and reports nothing.
    if (!read && !document.getFlag(Doc::DxfVisible) && !path.isEmpty() && path != textBefore("DxfPath").trimmed()) {
        // A plan chosen with "anzeigen" unticked is read all the same, so that the user learns whether it can be
        // shown, and is told that it is not.
        const bool loaded = container.loadDxf(false, false);
        reportDxfMessages(container.dxf().messages(), loaded, messages, false);
        read = true;
        if (reported)
            *reported = true;
    } else if (read) {
        // The dialog has done the loading here, and the DxfVisible flag it leaves behind is taken
        // as the answer whether the plan can be shown.
        const bool ok = document.getFlag(Doc::DxfVisible) != 0;
        reportDxfMessages(container.dxf().messages(), ok, messages);
        if (reported)
            *reported = true;
        // If no plan was shown before, the failed choice stays in the record, and the user finds
        // it there to correct.
        if (!ok && wasShown) {
            // The plan shown before stays, with the file, unit and place it was loaded with; the rest of the
            // dialog's choices hold.
            for (const char* column : {"DxfPath", "DxfUnit", "PosX", "PosY", "PosZ"}) {
                const int at = rs->Column(QString::fromLatin1(column));
                if (at >= 0 && std::size_t(at) < before.size())
                    rs->setValue(at, before[std::size_t(at)]);
            }
            // Stored before loading, because loadDxf is given no path and goes by the settings.
            rs->update();
            // Not reported, since the list already explains why the new plan failed. If the old
            // plan cannot be loaded either, the flag stays off and is stored that way below.
            if (container.loadDxf(true, false))
                document.setFlag(Doc::DxfVisible);
        }
    }
    // Runs after any restoring, so the record holds what the window really shows: 1 when the old
    // plan is back, 0 when neither could be loaded.
    rs->setValue(QStringLiteral("DxfVisible"), document.getFlag(Doc::DxfVisible) ? 1 : 0);
    rs->setValue(QStringLiteral("DxfColored"), document.getFlag(Doc::DxfColored) ? 1 : 0);
    rs->update();
    // An empty drawing is never saved, as it would replace a usable cache with nothing, and
    // without a path there is no cache name to form.
    if (!container.dxf().isEmpty() && !rs->text(QStringLiteral("DxfPath")).isEmpty() &&
        (read || switches() != switchesBefore))
        container.dxf().saveBinaryLayer(cacheOf());
    // A plan chosen for the first time is remembered beside the net from now on.
    if (pAside && !rs->text(QStringLiteral("DxfPath")).isEmpty())
        keep(view);
    // Exact comparison of the angles is enough, because both sides come from the same document
    // fields and differ only if one was set anew. With the projection unchanged, a refresh is all
    // that colours, layers and plan need.
    if (document.getProjection() != kind || document.getAlpha() != alpha || document.getBeta() != beta)
        view.setProjectionKind(document.getProjection(), document.getAlpha(), document.getBeta());
    else
        view.refresh();
    return true;
}

}  // namespace neteditor
