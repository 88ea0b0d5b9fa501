// A failure inside a routine of the module reaches the user behind the routine's place, in the words the user
// has always read there.
#include "pipecalc/vdi/sample_valves.h"
#include "valve_window.h"
#include "valvemod/import/import_dialog.h"
#include "valvemod/reports/print_dialog.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

namespace valvemod {
namespace {

using testing::StartsWith;

/// Fails every message it is asked to show, so that the routine showing it fails right there, and keeps the
/// errors.
class FailingUi final : public core::Ui {
public:
    std::vector<std::string> errors;

    core::Answer message(const core::Message& message) override { throw core::Error("kein Dialog: " + message.text); }
    void showError(const core::ErrorReport& report) override { errors.push_back(report.description.toStdString()); }
    QString chooseFile(const core::FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override {}
};

class FailurePlaces : public ValveWindow {
protected:
    void expectOneError(const char* place, const char* cause) {
        ASSERT_EQ(failing.errors.size(), 1u);
        EXPECT_THAT(failing.errors.front(), StartsWith(std::string(place) + ": kein Dialog: " + cause));
        failing.errors.clear();
    }

    FailingUi failing;
};

TEST_F(FailurePlaces, TheSizingNamesTheSheetAndItsHandlerWhicheverStepFails) {
    operatingData();
    {
        const core::UiScope scope(failing);
        // Refused by the handler of the input, before the sizing starts.
        enter("zqtbEinMassenstrom", "-5");
    }
    expectOneError("Auslegung->cmRapidval_DoCalc", "Der Massenstrom kann nicht negativ sein.");
    {
        const core::UiScope scope(failing);
        // Refused by the sizing itself.
        enter("zqtbEinTRuecklauf", "55");
    }
    expectOneError("Auslegung->cmRapidval_DoCalc", "Vorlauftemperatur und Rücklauftemperatur");
}

TEST_F(FailurePlaces, TheImportNamesItsDialogAndTheRoutine) {
    const QString folder = testing_support::tempPath("Import");
    QDir().mkpath(folder);
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    {
        const core::UiScope scope(failing);
        dialog.setFolder(folder + "/fehlt");
    }
    expectOneError("frmImport3805_t_->FillZqDsHerst", "Der Pfad");

    QFile file(QDir(folder).filePath("a.tga"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pipecalc::sampleValveFile());
    file.close();
    dialog.setFolder(folder);
    ASSERT_EQ(dialog.rows()->GetCountRows(), 1);
    dialog.rows()->setVA(4, 0, true);
    {
        const core::UiScope scope(failing);
        // The catalogue holds the sample already: the question whether to overwrite it fails.
        dialog.cmdEinlesen_Click();
    }
    expectOneError("frmImport3805_t_->cmdEinlesen_Click", "Die Kurzbezeichnung 'Bei' ist bereits vorhanden.");
}

}  // namespace
}  // namespace valvemod

namespace valvemod {
namespace {

/// The module's print dialog over a report that cannot be made.
class FailingReport : public frmRVPrint_t_ {
public:
    using frmRVPrint_t_::frmRVPrint_t_;
    void addParts(printout::ReportFrame&) override { throw core::Error("Rechenfehler"); }
};

TEST_F(ValveWindow, EachPrintButtonNamesItsFailureAsTheModuleAlwaysHas) {
    const std::pair<const char*, const char*> cases[] = {
        {"Drucken...", "m_RVPrint_t_->cmdPrint_Click: Rechenfehler"},
        {"Vorschau ...", "m_RVPrint: Rechenfehler"},
        {"Export...", "m_RVPrint->cmdExport_Click: Rechenfehler"},
    };
    for (const auto& [button, message] : cases) {
        FailingReport dialog(opened->main->data());
        testing_support::show(dialog);
        testing_support::click(dialog, button);
        ASSERT_EQ(testing_support::ui().errors.size(), 1u) << button;
        EXPECT_THAT(testing_support::ui().errors.front().description.toStdString(), StartsWith(message)) << button;
        EXPECT_FALSE(dialog.isVisible()) << button;
        testing_support::ui().errors.clear();
    }
}

}  // namespace
}  // namespace valvemod
