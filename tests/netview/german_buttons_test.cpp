/// The net window's questions, its dialogs and its file dialog offer German buttons on a machine without a German
/// locale or Qt's translations, as this test program is, and each still does what its button says.
#include "applib/windows/window_ui.h"
#include "netview/dialogs.h"
#include "netview/start_values_form.h"
#include "support/windows.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace netview {
namespace {

using namespace testing_support;

// Gathers the texts from every button box at any depth of the dialog. The '&' that marks a
// shortcut letter is taken out, so "&Ja" would compare as "Ja". The order follows the box's
// layout, so callers compare without regard to order.
QStringList captions(const QDialog& dialog) {
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            texts << button->text().remove('&');
    return texts;
}

class GermanButtons : public testing::Test {
protected:
    // Stays declared before `scope`, which is built from it: members are destroyed in reverse
    // order, so the scope ends while `windows` still exists.
    applib::WindowUi windows;
    const core::UiScope scope{windows};
    NetDialogs dialogs{nullptr};
};

TEST_F(GermanButtons, TheQuestionToDeleteReadsJaAndNeinAndOnlyJaDeletes) {
    for (const QString answer : {"Ja", "Nein"}) {
        // Set up before the question is asked, since the call below returns only with the answer
        // this handler clicks.
        const NextDialog dialog([&](QDialog& shown) {
            EXPECT_THAT(captions(shown), testing::UnorderedElementsAre("Ja", "Nein"));
            click(shown, answer);
        });
        EXPECT_EQ(dialogs.queryDelSelection(1), answer == "Ja") << answer.toStdString();
        // For "Nein" the expected result is false, which a question that never appeared could give
        // as well.
        EXPECT_TRUE(dialog.opened());
    }
}

TEST_F(GermanButtons, TheDialogsOfferOkAndAbbrechenAndTheFileDialogSpeichern) {
    QDialog plain;
    okCancel(plain);
    EXPECT_THAT(captions(plain), testing::UnorderedElementsAre("OK", "Abbrechen"));

    pipecalc::RcNetStartData data;
    data.setDefaultConsumerConditions();
    // Never shown: the captions are read from the form as constructed.
    const StartValuesForm form(data);
    EXPECT_THAT(captions(form), testing::UnorderedElementsAre("OK", "Abbrechen"));

    const QTemporaryDir folder;
    const NextDialog dialog([&](QDialog& shown) {
        EXPECT_THAT(captions(shown), testing::UnorderedElementsAre("Speichern", "Abbrechen"));
        click(shown, "Abbrechen");
    });
    // Cancelling gives an empty name, not the proposed one.
    EXPECT_EQ(dialogs.askDxfFileName(folder.filePath("Netz.dxf")), "");
    EXPECT_TRUE(dialog.opened());
}

TEST_F(GermanButtons, ADxfFileNameTypedWithoutItsEndingGetsIt) {
    const QTemporaryDir folder;
    // "Export" gains the ending, while "Plan.dxf" must not become "Plan.dxf.dxf".
    for (const auto& [typed, written] : {std::pair{"Export", "Export.dxf"}, std::pair{"Plan.dxf", "Plan.dxf"}}) {
        const NextDialog dialog([&](QDialog& shown) {
            // The object name of the name field in Qt's own file dialog; a native dialog would
            // have no such child.
            auto* name = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            click(shown, "Speichern");
        });
        EXPECT_EQ(dialogs.askDxfFileName(folder.filePath("Netz.dxf")).toStdString(),
                  folder.filePath(written).toStdString());
    }
}

}  // namespace
}  // namespace netview
