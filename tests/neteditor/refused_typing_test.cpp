/// A number the data form refuses, left in its field when the net is to go from the window ("Neu…", "Öffnen…", the
/// close): the refusal is told with the question whether the typing is to go. "Ja" drops it and the command goes
/// on, "Nein" leaves it in its field to be put right, and the net stays.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/net/example_net.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace neteditor {
namespace {

using testing_support::ui;

class RefusedTyping : public ExampleWindow {
protected:
    netview::MaskForm& mask() { return *window.findChild<netview::MaskForm*>(); }

    /// A pipe's first number field with `text` typed into it, and the focus gone back to the drawing.
    QLineEdit* leaveTyped(const QString& text) {
        std::uint32_t pipe = 0;
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
                pipe = e->getId();
        mask().showElement(pipe);
        QLineEdit* field = nullptr;
        for (QLineEdit* line : mask().findChildren<QLineEdit*>())
            if (!field && line->isEnabled() && !line->isReadOnly() && core::parseNumber(line->text()))
                field = line;
        if (!field)
            return nullptr;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        view().setFocus();
        return field;
    }
    /// Triggers the menu entry; a file dialog it opens gets `file`, or is cancelled when `file` is empty.
    void trigger(const QString& menu, const QString& file) {
        QAction* action = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == menu)
                action = a;
        ASSERT_TRUE(action) << menu.toStdString();
        QTimer::singleShot(0, [file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (!file.isEmpty()) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        action->trigger();
    }
};

TEST_F(RefusedTyping, NeuOeffnenAndTheCloseAskWhetherToDropItAndGoOnOnlyWithJa) {
    QApplication::setActiveWindow(&window);
    const QString other = testing_support::tempPath("Andere/Schule");
    QDir().mkpath(QFileInfo(other).absolutePath());
    pipecalc::createExampleNet(other + "_rcd.zq3");
    const QString fresh = testing_support::tempPath("Netz/Neubau");
    const QByteArray stored = core::readFile(base + "_rcd.zq3");
    enum class Command { New, Open, Close };
    const struct {
        Command command;
        const char* then;  ///< what the question says the dropping is for
    } cases[] = {{Command::New, "ein neues Netz angelegt werden kann"},
                 {Command::Open, "ein anderes Netz geöffnet werden kann"},
                 {Command::Close, "das Fenster geschlossen werden kann"}};
    for (const auto& c : cases) {
        for (const core::Answer answer : {core::Answer::No, core::Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << c.then << (answer == core::Answer::Yes ? ", Ja" : ", Nein"));
            if (view().basePath() != base) {
                ASSERT_TRUE(window.openNet(base));
            }
            window.show();
            QLineEdit* field = leaveTyped("12o0");
            ASSERT_NE(field, nullptr);
            const QString title = window.windowTitle();
            ui().messages.clear();
            ui().answers.push_back(answer);
            bool closed = false;
            if (c.command == Command::New)
                trigger("&Neu…", fresh);
            else if (c.command == Command::Open)
                trigger("Ö&ffnen…", other + "_rcd.zq3");
            else
                closed = window.close();

            // One box: what the form refuses and the question, "Nein" first; nothing else is asked, since the net
            // itself was not changed.
            ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
            const core::Message& asked = ui().messages.front();
            EXPECT_TRUE(asked.text.contains("\"12o0\"")) << asked.text.toStdString();
            EXPECT_TRUE(asked.text.contains(QStringLiteral("verworfen werden, damit %1?").arg(c.then)))
                << asked.text.toStdString();
            EXPECT_EQ(asked.buttons, core::Buttons::YesNo);
            EXPECT_EQ(asked.defaultButton, 1);
            EXPECT_EQ(asked.title, title);
            if (answer == core::Answer::No) {
                EXPECT_EQ(view().basePath(), base) << "the net stays";
                EXPECT_FALSE(closed);
                EXPECT_EQ(field->text(), "12o0") << "the typing stays to be put right";
                EXPECT_TRUE(mask().hasTyped());
                continue;
            }
            EXPECT_FALSE(mask().hasTyped());
            EXPECT_EQ(core::readFile(base + "_rcd.zq3"), stored) << "nothing of the typing is taken";
            if (c.command == Command::New) {
                EXPECT_EQ(view().basePath(), fresh);
                EXPECT_EQ(window.findChild<QLabel*>("outcome")->text(),
                          QStringLiteral("Neues, leeres Netz angelegt: %1").arg(QDir::toNativeSeparators(fresh)));
            } else if (c.command == Command::Open) {
                EXPECT_EQ(view().basePath(), other);
            } else {
                EXPECT_TRUE(closed);
            }
        }
    }
}

// "Speichern" with a number the form refuses saves nothing and says so on the status line too, where an earlier
// save's word stood; the typing stays to be put right.
TEST_F(RefusedTyping, ASaveTheFormStopsLeavesNoSavedWordStanding) {
    QApplication::setActiveWindow(&window);
    window.show();
    QLineEdit* field = leaveTyped("850");
    ASSERT_NE(field, nullptr);
    trigger("&Speichern", QString());
    QLabel* outcome = window.findChild<QLabel*>("outcome");
    ASSERT_EQ(outcome->text(), "Das Netz wurde gespeichert.");
    const QByteArray stored = core::readFile(base + "_rcd.zq3");

    field = leaveTyped("12o0");
    ASSERT_NE(field, nullptr);
    ui().messages.clear();
    trigger("&Speichern", QString());
    EXPECT_EQ(core::readFile(base + "_rcd.zq3"), stored);
    EXPECT_EQ(outcome->text(), "Das Netz wurde nicht gespeichert.");
    // One box says what was refused and that nothing was saved.
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_TRUE(ui().messages.front().text.contains("\"12o0\"")) << ui().shown().toStdString();
    EXPECT_TRUE(ui().messages.front().text.endsWith("Das Netz wurde nicht gespeichert.")) << ui().shown().toStdString();
    EXPECT_EQ(field->text(), "12o0");
}

// A take that fails on the element itself (here a calculation kind the root does not know, which no list of the form
// offers) has shown its own error: the save says on the status line that it stopped, with no second box that would
// have nothing to tell but that.
TEST_F(RefusedTyping, ASaveStoppedByATakeFailingOnTheElementShowsOnlyThatFailure) {
    QApplication::setActiveWindow(&window);
    window.show();
    std::uint32_t root = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (!root && e->getKind() == std::uint32_t(pipecalc::RcElem_ROOT))
            root = e->getId();
    ASSERT_NE(root, 0u);
    mask().showElement(root);
    QComboBox* kind = nullptr;
    for (QLabel* label : mask().findChildren<QLabel*>())
        if (label->text() == "Berechnungsart")
            if (auto* form = qobject_cast<QFormLayout*>(label->parentWidget()->layout())) {
                int row = -1;
                QFormLayout::ItemRole role;
                form->getWidgetPosition(label, &row, &role);
                if (QLayoutItem* field = row < 0 ? nullptr : form->itemAt(row, QFormLayout::FieldRole))
                    kind = qobject_cast<QComboBox*>(field->widget());
            }
    ASSERT_TRUE(kind);
    kind->addItem("?", 99);
    kind->setCurrentIndex(kind->count() - 1);
    ASSERT_TRUE(mask().hasTyped());
    const QByteArray stored = core::readFile(base + "_rcd.zq3");
    ui().messages.clear();
    ui().errors.clear();
    trigger("&Speichern", QString());
    EXPECT_EQ(core::readFile(base + "_rcd.zq3"), stored);
    EXPECT_EQ(window.findChild<QLabel*>("outcome")->text(), "Das Netz wurde nicht gespeichert.");
    EXPECT_EQ(ui().errors.size(), 1u) << ui().shown().toStdString();
    EXPECT_TRUE(ui().messages.empty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace neteditor
