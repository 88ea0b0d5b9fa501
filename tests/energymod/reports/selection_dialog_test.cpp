/*
 * Operates the print selection dialog through its captions and control names and compares what it
 * shows with the option record, the hub and the messages raised. The dialog brings its own print
 * driver, so the fixture closes the inherited one during a test. Windows opened from the dialog
 * are served by a handler that is set up before the click which opens them. Tests on printing note
 * the current variant's results beforehand and compare them once the work is done.
 */
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_selection.h"
#include "print_fixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>

namespace energymod {
namespace {

using namespace testing_support;

class PrintSelection : public Printing {
protected:
    // The base constructor has opened its driver; it is closed so that the dialog's own driver is
    // the one in use.
    PrintSelection() { close(); }
    // Runs before the base destructor, which then finds an open driver to free. The dialog was
    // local to the test body and is gone by now.
    ~PrintSelection() override { open(); }
};

TEST_F(PrintSelection, DependentChoicesFollowTheirLeadingOneAndKeepTheirValue) {
    frmAusdruck_t_ dialog(*data);
    show(dialog, {1280, 800});
    expectTidy(dialog, "print_selection");
    auto& comparison = control<QCheckBox>(dialog, "zqVergleich");
    EXPECT_FALSE(comparison.isEnabled());
    // Switches the leading choice on, which is what makes the comparison selectable in the next
    // step.
    click(dialog, "Projektdaten");
    EXPECT_TRUE(comparison.isEnabled());
    click(dialog, "Energie Vergleich");
    click(dialog, "Projektdaten");
    EXPECT_FALSE(comparison.isEnabled());
    EXPECT_TRUE(comparison.isChecked());
    // The stored option keeps the user's choice while its leading one is off. Whether the
    // comparison is printed depends on both, so the driver answers no although the flag is set.
    EXPECT_TRUE(dialog.EVPrint().ZqRsOptionen()->flag("bVergleich"));
    EXPECT_FALSE(dialog.EVPrint().DruckeVariantenvergleich());

    click(dialog, "alle Varianten");
    EXPECT_TRUE(dialog.EVPrint().DruckeAlleVarianten());
    dialog.reject();
}

TEST_F(PrintSelection, TheCertificatesValuesCanBeEditedOnlyWhileTheCertificateIsChosenAndSaySo) {
    frmAusdruck_t_ dialog(*data);
    show(dialog, {1280, 800});
    auto* pencil = dialog.findChild<QToolButton*>();
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(pencil->toolTip(), "Werte für Energiebedarfsausweis");
    const auto picture = [&] { return pencil->grab().toImage(); };
    // The stored choice is read and not assumed. Each click turns it round, so the test holds
    // whether the certificate is chosen at the start or not.
    const bool chosen = dialog.EVPrint().ZqRsOptionen()->flag("bErnergieAusweis");
    EXPECT_EQ(pencil->isEnabled(), chosen);
    // The picture is taken before the click, so the two images show the button in its two states.
    const QImage before = picture();
    click(dialog, "Energiebedarfsausweis (**)");
    EXPECT_EQ(pencil->isEnabled(), !chosen);
    // A pencil that cannot act must look so.
    EXPECT_NE(picture(), before);
    click(dialog, "Energiebedarfsausweis (**)");
    EXPECT_EQ(pencil->isEnabled(), chosen);
    dialog.reject();
}

TEST_F(PrintSelection, TheButtonsStandInTheFormsOrderWithoutTheHintsOfOtherModules) {
    frmAusdruck_t_ dialog(*data);
    show(dialog, {1280, 800});
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // findChildren follows the object tree and not the layout, so the buttons are sorted by their
    // height on the screen, from top to bottom.
    std::ranges::sort(buttons, {}, [](const QPushButton* button) { return button->mapToGlobal(QPoint()).y(); });
    QStringList captions;
    for (const QPushButton* button : buttons)
        captions << button->text();
    EXPECT_EQ(captions,
              QStringList({"Drucken...", "Vorschau ...", "Einrichten ...", "Export...", "Schließen", "Hilfe"}));
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("Druckumfang")) << label->text().toStdString();
    // The three notices stand under the buttons, on the tooltip's colour.
    const QLabel& notices = control<QLabel>(dialog, "notices");
    // After the sorting the last button is the help button. Both rectangles are converted to the
    // dialog's coordinates, because the widgets may have different parents.
    const QRect help(buttons.back()->mapTo(&dialog, QPoint()), buttons.back()->size());
    const QRect place(notices.mapTo(&dialog, QPoint()), notices.size());
    EXPECT_GT(place.top(), help.bottom());
    // The limits follow the button's size: the notices begin less than three button heights below
    // it and at most a quarter of its width further left. A button 100 wide allows 25.
    EXPECT_LT(place.top(), help.bottom() + 3 * help.height());
    EXPECT_GE(place.left(), help.left() - help.width() / 4);
    EXPECT_EQ(notices.palette().color(notices.backgroundRole()), notices.palette().color(QPalette::ToolTipBase));
    EXPECT_TRUE(notices.text().startsWith("(*) bei manueller Vorgabe"));
    // The hint on the components' detailed print is a plain label below the choices.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // The label is found by the start of its text, so the test does not depend on a control name.
    const auto hint = std::ranges::find_if(
        labels, [](const QLabel* label) { return label->text().startsWith("Die detaillierte Ausgabe der Bauteile"); });
    ASSERT_NE(hint, labels.end());
    EXPECT_FALSE((*hint)->autoFillBackground());
    dialog.reject();
}

TEST_F(PrintSelection, AfterPrintingTheCurrentVariantAndItsResultsAreBack) {
    select(CVLIndizes_t_("Standard"));
    data->calcEnEVAll();
    // Noted before the dialog exists, as the value that must be back after all variants have been
    // printed.
    const float standard = data->EVCalc4701().eP();
    {
        frmAusdruck_t_ dialog(*data);
        show(dialog);
        click(dialog, "alle Varianten");
        click(dialog, "Energiebedarfsausweis (**)");
        const QString pdf = tempPath("Ausdruck.pdf");
        // The handler works on the export window while the click on "Export..." has not yet
        // returned, so it must be in place before that click.
        const NextDialog exporting([&](QDialog& window) {
            click(window, "PDF - Format");
            window.findChild<QLineEdit*>()->setText(pdf);
            click(window, "Exportieren");
        });
        click(dialog, "Export...");
        EXPECT_TRUE(exporting.opened());
        EXPECT_TRUE(QFile::exists(pdf));
        dialog.reject();
    }
    // The dialog has been destroyed at this point, so the checks also cover what closing it does
    // to the hub.
    EXPECT_EQ(data->Variante()->text("Variante"), "Standard");
    EXPECT_EQ(data->EVCalc4701().eP(), standard);
}

TEST_F(PrintSelection, WhileAllVariantsArePrintedTheResultBoxKeepsTheFiguresOfTheCurrentOne) {
    select(CVLIndizes_t_("Standard"));
    const std::optional<energycalc::VariantResults> standard = data->calcEnEVAll();
    ASSERT_TRUE(standard);
    // What the result box is given to show.
    std::vector<double> shown;
    // Connected after the first calculation, so the list holds only what is sent while the dialog
    // is in use.
    const QMetaObject::Connection box =
        QObject::connect(&*data, &CData_t_::onCalcAll, [&](const energycalc::VariantResults& results) {
            shown.push_back(results.primaryEnergy.specific);
        });
    // Declared after `shown` and therefore run before that list is destroyed, so the handler
    // cannot write to it afterwards. It also disconnects when an assertion ends the test early.
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(box); });
    {
        frmAusdruck_t_ dialog(*data);
        show(dialog);
        click(dialog, "alle Varianten");
        click(dialog, "Energiebedarfsausweis (**)");
        std::vector<double> shownWithExportOpen;
        const NextDialog exporting([&](QDialog& window) {
            click(window, "PDF - Format");
            window.findChild<QLineEdit*>()->setText(tempPath("Ausdruck.pdf"));
            click(window, "Exportieren");
            // A copy taken while the export window is still open separates the figures sent during
            // the export from those sent once it closes.
            shownWithExportOpen = shown;
            window.reject();
        });
        click(dialog, "Export...");
        EXPECT_TRUE(exporting.opened());
        EXPECT_THAT(shownWithExportOpen, testing::Each(testing::DoubleEq(standard->primaryEnergy.specific)));
        dialog.reject();
    }
    // Each also holds for an empty list: the box may get no figures at all, but never those of
    // another variant.
    EXPECT_THAT(shown, testing::Each(testing::DoubleEq(standard->primaryEnergy.specific)));
    EXPECT_EQ(data->Variante()->text("Variante"), "Standard");
}

TEST_F(PrintSelection, AfterTheCertificatesValuesTheCurrentVariantsResultsAreBack) {
    // The order numbers settle which variant is printed first, so the certificate is expected to
    // show the value of Standard.
    testing_support::put(data->Variante(), {"Standard"}, {{"OrderNum", 1}});
    testing_support::put(data->Variante(), {"Effizienz"}, {{"OrderNum", 2}});
    select(CVLIndizes_t_("Standard"));
    data->calcEnEVAll();
    const float first = data->EVCalc4701().eP();
    // Selected last, so Effizienz is the current variant when the dialog opens.
    select(CVLIndizes_t_("Effizienz"));
    data->calcEnEVAll();
    const float efficient = data->EVCalc4701().eP();
    {
        frmAusdruck_t_ dialog(*data);
        show(dialog);
        click(dialog, "alle Varianten");
        click(dialog, "Energiebedarfsausweis (**)");
        // The values are those of the variant printed first, not of the chosen one.
        QString shown;
        const NextDialog values([&](QDialog& window) {
            // The field exists only while the window is open, so its text is copied out and
            // compared later.
            shown = control<QLineEdit>(window, "zqAnlagenaufwandszahl").text();
            window.reject();
        });
        dialog.editCertificate();
        EXPECT_TRUE(values.opened());
        EXPECT_EQ(shown, QLocale().toString(first, 'f', 2));
        // Makes sure that the two variants differ in the two digits shown; otherwise the check
        // before it would not tell which one was used.
        EXPECT_NE(shown, QLocale().toString(efficient, 'f', 2));
        EXPECT_EQ(data->Variante()->text("Variante"), "Effizienz");
        EXPECT_EQ(data->EVCalc4701().eP(), efficient);
        // A run through all variants leaves the result box on the chosen one as well.
        {
            const NextDialog exporting([](QDialog& window) { window.reject(); });
            click(dialog, "Export...");
        }
        EXPECT_EQ(data->Variante()->text("Variante"), "Effizienz");
        // The value stored in the variant's row is checked as well as the calculated one, since
        // the run through all variants could leave either behind.
        EXPECT_FLOAT_EQ(data->Variante()->single("feP"), efficient);
        dialog.reject();
    }
    EXPECT_EQ(data->Variante()->text("Variante"), "Effizienz");
    EXPECT_EQ(data->EVCalc4701().eP(), efficient);
}

TEST_F(PrintSelection, ACertificateWithoutAssessedPlantsIsOutputOnlyWhenTheUserSaysSo) {
    select(CVLIndizes_t_("Standard"));
    // The variant is named first, because killAnlage is told only which kinds of plant to remove.
    data->EVCalc4701().setVariante("Standard");
    data->EVCalc4701().killAnlage(plant::allPlants);
    frmAusdruck_t_ dialog(*data);
    show(dialog);
    click(dialog, "alle Varianten");
    click(dialog, "Energiebedarfsausweis (**)");
    {
        // The block ends this handler before the second attempt sets up its own. Here it is there
        // to show that no export window appears.
        const NextDialog exporting([](QDialog& window) { window.reject(); });
        click(dialog, "Export...");
        EXPECT_FALSE(exporting.opened());
    }
    // front needs at least one message, so the count is asserted first.
    ASSERT_EQ(ui().messages.size(), 1U);
    EXPECT_THAT(ui().messages.front().text, HasText("Anlagen der Variante \"Standard\" sind nicht bewertet"));
    EXPECT_TRUE(dialog.isVisible());

    // The answer is laid ready before the click, because the question comes up during it.
    ui().answers = {core::Answer::Yes};
    const NextDialog exporting([](QDialog& window) { window.reject(); });
    click(dialog, "Export...");
    EXPECT_TRUE(exporting.opened());
    ui().messages.clear();
    dialog.reject();
}

TEST_F(PrintSelection, TheCertificatesValuesSayThatThePlantsAreNotAssessed) {
    select(CVLIndizes_t_("Standard"));
    data->EVCalc4701().setVariante("Standard");
    data->EVCalc4701().killAnlage(plant::allPlants);
    frmAusdruck_t_ dialog(*data);
    show(dialog);
    click(dialog, "Energiebedarfsausweis (**)");
    const NextDialog values([](QDialog& window) {
        // Checked inside the handler, as the label exists only as long as the window does.
        EXPECT_THAT(control<QLabel>(window, "unassessed").text(), HasText("nicht bewertet"));
        // Nor is the final energy of the carriers calculated: its columns stay empty, as on the certificate.
        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        // Lets the change of tab take effect before the fields are read.
        settle();
        for (const char* name : {"zqtbBerechWertGebJPB", "zqAnlagenaufwandszahl", "zqtbEnBedAbs1", "zqtbEnBehGebVol1",
                                 "zqtbEnGebNutzAN1", "zqtbEnWohn1", "zqtbEnBedAbs2", "zqtbEnWohn2", "zqtbAntErneuEn"})
            EXPECT_EQ(control<QLineEdit>(window, name).text(), "") << name;
        window.reject();
    });
    dialog.editCertificate();
    EXPECT_TRUE(values.opened());
    dialog.reject();
}

TEST_F(PrintSelection, ASmallBuildingsCertificateNeedsNoPlants) {
    // Its primary energy is not assessed, so there is nothing that plants could leave missing.
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 90}});
    select(CVLIndizes_t_("Standard"));
    data->EVCalc4701().setVariante("Standard");
    data->EVCalc4701().killAnlage(plant::allPlants);
    frmAusdruck_t_ dialog(*data);
    show(dialog);
    click(dialog, "Energiebedarfsausweis (**)");
    const NextDialog values([](QDialog& window) {
        // The label is not created at all for such a building, which differs from a label with
        // empty text.
        EXPECT_EQ(window.findChild<QLabel*>("unassessed"), nullptr);
        window.reject();
    });
    dialog.editCertificate();
    EXPECT_TRUE(values.opened());
    {
        const NextDialog exporting([](QDialog& window) { window.reject(); });
        click(dialog, "Export...");
        EXPECT_TRUE(exporting.opened());
    }
    // Neither the values nor the export raised a question, although the variant has no plants
    // left.
    EXPECT_THAT(ui().messages, testing::IsEmpty());
    dialog.reject();
}

/// The text of the tooltip window that comes up with the mouse resting on `widget`.
QString toolTipOf(QWidget& widget) {
    // A point just inside the widget. The cursor and the event name the same place, so code that
    // asks for either finds the widget there.
    const QPoint position{4, 4};
    QCursor::setPos(widget.mapToGlobal(position));
    QHelpEvent event(QEvent::ToolTip, position, widget.mapToGlobal(position));
    // The event is sent directly, so the test need not wait for the system to notice a resting
    // mouse.
    QApplication::sendEvent(&widget, &event);
    const auto shown = []() -> const QLabel* {
        // The tooltip is a window of its own and no child of the widget, so all widgets are
        // searched for a visible label of that name.
        for (QWidget* window : QApplication::allWidgets())
            if (const auto* tip = qobject_cast<QLabel*>(window);
                tip && tip->objectName() == "frmToolTip" && tip->isVisible())
                return tip;
        return nullptr;
    };
    // It comes up a moment after the mouse has come to rest.
    std::ignore = QTest::qWaitFor([&] { return shown() != nullptr; }, 1000);
    // When nothing has come up within the second, the result is an empty string, which fails the
    // callers' startsWith. The label holds HTML, so its markup is removed before the text is
    // compared.
    return shown() ? QTextDocumentFragment::fromHtml(shown()->text()).toPlainText().trimmed() : QString();
}

TEST_F(PrintSelection, MarkedChoicesExplainTheirMarkInTheTooltip) {
    frmAusdruck_t_ dialog(*data);
    show(dialog);
    // Each control is paired with the start of the note for its mark; the rest of the text is not
    // compared.
    const std::pair<const char*, const char*> marks[] = {{"zqcbEvAusweis", "(**) bei manueller Vorgabe"},
                                                         {"zqcbMonatsbilanzDetails", "(*) bei manueller Vorgabe"},
                                                         {"zqStränge", "(***) Ausgabe erfolgt"}};
    for (const auto& [name, start] : marks)
        EXPECT_TRUE(toolTipOf(control<QCheckBox>(dialog, name)).startsWith(start)) << name;
    dialog.reject();
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(PrintSelection, AFailedPrintIsNamedByItsButtonClosesTheDialogAndKeepsTheEntries) {
    // The entry is emptied first, so the text found at the end must have been stored during this
    // test, in spite of the failed print.
    testing_support::put(data->Projekt(), {1}, {{"sEnergieausweis", QString()}});
    frmAusdruck_t_ dialog(*data);
    show(dialog);
    // No page of the printer has room for such a margin.
    dialog.EVPrint().ZqRsOptionen()->setValue("lPageTopMargin", 100'000'000);
    // The margin is written to the option record before the click, so the print starts with it.
    dialog.EVPrint().ZqRsOptionen()->update();
    // Errors from opening the dialog are dropped, so the last one looked at below comes from the
    // print.
    ui().errors.clear();
    {
        // Accepting the printer window lets the print go ahead and reach the margin it has no room
        // for.
        const NextDialog printer([](QDialog& window) { window.accept(); });
        click(dialog, "Drucken...");
    }
    // back needs at least one error, so an empty list ends the test here.
    ASSERT_FALSE(ui().errors.empty());
    EXPECT_THAT(ui().errors.back().description.toStdString(), testing::StartsWith("frmAusdruck_t_->cmdPrint_Click: "));
    // The test does not close the dialog itself; the failed print has to do it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(data->Projekt()->text("sEnergieausweis"), HasText("AdrFunk"));
    ui().errors.clear();
}

}  // namespace
}  // namespace energymod
