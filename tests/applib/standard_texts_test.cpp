/// Qt's own buttons and dialogs read German on a machine that has neither a German locale nor Qt's translations, as
/// this test program has, and each box still answers with the button that was pressed.
#include "applib/windows/standard_texts.h"
#include "applib/windows/window_ui.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace applib {
namespace {

using namespace testing_support;
using core::Answer;
using core::Buttons;

/// The captions of the dialog's buttons from left to right, without their mnemonics.
QStringList captions(const QDialog& dialog) {
    // Only visible buttons lying directly in a button box count, which leaves out the tool buttons
    // of a file dialog and standard buttons that are hidden.
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && qobject_cast<QDialogButtonBox*>(button->parentWidget()))
            shown << button;
    // findChildren knows nothing of places on the screen. Global coordinates make buttons
    // comparable whatever their parent.
    std::ranges::sort(shown, {}, [](const QAbstractButton* button) { return button->mapToGlobal(QPoint()).x(); });
    QStringList texts;
    // text() returns a copy, so taking out the ampersand leaves the button itself unchanged.
    for (const QAbstractButton* button : shown)
        texts << button->text().remove('&');
    return texts;
}

TEST(StandardTexts, EveryKindOfBoxOffersGermanButtonsAndAnswersWithThePressedOne) {
    // Captions and answers belong together by position: in the last case the third caption,
    // "Ignorieren", must give the third answer, Ignore. A new entry has to keep both lists in the
    // same order.
    const struct {
        Buttons buttons;
        QStringList captions;
        std::vector<Answer> answers;
    } cases[] = {
        {Buttons::Ok, {"OK"}, {Answer::Ok}},
        {Buttons::OkCancel, {"OK", "Abbrechen"}, {Answer::Ok, Answer::Cancel}},
        {Buttons::YesNo, {"Ja", "Nein"}, {Answer::Yes, Answer::No}},
        {Buttons::YesNoCancel, {"Ja", "Nein", "Abbrechen"}, {Answer::Yes, Answer::No, Answer::Cancel}},
        {Buttons::RetryCancel, {"Wiederholen", "Abbrechen"}, {Answer::Retry, Answer::Cancel}},
        {Buttons::AbortRetryIgnore,
         {"Beenden", "Wiederholen", "Ignorieren"},
         {Answer::Abort, Answer::Retry, Answer::Ignore}},
    };
    WindowUi windows;
    for (const auto& [buttons, expected, answers] : cases) {
        // A box closes with the first button pressed, so it is opened once for each of its
        // answers.
        for (std::size_t pressed = 0; pressed < answers.size(); ++pressed) {
            // The handler must be waiting before message() is called, because that call blocks
            // until the box is answered.
            const NextDialog dialog([&](QDialog& shown) {
                // The platform may order the buttons its own way; each is found by its caption.
                EXPECT_THAT(captions(shown), testing::UnorderedElementsAreArray(expected))
                    << expected.join(' ').toStdString();
                click(shown, expected.at(static_cast<qsizetype>(pressed)));
            });
            EXPECT_EQ(windows.message({"Soll das ausgewählte Element gelöscht werden?", core::Icon::Question, buttons}),
                      answers.at(pressed))
                << expected.at(static_cast<qsizetype>(pressed)).toStdString();
            EXPECT_TRUE(dialog.opened());
        }
    }
}

TEST(StandardTexts, InEnglishQtsOwnButtonsStayEnglishAndComeBackGermanWithGerman) {
    WindowUi windows;
    // Opens a Yes/No box in the given language and returns its captions. The texts are installed
    // again after each change of language, since the captions of Qt's own buttons come from them.
    const auto captionsIn = [&](core::Language language) {
        core::setLanguage(language);
        installStandardTexts();
        QStringList read;
        const NextDialog dialog([&](QDialog& shown) {
            read = captions(shown);
            // value(0) gives an empty string if no button was found, where at(0) would be out of
            // range.
            click(shown, read.value(0));
        });
        windows.message({"Delete the selected element?", core::Icon::Question, Buttons::YesNo});
        EXPECT_TRUE(dialog.opened());
        return read;
    };
    EXPECT_THAT(captionsIn(core::Language::English), testing::UnorderedElementsAre("Yes", "No"));
    // German comes second on purpose: it shows that the English texts can be replaced again, and
    // it leaves German set for the tests that follow.
    EXPECT_THAT(captionsIn(core::Language::German), testing::UnorderedElementsAre("Ja", "Nein"));
}

TEST(StandardTexts, TheFileDialogReadsGermanWhenOpeningAndWhenSaving) {
    const QTemporaryDir folder;
    core::writeFile(folder.path() + "/Netz_rcd.zq3", "x");
    using Kind = core::FileRequest::Kind;
    // The accepting button is the only caption that differs between opening and saving; the labels
    // checked below are the same for both.
    const struct {
        Kind kind;
        QString accept;
    } cases[] = {{Kind::Open, "Öffnen"}, {Kind::Save, "Speichern"}};
    WindowUi windows;
    for (const auto& [kind, accept] : cases) {
        // The handler only reads and presses nothing, so the dialog ends without a choice and
        // chooseFile returns an empty string.
        const NextDialog dialog([&](QDialog& shown) {
            EXPECT_THAT(captions(shown), testing::UnorderedElementsAre(accept, "Abbrechen"));
            QStringList labels;
            for (const QLabel* label : shown.findChildren<QLabel*>())
                if (label->isVisible())
                    labels << label->text().remove('&');
            // A superset is enough, because the dialog may show other labels as well.
            EXPECT_THAT(labels, testing::IsSupersetOf({"Suchen in:", "Dateiname:", "Dateityp:"}))
                << labels.join('|').toStdString();
        });
        EXPECT_EQ(
            windows.chooseFile({.kind = kind, .title = "Netz", .start = folder.path(), .filter = "Netze (*.zq3)"}), "");
        EXPECT_TRUE(dialog.opened());
    }
}

/// The entries of a menu without their mnemonics and keys.
QStringList entries(const QMenu& menu) {
    QStringList texts;
    // Separators carry no text worth comparing. Qt writes the key after a tab in the entry's text,
    // so "Kopieren\tStrg+C" is cut down to "Kopieren".
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().remove('&').section('\t', 0, 0);
    return texts;
}

TEST(StandardTexts, TheMenusOfAFieldAndOfAModuleWindowAndTheKeyNamesReadGerman) {
    const WindowUi windows;
    QLineEdit field("Vorlauf");
    show(field);
    // Qt leaves the deletion of this menu to the caller. The system menu further down belongs to
    // its window and must not be deleted here.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    EXPECT_THAT(entries(*menu), testing::ElementsAre("Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                                     "Einfügen", "Löschen", "Alles auswählen"));
    QMdiArea area;
    // The area takes over the sub-window, and the sub-window the widget inside it, so neither is
    // deleted by hand.
    QMdiSubWindow* module = area.addSubWindow(new QWidget);
    show(area, {600, 400});
    EXPECT_THAT(entries(*module->systemMenu()),
                testing::ElementsAre("Wiederherstellen", "Verschieben", "Größe ändern", "Minimieren", "Maximieren",
                                     "Im Vordergrund", "Schließen"));
    // NativeText uses the translated key names; PortableText would read "Ctrl+V" in any language.
    EXPECT_EQ(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText), "Strg+V");
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_Insert).toString(QKeySequence::NativeText), "Umschalt+Einfg");
    // Written out in English, a key still reads.
    EXPECT_EQ(QKeySequence("Ctrl+Del"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

}  // namespace
}  // namespace applib
