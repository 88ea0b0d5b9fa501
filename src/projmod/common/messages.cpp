/*
 * Holds the German message texts in one table and turns a message's identifier into the text to
 * show. A lookup finds the raw template, and messageText then has ConvertMsg fill in the caller's
 * values. The table is constant and nothing else is kept, so calls do not depend on each other or
 * on any order. Identifiers and texts are tied together only at run time: an identifier without an
 * entry is noticed when it is first asked for, and then as an exception. Whoever adds an
 * identifier must therefore add its entry here as well.
 */
#include "projmod/common/messages.h"

#include "corelib/messages/template.h"
#include "platform/core/error.h"

namespace projmod {
namespace {

// One row of the table. It holds nothing but an enumerator and a pointer to a string literal,
// which lets the whole table be a compile-time constant: no start-up code has to run before the
// first lookup, and no row owns memory that would have to be released.
struct Template {
    // The key of the lookup. Rows are found by this value and not by their position, so they may
    // stand in any order and need not follow the order of the enumeration.
    Msg id;
    // A template in the notation of ConvertMsg, not yet fit to be shown if it contains markers. It
    // must never be null, since GetMsg would turn a null pointer into an empty text without
    // complaint. The literals contain umlauts and are read as UTF-8 when they become a QString, so
    // this source has to stay in that encoding.
    const char* text;
};

// Markers stand between pairs of @@. A number refers to the caller's values, counted from 1, and
// the words after its comma only tell what belongs there; "@@n@@" marks a line break. Where two
// markers meet, four signs follow each other: "@@n@@@@1,Pfad@@@@n@@" is a break, the first value
// and another break. A number may occur repeatedly, as in ArchiveExists, where the project's name
// is value 1 in two places and the archive's path value 2. Changing the numbers in a text means
// changing the values at its callers, which the compiler does not check.
constexpr Template templates[] = {
    {Msg::NothingSelected, "Nichts ausgewählt!"},
    {Msg::FolderNotDeletable,
     "Sie können diesen Ordner nicht löschen.@@n@@Es handelt sich hierbei um keinen Projektordner."},
    {Msg::ModuleNotCreated, "Sie können diese Anlage nicht löschen.@@n@@Sie haben diese Anlage noch nicht angelegt"},
    {Msg::ConfirmDeleteOldProject,
     "Wenn Sie den alten Projektordner @@1, Name des Projektordners@@@@n@@löschen, werden auch alle darin enthaltenen "
     "Anlagen@@n@@unwiderruflich gelöscht.@@n@@Wollen Sie wirklich löschen?"},
    {Msg::ConfirmDeleteProject,
     "Wenn Sie den Projektordner @@1,Name des Projektordners@@ löschen,@@n@@werden auch alle darin enthaltenen Anlagen "
     "unwiderruflich gelöscht.@@n@@Wollen Sie wirklich löschen?"},
    {Msg::ConfirmDeleteModule, "Soll die Anlage @@1,Name der Anlage@@ unwiderruflich gelöscht werden?"},
    {Msg::ConfirmDeleteArchive, "Soll das komprimierte Projekt @@1,Name des komprimierten Projekts@@@@n@@wirklich "
                                "unwiderruflich gelöscht werden?"},
    {Msg::ProjectInUse, "Auf das Projekt @@1,Name des Projekts@@ im Verzeichnis @@n@@@@2,Verzeichnis, indem das "
                        "Projekt liegt@@@@n@@greifen entweder Sie oder ein anderer Benutzer zu.@@n@@Um das Projekt zu "
                        "löschen oder umzubennen, müssen Sie folgende Schritte durchführen:@@n@@@@3, Aufzählung der "
                        "Schritte@@Versuchen Sie danach das Projekt nochmals zu löschen."},
    {Msg::StepsToFree, "1. Falls Sie darauf zugreifen, schliessen Sie die entsprechende Fenster@@n@@2. Falls ein "
                       "anderer Benutzer zugreift, muss dieser die Fenster bzw. die Anwendung schliessen@@n@@"},
    {Msg::ModuleInUse,
     "Auf die @@1,Bezeichnung für die Anlage@@-Anlage @@2,Name des Anlage@@ greifen entweder Sie oder ein anderer "
     "Benutzer zu.@@n@@Um die Anlage löschen zu können, müssen Sie folgende Schritte durchführen: @@n@@@@3, Aufzählung "
     "der Schritte@@Versuchen Sie danach die Anlage nochmals zu löschen."},
    {Msg::DeletionIncomplete, "Komplette Löschung nicht möglich."},
    {Msg::RecentModuleGone,
     "Die Anlage @@1,Bezeichnung für die Anlage@@@@n@@existiert nicht mehr oder der Pfad ist falsch."},
    {Msg::NoProjectNode, "Ausgewählter Knoten ist kein Projekt-Knoten"},
    {Msg::ArchiveExists,
     "Für das Projekt @@1,Name des Projekts@@ existiert bereits eine komprimierte Datei@@n@@@@2,Zip-Projektdatei mit "
     "Verzeichnis@@@@n@@Es handelt sich bei der Datei wahrscheinlich um eine ältere Version des Projekts @@1,Name des "
     "Projekts@@@@n@@Wenn die Datei überschrieben wird, geht das alte komprimierte Projekt verloren.@@n@@Soll die "
     "Datei überschrieben werden?"},
    {Msg::ZipNotDone, "Komprimierung wurde nicht durchgeführt."},
    {Msg::FileNotDeletable, "Die Datei @@1,Zip-Datei mit Pfad@@@@n@@läßt sich nicht löschen."},
    {Msg::NoArchiveNode, "Ausgewählter Knoten ist kein Zip-Projekt-Knoten"},
    {Msg::DirectoryNotDeletable, "Das Verzeichnis @@1,ProjektPfad@@@@n@@läßt sich nicht löschen."},
    {Msg::ProjectFolderNotCreated, "Das Projekt-Ordner @@1,Projekt-Ordner@@@@n@@läßt sich nicht erzeugen."},
    {Msg::ConversionTargetExists,
     "Das Projekt @@1,Name des Projekts@@ im Verzeichnis@@n@@@@2,Pfad in dem das Projekt liegen soll@@@@n@@existiert "
     "bereits. Falls das Projekt dort hin@@n@@konvertiert werden soll, wird das Projekt komplett@@n@@unwiderruflich "
     "gelöscht.@@n@@Wollen Sie weiter machen?"},
    {Msg::NewProject, "Neues Projekt anlegen"},
    {Msg::ConversionBegins, "Beginne Konvertierung Ravuveverurivuved"},
    {Msg::Empty, ""},
    {Msg::ConversionTargetNotDeletable,
     "Das Projekt-Verzeichnis@@n@@@@1,Projektverzeichnis@@@@n@@läßt sich nicht komplett löschen. Versuchen Sie es "
     "selbst mit dem Explorer zu löschen. Wiederholen Sie danach den Konvertierungsvorgang."},
    {Msg::FormerWorkerGone,
     "Der frühere Bearbeiter @@1,Kurzbezeichnung des Bearbeiters@@ wurde in der Datenbank@@n@@@@2,Pfad auf die "
     "Datenbank@@@@n@@nicht mehr gefunden.@@n@@Der erste Bearbeiter aus der Datenbank wird verwendet."},
    {Msg::NoWorkerEntered, "Kein Bearbeiter eingegeben. Nehme den ersten Bearbeiter."},
    {Msg::WorkerNotFound, "Habe den Bearbeiter @@1,Kurzbeichnung des Bearbeiters@@ nicht gefunden.@@n@@Der erste "
                          "Bearbeiter aus der Datenbank wird verwendet."},
    {Msg::InsertLastDisk, "Bitte legen Sie die letzte Diskette des Diskettensatzes ein. "},
    {Msg::InsertFirstDiskToWrite, "Bitte legen Sie erste Diskette (Nummer 1) des Diskettensatzes ein.@@n@@Beschriften "
                                  "Sie die Disketten immer mit der angezeigten Nummer."},
    {Msg::InsertDisk, "Bitte legen Sie Diskette @@1,Nummer der Diskette@@ ein."},
    {Msg::InsertFirstDisk, "Bitte legen Sie erste Diskette des Diskettensatzes ein. "},
    {Msg::InsertDiskOf, "Bitte legen Sie die @@1,Diskettenummer@@ Diskette von @@2,Gesamtzahl der Disketten@@ "
                        "Disketten@@n@@des Diskettensates ein."},
    {Msg::ProjectNameCaption, "Projektname"},
    {Msg::ProjectNamePrompt, "Neuer Projektname:"},
    {Msg::ModuleNameCaption, "Anlagename"},
    {Msg::ModuleNamePrompt, "Neuer Anlagenname:"},
    {Msg::TipProject, "Projekt @@1,Name des Projekts@@"},
    {Msg::TipOldProject, "Altes Projekt @@1,Projektname@@.@@n@@Kann durch Doppelklick konvertiert werden."},
    {Msg::TipArchive, "Komprimiertes Projekt @@1, Name des Projekts@@@@n@@Kann durch Doppelklick dekomprimiert werden"},
    {Msg::TipNewModule,
     "Eine nicht angelegte @@1,Bezeichnung für die Anlage@@-Anlage@@n@@Kann durch Doppelklick angelegt werden"},
    {Msg::TipProjectFolder,
     "Sie können ein Projekt anlegen, @@n@@indem Sie auf die Schaltfläche '@@1,Caption des Buttons@@' klicken"},
    {Msg::ProjectNotMovable,
     "Sie können das Projekt @@1,Name des Projekts@@ nicht verschieben, weil darauf noch zugegriffen wird."},
    {Msg::ModuleNotMovable,
     "Sie können die Anlage @@1,Name des Moduls@@ nicht verschieben, weil auf die Anlage noch zugegriffen wird."},
    {Msg::LastWorkerStays, "Mindestens ein Bearbeiter muß stehen bleiben."},
    {Msg::ConfirmDeleteWorker,
     "Wenn der Bearbeiter @@1,Kurzbezeichnung des Bearbeiters@@ gelöscht wird, werden auch@@n@@alle seine "
     "Vorgabe-Anlagen unwiderruflich entfernt.@@n@@Wollen Sie den Bearbeiter wirklich löschen?"},
    {Msg::WorkerFolderNotDeletable,
     "Der Bearbeiterordner @@1,Verzeichnispfad auf den Bearbeiterordner@@ kann nicht gelöscht werden!@@n@@Bitte "
     "versuchen Sie ihn 'von Hand' mit dem Explorer zu löschen."},
    {Msg::EnteredProjectExists, "Das eingegebene Projekt existiert bereits."},
    {Msg::ChooseFolderOrDrive, "Bitte wählen Sie einen Ordner oder Laufwerk aus."},
    {Msg::AccessDenied, "Zugriff verweigert"},
    {Msg::ProjectDatabaseMissing,
     "Die für das Projekt notwendigen Dateien bzw.@@n@@Datenbanken sind unvollständig. Das Projekt kann nicht weiter "
     "bearbeitet werden.@@n@@Projekt-Datenbank: @@1,Pfad auf die Projektdatenbank@@ nicht gefunden."},
    {Msg::PathNotFound, "Finde den Ordner oder die Datei @@1,Pfad auf die Datei oder Order@@ nicht."},
    {Msg::WorkerFolderExists, "Das Verzeichnis für den Bearbeiter @@1,Name des Bearbeiters@@ existiert bereits."},
    {Msg::WorkerNotCreated,
     "Der Bearbeiter @@1,Name des Bearbeiters@@ im Verzeichnis@@n@@@@2,Verzeichnis@@@@n@@kann nicht erzeugt "
     "werden.@@n@@Bitte überprüfen Sie den Bearbeiternamen @@1,Name des Bearbeiters@@"},
    {Msg::ProjectNotCreated, "Das Projekt @@1,Name des Projekts@@ im Verzeichnis@@n@@@@2,Verzeichnis@@@@n@@kann nicht "
                             "erstellt werden.@@n@@Bitte überprüfen Sie den Namen."},
    {Msg::ProjectCopyOntoItself, "Das Projekt @@1,Pfad auf das Projekt@@ kann nicht kopiert werden, weil das Ziel- und "
                                 "Quellverzeichnis gleich sind."},
    {Msg::CopyFolderNotCreated,
     "Das Projektverzeichnis @@1,Projektverzeichnis@@ läßt sich nicht erzeugen.@@n@@Bitte überprüfen Sie den "
     "Projektnamen @@2,Projektname@@@@n@@Windows: @@3,Windowsfehlermeldung@@"},
    {Msg::ModuleCopyOntoItself,
     "Die Anlage @@1,Pfad auf die Anlage@@ kann nicht kopiert werden.@@n@@Das Ziel- und Quellprojekt sind gleich."},
    {Msg::DatabaseNotCopied,
     "Die Datenbank@@n@@@@1,Pfad auf die Datenbank@@@@n@@kann nicht nach@@n@@@@2,Pfad auf das Verzeichnis@@ kopiert "
     "werden.@@n@@Bitte überprüfen Sie den eingegebenen Namen @@3,Datenbankname@@"},
    {Msg::ProjectNotDeletable, "Das Projekt @@1,Pfad auf das Projekt@@ läßt sich nicht löschen."},
    {Msg::ModuleNotDeletable, "Die Anlage @@1,Pfad auf die Anlage@@ kann nicht gelöscht werden!"},
    {Msg::ProjectMissing, "Das Projekt @@1,Pfad auf das Projekt@@ existiert nicht."},
    {Msg::ConfirmDeleteDirectory, "Verzeichnis  @@1, Verzeichnispfad@@ löschen?"},
    {Msg::ProjectExists, "Das Projekt @@1,Pfad auf das Projekt@@ existiert bereits."},
    {Msg::PathNotDeletable, "Der Ordner oder Datei @@1,Pfad auf der Ordner oder die Datei@@ läßt sich nicht "
                            "löschen!@@n@@Windows: @@2,Windowsfehlermeldung@@"},
    {Msg::ModuleCreatedRemark, "Anlegen der Anlage"},
    {Msg::StatusNotSaved, "Fehler beim Abspeichern des Bearbeitungsstandes."},
    {Msg::TabProjectOverview, "Projektübersicht"},
    {Msg::TabStatus, "Bearbeitungsstand"},
    {Msg::WindowCaption, "Ravuveverurivuved - "},
    {Msg::TabModuleStatus, "Bearbeitungsstand"},
    {Msg::TabModuleDescription, "Beschreibung-Anlage"},
    {Msg::TabPicture, "Bild"},
    {Msg::NothingIntoProject, "Es kann nichts in ein Projekt kopiert bzw. angelegt werden"},
    {Msg::TemplateFolderMissing,
     "Der Vorgabeordner @@1,Vorgabepfad@@@@n@@für den Bearbeiter @@2,Kurzbezeichnung-Bearbeiter@@ konnte nicht "
     "gefunden werden.@@n@@Lege den Ordner neu an."},
    {Msg::TemplateFolderNotCreated, "Der Vorgabeordner @@1,Vorgabepfad@@ für den Benutzer "
                                    "@@2,Kurzbezeichnung-Bearbeiter@@ konnte nicht angelegt werden."},
    {Msg::WorkerTemplateRoot, "Vorgabe für den aktuellen Bearbeiter: @@1,Kurzbezeichnung-Bearbeiter@@"},
    {Msg::GeneralTemplateRoot, "Vorgabe für neue Bearbeiter"},
    {Msg::GeneralTemplateMissing, "Kann den zq-Vorgabeordner @@1,ZQ-Vorgabeordner@@ nicht finden."},
    {Msg::DirectoryMissing, "Ein Verzeichnis@@n@@@@1,Verzeichnispfad@@@@n@@existiert nicht."},
};

}  // namespace

// Gives the template as it stands in the table, with its markers. It suits texts that have none,
// such as captions; for others messageText is the way, as the user would otherwise see the @@
// signs. The result is a string of its own, so callers may alter it without touching the table.
QString GetMsg(Msg id) {
    // Goes through the rows from the top and compares the id member of each. If an identifier were
    // entered twice, the upper row would win and the lower one would never be shown. The search is
    // linear, which is of no weight for a table of this size and for texts shown to a person.
    const auto* found = std::ranges::find(templates, id, &Template::id);
    // The end of the table is no row, so it must not be read from; this check has to come before
    // the text is used. An identifier that was forgotten is thus reported by its number and does
    // not pass as an empty message. An entry whose text is deliberately empty, such as Msg::Empty,
    // is a find like any other and does not throw.
    if (found == std::end(templates))
        throw core::Error(
            QString("mZQMessages->GetMsg: Für ZQMessageID %1 keine Messagestring gefunden.").arg(static_cast<int>(id)));
    // The conversion to QString happens here, on return, and copies the literal's characters out
    // of the table.
    return found->text;
}

// The usual way to a finished text. Values are matched to the markers by position alone, so their
// order counts: InsertDiskOf with the values 2 and 5 asks for disk 2 of 5, and swapped values
// would ask for disk 5 of 2. Texts without numbered markers can be asked for without values and
// still need this call if they contain line breaks.
QString messageText(Msg id, const core::Variant::Array& values) {
    // An unknown identifier throws in GetMsg, before any value is filled in, and the exception
    // passes on to the caller.
    return corelib::ConvertMsg(GetMsg(id), values);
}

}  // namespace projmod
