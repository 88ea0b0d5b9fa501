/*
 * Holds German wordings for Qt's own interface texts in constant tables and serves them through a
 * translator of its own. installStandardTexts() is the way in: it keeps one GermanTexts object,
 * whose constructor copies the tables into a hash, and puts it in front of the application's other
 * translators or takes it out, as the program's language demands. While it is installed, Qt calls
 * translate() when it looks up a text, and one that the tables lack falls through to the next
 * translator and at last to Qt's English.
 */
#include "applib/windows/standard_texts.h"

#include "platform/core/locale.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTranslator>

namespace applib {
namespace {

/// One of Qt's texts, by the context and the English text that Qt asks for, and its German.
struct StandardText {
    // Qt's name for the place that asks, usually a class. It is half of the key, since one English
    // text may need several wordings: "&Close" is "&Schließen" for QGnomeTheme but "S&chließen"
    // for QMdiSubWindow, where the s already belongs to "Ver&schieben".
    const char* context;
    // The other half of the key, compared character by character with what Qt passes. Ampersands,
    // dots, line breaks and the trailing blank of "Show " all count, so "Open" and "&Open" are two
    // rows, and a row with a slip in it is never found.
    const char* english;
    // Read as UTF-8, which the umlauts and quotation marks need. A placeholder such as %1 has to
    // be kept, because Qt fills in the name or number after the lookup. The ampersand marks the
    // access key and may sit on another letter than in English, as in "&Size" and "&Größe ändern".
    const char* german;
};

// The buttons of message boxes and button boxes are asked of the platform's theme: the generic one, or that of a
// GNOME desktop. A box that offers "Abort" ends the work that failed, next to "Wiederholen" and "Ignorieren".
constexpr StandardText buttons[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Speichern"},
    {"QPlatformTheme", "Save All", "Alle speichern"},
    {"QPlatformTheme", "Open", "Öffnen"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja, &alle"},
    {"QPlatformTheme", "&No", "&Nein"},
    {"QPlatformTheme", "N&o to All", "N&ein, keine"},
    {"QPlatformTheme", "Abort", "Beenden"},
    {"QPlatformTheme", "Retry", "Wiederholen"},
    {"QPlatformTheme", "Ignore", "Ignorieren"},
    {"QPlatformTheme", "Close", "Schließen"},
    {"QPlatformTheme", "Cancel", "Abbrechen"},
    {"QPlatformTheme", "Discard", "Verwerfen"},
    {"QPlatformTheme", "Help", "Hilfe"},
    {"QPlatformTheme", "Apply", "Übernehmen"},
    {"QPlatformTheme", "Reset", "Zurücksetzen"},
    {"QPlatformTheme", "Restore Defaults", "Standardwerte"},
    {"QGnomeTheme", "&OK", "&OK"},
    {"QGnomeTheme", "&Save", "&Speichern"},
    {"QGnomeTheme", "&Cancel", "&Abbrechen"},
    {"QGnomeTheme", "&Close", "&Schließen"},
    {"QGnomeTheme", "Close without Saving", "Schließen ohne Speichern"},
    {"QProgressDialog", "Cancel", "Abbrechen"},
    {"QMessageBox", "Show Details...", "Details einblenden…"},
    {"QMessageBox", "Hide Details...", "Details ausblenden…"},
};

// Besides the dialog itself, its icon provider and its file model ask for these texts, each under
// its own context, which is why "Folder" and "Computer" stand here twice. The model's rows include
// the column captions. askFile() in window_ui.cpp reads the kind column's caption back to work out
// that column's width, so a longer German word there can widen the column.
constexpr StandardText fileDialog[] = {
    {"QFileDialog", "Look in:", "Suchen in:"},
    {"QFileDialog", "File &name:", "Datei&name:"},
    {"QFileDialog", "Files of type:", "Dateityp:"},
    {"QFileDialog", "Directory:", "Ordner:"},
    {"QFileDialog", "&Open", "Ö&ffnen"},
    {"QFileDialog", "&Save", "&Speichern"},
    {"QFileDialog", "&Choose", "&Auswählen"},
    {"QFileDialog", "Open", "Öffnen"},
    {"QFileDialog", "Save As", "Speichern unter"},
    {"QFileDialog", "Find Directory", "Ordner suchen"},
    {"QFileDialog", "Directories", "Ordner"},
    {"QFileDialog", "All Files (*)", "Alle Dateien (*)"},
    {"QFileDialog", "All files (*)", "Alle Dateien (*)"},
    {"QFileDialog", "Back", "Zurück"},
    {"QFileDialog", "Go back", "Zurück"},
    {"QFileDialog", "Forward", "Vor"},
    {"QFileDialog", "Go forward", "Vor"},
    {"QFileDialog", "Parent Directory", "Übergeordneter Ordner"},
    {"QFileDialog", "Go to the parent directory", "Zum übergeordneten Ordner"},
    {"QFileDialog", "Create New Folder", "Neuen Ordner anlegen"},
    {"QFileDialog", "Create a New Folder", "Einen neuen Ordner anlegen"},
    {"QFileDialog", "List View", "Liste"},
    {"QFileDialog", "Change to list view mode", "Als Liste zeigen"},
    {"QFileDialog", "Detail View", "Details"},
    {"QFileDialog", "Change to detail view mode", "Mit Details zeigen"},
    {"QFileDialog", "Sidebar", "Seitenleiste"},
    {"QFileDialog", "List of places and bookmarks", "Orte und Lesezeichen"},
    {"QFileDialog", "Files", "Dateien"},
    {"QFileDialog", "Recent Places", "Zuletzt besucht"},
    {"QFileDialog", "&Rename", "&Umbenennen"},
    {"QFileDialog", "&Delete", "&Löschen"},
    {"QFileDialog", "Show &hidden files", "&Versteckte Dateien zeigen"},
    {"QFileDialog", "&New Folder", "&Neuer Ordner"},
    {"QFileDialog", "New Folder", "Neuer Ordner"},
    {"QFileDialog", "Delete", "Löschen"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Soll „%1“ wirklich gelöscht werden?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "„%1“ ist schreibgeschützt.\nSoll es trotzdem gelöscht werden?"},
    {"QFileDialog", "Could not delete directory.", "Der Ordner konnte nicht gelöscht werden."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 gibt es schon.\nSoll es ersetzt werden?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nDie Datei wurde nicht gefunden.\nBitte prüfen Sie den Dateinamen."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDer Ordner wurde nicht gefunden.\nBitte prüfen Sie den Ordnernamen."},
    {"QFileDialog", "My Computer", "Arbeitsplatz"},
    {"QFileDialog", "Computer", "Computer"},
    {"QFileDialog", "Drive", "Laufwerk"},
    {"QFileDialog", "File", "Datei"},
    {"QFileDialog", "File Folder", "Dateiordner"},
    {"QFileDialog", "Folder", "Ordner"},
    {"QFileDialog", "Alias", "Alias"},
    {"QFileDialog", "Shortcut", "Verknüpfung"},
    {"QFileDialog", "Unknown", "Unbekannt"},
    {"QFileDialog", "Show ", "Spalte "},
    {"QAbstractFileIconProvider", "Drive", "Laufwerk"},
    {"QAbstractFileIconProvider", "File", "Datei"},
    {"QAbstractFileIconProvider", "Folder", "Ordner"},
    {"QAbstractFileIconProvider", "Shortcut", "Verknüpfung"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Unknown", "Unbekannt"},
    {"QFileSystemModel", "Name", "Name"},
    {"QFileSystemModel", "Size", "Größe"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Kind", "Art"},
    {"QFileSystemModel", "Date Modified", "Geändert am"},
    {"QFileSystemModel", "My Computer", "Arbeitsplatz"},
    {"QFileSystemModel", "Computer", "Computer"},
    {"QFileSystemModel", "Invalid filename", "Ungültiger Dateiname"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation "
     "marks.",
     "<b>Der Name „%1“ kann nicht verwendet werden.</b><p>Versuchen Sie einen anderen Namen, mit weniger Zeichen "
     "oder ohne Satzzeichen."},
    {"QFileSystemModel", "%1 TB", "%1 TB"},
    {"QFileSystemModel", "%1 GB", "%1 GB"},
    {"QFileSystemModel", "%1 MB", "%1 MB"},
    {"QFileSystemModel", "%1 KB", "%1 KB"},
    {"QFileSystemModel", "%1 bytes", "%1 Byte"},
    {"QLocale", "bytes", "Byte"},
};

// The menus of text fields and number fields, of scroll bars and of the module windows, and the buttons of docked
// windows and of the module windows' title bars.
constexpr StandardText menus[] = {
    {"QMdiSubWindow", "&Restore", "&Wiederherstellen"},
    {"QMdiSubWindow", "&Move", "Ver&schieben"},
    {"QMdiSubWindow", "&Size", "&Größe ändern"},
    {"QMdiSubWindow", "Mi&nimize", "Mi&nimieren"},
    {"QMdiSubWindow", "Ma&ximize", "Ma&ximieren"},
    {"QMdiSubWindow", "Stay on &Top", "Im &Vordergrund"},
    {"QMdiSubWindow", "&Close", "S&chließen"},
    {"QMdiSubWindow", "Minimize", "Minimieren"},
    {"QMdiSubWindow", "Maximize", "Maximieren"},
    {"QMdiSubWindow", "Restore Down", "Verkleinern"},
    {"QMdiSubWindow", "Restore", "Wiederherstellen"},
    {"QMdiSubWindow", "Close", "Schließen"},
    {"QMdiSubWindow", "Help", "Hilfe"},
    {"QMdiSubWindow", "Menu", "Menü"},
    {"QDockWidget", "Float", "Lösen"},
    {"QDockWidget", "Close", "Schließen"},
    {"QDockWidget", "Undocks and re-attaches the dock widget", "Löst das Fenster und fügt es wieder an"},
    {"QDockWidget", "Closes the dock widget", "Schließt das Fenster"},
    {"QLineEdit", "&Undo", "&Rückgängig"},
    {"QLineEdit", "&Redo", "Wieder&herstellen"},
    {"QLineEdit", "Cu&t", "&Ausschneiden"},
    {"QLineEdit", "&Copy", "&Kopieren"},
    {"QLineEdit", "&Paste", "E&infügen"},
    {"QLineEdit", "Delete", "Löschen"},
    {"QLineEdit", "Select All", "Alles auswählen"},
    {"QWidgetTextControl", "&Undo", "&Rückgängig"},
    {"QWidgetTextControl", "&Redo", "Wieder&herstellen"},
    {"QWidgetTextControl", "Cu&t", "&Ausschneiden"},
    {"QWidgetTextControl", "&Copy", "&Kopieren"},
    {"QWidgetTextControl", "Copy &Link Location", "&Link-Adresse kopieren"},
    {"QWidgetTextControl", "&Paste", "E&infügen"},
    {"QWidgetTextControl", "Delete", "Löschen"},
    {"QWidgetTextControl", "Select All", "Alles auswählen"},
    {"QAbstractSpinBox", "&Select All", "&Alles auswählen"},
    {"QAbstractSpinBox", "&Step up", "&Erhöhen"},
    {"QAbstractSpinBox", "Step &down", "Er&niedrigen"},
    {"QScrollBar", "Scroll here", "Hierher scrollen"},
    {"QScrollBar", "Left edge", "Linker Rand"},
    {"QScrollBar", "Top", "Anfang"},
    {"QScrollBar", "Right edge", "Rechter Rand"},
    {"QScrollBar", "Bottom", "Ende"},
    {"QScrollBar", "Page left", "Eine Seite nach links"},
    {"QScrollBar", "Page up", "Eine Seite nach oben"},
    {"QScrollBar", "Page right", "Eine Seite nach rechts"},
    {"QScrollBar", "Page down", "Eine Seite nach unten"},
    {"QScrollBar", "Scroll left", "Nach links scrollen"},
    {"QScrollBar", "Scroll up", "Nach oben scrollen"},
    {"QScrollBar", "Scroll right", "Nach rechts scrollen"},
    {"QScrollBar", "Scroll down", "Nach unten scrollen"},
};

// The names of keys in menus and tool tips, as a German keyboard labels them. Key sequences read from text still
// understand the English names as well.
constexpr StandardText keys[] = {
    {"QShortcut", "Ctrl", "Strg"},       {"QShortcut", "Shift", "Umschalt"},
    {"QShortcut", "Alt", "Alt"},         {"QShortcut", "Meta", "Meta"},
    {"QShortcut", "Del", "Entf"},        {"QShortcut", "Delete", "Entf"},
    {"QShortcut", "Ins", "Einfg"},       {"QShortcut", "Insert", "Einfg"},
    {"QShortcut", "Esc", "Esc"},         {"QShortcut", "Backspace", "Rücktaste"},
    {"QShortcut", "Return", "Eingabe"},  {"QShortcut", "Enter", "Enter"},
    {"QShortcut", "Space", "Leertaste"}, {"QShortcut", "Home", "Pos1"},
    {"QShortcut", "End", "Ende"},        {"QShortcut", "PgUp", "Bild auf"},
    {"QShortcut", "PgDown", "Bild ab"},  {"QShortcut", "Left", "Links"},
    {"QShortcut", "Right", "Rechts"},    {"QShortcut", "Up", "Hoch"},
    {"QShortcut", "Down", "Runter"},     {"QShortcut", "Tab", "Tab"},
    {"QShortcut", "Print", "Druck"},     {"QShortcut", "Pause", "Pause"},
};

// Answers Qt's lookups from memory, with no translation file loaded. It therefore overrides the
// functions of QTranslator that would otherwise go by such a file, translate() and isEmpty().
// Making and installing the object is left to installStandardTexts().
class GermanTexts final : public QTranslator {
public:
    // Copies the tables into the hash once, so that a lookup need not search them row by row.
    // Should two rows share context and English text, the later one wins, as insert() replaces the
    // earlier value.
    explicit GermanTexts(QObject* parent) : QTranslator(parent) {
        // The arrays differ in length and so in type; as spans they fit into one list. A new table
        // must be named here too, or its rows are never found.
        for (const auto& table : {std::span<const StandardText>(buttons), std::span<const StandardText>(fileDialog),
                                  std::span<const StandardText>(menus), std::span<const StandardText>(keys)})
            for (const StandardText& text : table)
                german_.insert({QLatin1String(text.context), QLatin1String(text.english)},
                               QString::fromUtf8(text.german));
    }

    // The two unnamed parameters, the disambiguation and the number for plural forms, play no
    // part, so lookups that differ only in those get the same German. A null string as the result
    // means that the text is not known here, and Qt goes on to the next translator.
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        if (!context || !sourceText)
            return {};
        // For a missing key value() gives a default-made QString, which is null; an empty but
        // non-null one would count as a translation and blank the text. "Retry" under
        // "QPlatformTheme" gives "Wiederholen", while under "QMessageBox" it is in no table and is
        // passed on.
        return german_.value({QLatin1String(context), QLatin1String(sourceText)});
    }

    // With no file loaded, the base class would report an empty translator, and for such a one
    // installTranslator() returns false and sends no LanguageChange event.
    bool isEmpty() const override { return false; }

private:
    // Leads from context and English text to the German. It is filled in the constructor and only
    // read afterwards, so translate() needs no lock.
    QHash<std::pair<QString, QString>, QString> german_;
};

}  // namespace

// Takes the translator out first in either language and puts it back only for German. Nothing here
// watches the language, so after a change of core::language() the function has to be called again.
void installStandardTexts() {
    // The application owns the object, and the QPointer turns null by itself when the object is
    // deleted; a plain pointer would dangle at the next call. In English the object stays alive
    // outside Qt's list, ready for a return to German.
    static QPointer<GermanTexts> texts;
    // A translator installed again would be asked twice; taken out first, it is asked first.
    if (texts)
        QCoreApplication::removeTranslator(texts);
    // In English, Qt's own texts are already the program's.
    if (core::language() != core::Language::German)
        return;
    // As a child of the application it is deleted along with it, so the QApplication must exist
    // before the call that makes it.
    if (!texts)
        texts = new GermanTexts(qApp);
    // Qt puts the newest translator in front of the others and sends the application a
    // LanguageChange event, at which standing widgets can fetch their texts anew.
    QCoreApplication::installTranslator(texts);
}

}  // namespace applib
