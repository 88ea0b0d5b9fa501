/// A net whose window settings are damaged part way through still opens: the settings are kept as a copy, the
/// defaults apply, the user is told once, and the net itself is shown and can be saved.
#include "example_window.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace neteditor {
namespace {

// Each case damages one spot in a fresh copy of the example's files and opens that copy in a
// second window. The example net has to be saved first, because the copies are taken from the
// files on disk. The net in the fixture's own window stays untouched and serves as the measure for
// the element count.
class DamagedSettings : public ExampleWindow {
protected:
    /// The example's files copied beside it under `name`, its settings with the `nth` match of `from` made `to`.
    QString damagedCopy(const QString& name, const QString& from, const QString& to, int nth) {
        const QString other = testing_support::tempPath(name + "/Haus");
        QDir().mkpath(QFileInfo(other).path());
        for (const char* ending : {"_rcd.zq3", "_rcf.zq3", "_rc_pic.zq3"}) {
            if (QFileInfo::exists(base + ending)) {
                EXPECT_TRUE(QFile::copy(base + ending, other + ending));
            }
        }
        QFile file(other + "_rcf.zq3");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // The settings are UTF-16, so the length in characters is half the number of bytes.
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        // A negative `nth` counts from the end: -1 is the last match.
        qsizetype at = nth < 0 ? text.size() : -1;
        // The loop runs once per match to pass: 40 takes 41 forward searches from the start, and
        // -3 takes three backward searches from the end.
        for (int i = 0; i <= (nth < 0 ? -nth - 1 : nth); ++i) {
            // Each search starts one character past the last match, or before it when going
            // backwards, so the same match is not found twice.
            at = nth < 0 ? text.lastIndexOf(from, at - 1) : text.indexOf(from, at + 1);
            if (at < 0) {
                // ASSERT macros need a void function, so a missing match is recorded as a failure
                // here and the copy is returned undamaged.
                ADD_FAILURE() << "no " << nth << ". " << from.toStdString() << " in the settings";
                return other;
            }
        }
        // Only this one match changes. The text may get shorter, as when an empty replacement
        // merges two items, so the file is rewritten whole.
        text.replace(at, from.size(), to);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return other;
    }
};

TEST_F(DamagedSettings, ANetWhoseSettingsAreDamagedPartWayOrInAColouringOpensWithTheDefaults) {
    view().save();
    ASSERT_TRUE(QFileInfo::exists(base + "_rcf.zq3"));
    const struct {
        const char* where;
        const char* from;
        const char* to;
        int nth;
    } cases[] = {
        {"a flag item of the first list", "<inscriptionElemPart><visible", "<inscriptionElemPart><Xisible", 0},
        {"a flag item further on", "<inscriptionElemPart><visible", "<inscriptionElemPart><Xisible", 40},
        {"a flag item of the last list", "<inscriptionElemPart><visible", "<inscriptionElemPart><Xisible", -3},
        {"a flag item's unit kind", "<unitKind", "<unitXind", 25},
        {"two flag items run together", "</inscriptionElemPart><inscriptionElemPart>", "", 30},
        {"a colour description", "<colorDesc><name", "<colorDesc><Xame", 3},
        {"the last colour description", "<colorDesc><name", "<colorDesc><Xame", -1},
        {"a colour description's frame in letters", "<frame V=\"-1\"/><visible", "<frame V=\"dick\"/><visible", -1},
        {"a colour level of a number in letters", "<type V=\"F\"/><small><color V=\"765\"/><level V=\"0\"/>",
         "<type V=\"F\"/><small><color V=\"765\"/><level V=\"dick\"/>", 0},
        {"a colour level of a number left empty", "<type V=\"F\"/><small><color V=\"765\"/><level V=\"0\"/>",
         "<type V=\"F\"/><small><color V=\"765\"/><level V=\"\"/>", -1},
        {"a colour description's entry in letters", "<elem V=\"2\"/><type", "<elem V=\"dick\"/><type", 0},
    };
    core::RecordingUi& ui = testing_support::ui();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A folder of its own for each case keeps a ".damaged" file left by an earlier case from
        // satisfying the check below.
        const QString other = damagedCopy(QStringLiteral("Kopie%1").arg(++n), c.from, c.to, c.nth);
        // The recorder is shared by all cases, and the count below must see only this opening's
        // messages.
        ui.messages.clear();
        // This window hides the fixture's member of the same name, but view() still returns the
        // fixture's net.
        MainWindow window;
        ASSERT_TRUE(window.openNet(other)) << ui.shown().toStdString();
        ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
        EXPECT_TRUE(ui.messages.front().text.contains("Einstellungen des Netzes")) << ui.shown().toStdString();
        EXPECT_TRUE(QFileInfo::exists(other + "_rcf.zq3.damaged"));
        auto* shown = window.findChild<netview::NetView*>();
        ASSERT_TRUE(shown);
        const auto count = [](netview::NetView& v) {
            int n = 0;
            for ([[maybe_unused]] bldmodel::ZqElementsABC_t_* e : v.container().elements())
                ++n;
            return n;
        };
        EXPECT_EQ(count(*shown), count(view()));
        // The picture is thrown away; grabbing it makes the view paint itself with the default
        // settings.
        shown->grab();
        EXPECT_TRUE(shown->save()) << ui.shown().toStdString();
    }
}

}  // namespace
}  // namespace neteditor
