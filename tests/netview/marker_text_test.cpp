/// The free text of a global flag and of a universal pipe: the data form shows it when the flag is placed and when
/// either is clicked in the show mode, a take is one undo step, the text is drawn as the element's inscription and
/// comes back from the net file.
#include "bldmodel/net/virtual_elements.h"
#include "mouse_net.h"
#include "netview/mask_form.h"
#include "netview/net_window.h"
#include "netview/primitive_store.h"
#include "netview/view_settings.h"
#include "platform/core/recording_ui.h"
#include "scripted_dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class MarkerText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        open();
    }
    /// A window on the net of the folder, with its data form following the view as in the editor.
    void open() {
        mask.reset();
        window.reset();
        window = std::make_unique<netview::NetWindow>();
        window->widget()->resize(900, 700);
        window->widget()->show();
        window->init(folder.filePath("net"), &dialogs);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().setMoveModeOf(bldmodel::ZqMove_freeXY);
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        mask = std::make_unique<netview::MaskForm>(*window);
        QObject::connect(&view(), &netview::NetView::maskRequested, mask.get(), &netview::MaskForm::showElement);
        QObject::connect(&view(), &netview::NetView::maskClosed, mask.get(), &netview::MaskForm::clear);
        QObject::connect(&view(), &netview::NetView::undoStateChanged, mask.get(), [this] {
            if (mask->element())
                mask->showElement(mask->element());
        });
    }
    netview::NetView& view() { return window->Zq3d(); }
    template <class Kind>
    Kind* only() {
        Kind* found = nullptr;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (auto* k = dynamic_cast<Kind*>(e)) {
                EXPECT_EQ(found, nullptr) << "one element of the kind";
                found = k;
            }
        return found;
    }
    QPlainTextEdit* field() { return mask->findChild<QPlainTextEdit*>("s0"); }
    QString title() { return mask->findChild<QLabel*>("maskTitle")->text(); }
    std::size_t steps() { return view().container().undoStack().getCount(); }
    bool drawn(const QString& text) {
        for (const netview::Primitive* p : view().store().sorted(false))
            if ((p->kind == netview::Primitive::Text || p->kind == netview::Primitive::FixedText) && p->text == text)
                return true;
        return false;
    }
    void placeFlag(const ZqVectorLong_t_& at) {
        view().startMode(bldmodel::ZqMode_GlobalFlag);
        netview_tests::level(view(), at);
        netview_tests::click(view(), at);
        netview_tests::doubleClick(view(), at);
    }

    core::RecordingUi ui;
    core::UiScope scope{ui};
    QTemporaryDir folder;
    netview_tests::ScriptedDialogs dialogs;
    std::unique_ptr<netview::NetWindow> window;
    std::unique_ptr<netview::MaskForm> mask;
};

TEST_F(MarkerText, APlacedFlagAsksForItsTextWhichIsOneStepDrawnAndSavedWithTheNet) {
    placeFlag({2000, 2000, 0});
    auto* flag = only<bldmodel::ZqGlobalFlag_t_>();
    ASSERT_TRUE(flag);
    // The form of the new flag is open at once, with its one field, empty.
    ASSERT_EQ(mask->element(), flag->getId());
    EXPECT_EQ(title(), QStringLiteral("Globale Fahne %1").arg(flag->getId()));
    ASSERT_TRUE(field());
    EXPECT_TRUE(field()->toPlainText().isEmpty());

    if (!view().container().installationInfo().bVisible)
        view().link().invertFlags();
    const std::size_t before = steps();
    field()->setPlainText(QStringLiteral("Heizung Süd\nDruck prüfen"));
    ASSERT_TRUE(mask->take());
    EXPECT_EQ(flag->sInfo, QStringLiteral("Heizung Süd\nDruck prüfen"));
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(drawn(QStringLiteral("Heizung Süd")) && drawn(QStringLiteral("Druck prüfen")))
        << "each line of the text stands beside the flag";
    // Taken again unchanged, it is no step.
    ASSERT_TRUE(mask->take());
    EXPECT_EQ(steps(), before + 1);

    view().undo();
    EXPECT_TRUE(only<bldmodel::ZqGlobalFlag_t_>()->sInfo.isEmpty());
    EXPECT_TRUE(field()->toPlainText().isEmpty()) << "the form follows the undo";
    view().redo();
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Heizung Süd\nDruck prüfen"));

    ASSERT_TRUE(view().save());
    open();
    ASSERT_TRUE(only<bldmodel::ZqGlobalFlag_t_>());
    EXPECT_EQ(only<bldmodel::ZqGlobalFlag_t_>()->sInfo, QStringLiteral("Heizung Süd\nDruck prüfen"));
}

TEST_F(MarkerText, AUniversalPipeClickedInTheShowModeShowsItsTextAndRefusesWhatTheFileCannotHold) {
    const ZqVectorLong_t_ a{0, 0, 0};
    const ZqVectorLong_t_ b{4000, 0, 0};
    view().startMode(bldmodel::ZqMode_Universal);
    netview_tests::level(view(), a);
    netview_tests::click(view(), a);
    netview_tests::doubleClick(view(), a);
    netview_tests::moveTo(view(), b);
    netview_tests::click(view(), b);
    netview_tests::doubleClick(view(), b);
    auto* pipe = only<bldmodel::ZqUniversalPipe_t_>();
    ASSERT_TRUE(pipe);
    pipe->sInfo = QStringLiteral("Zuleitung\r\nKeller");

    view().startMode(bldmodel::ZqMode_Show);
    netview_tests::moveTo(view(), {2000, 1000, 0});
    netview_tests::click(view(), {2000, 0, 0});
    ASSERT_EQ(mask->element(), pipe->getId());
    EXPECT_EQ(title(), QStringLiteral("Universalrohr %1").arg(pipe->getId()));
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("Zuleitung\nKeller"));

    // Left as shown, the text keeps its stored line ends and no step is made.
    const std::size_t before = steps();
    ASSERT_TRUE(mask->take());
    EXPECT_EQ(pipe->sInfo, QStringLiteral("Zuleitung\r\nKeller"));
    EXPECT_EQ(steps(), before);

    // A sign beyond the file's code page would come back changed: refused, nothing taken, and the signs named,
    // each once, so that they can be found in a long text.
    field()->setPlainText(QStringLiteral("Ω-Leitung → Küche → Bad"));
    EXPECT_FALSE(mask->take());
    EXPECT_EQ(pipe->sInfo, QStringLiteral("Zuleitung\r\nKeller"));
    EXPECT_EQ(steps(), before);
    EXPECT_TRUE(ui.shown().contains(QStringLiteral("nicht speichern kann: „Ω“, „→“."))) << ui.shown().toStdString();

    field()->setPlainText(QStringLiteral("Vorlauf 70 °C, 5 €"));
    ASSERT_TRUE(mask->take());
    EXPECT_EQ(pipe->sInfo, QStringLiteral("Vorlauf 70 °C, 5 €"));
    EXPECT_EQ(steps(), before + 1);

    // A click beside it keeps the form.
    netview_tests::click(view(), {2000, 6000, 0});
    EXPECT_EQ(mask->element(), pipe->getId());
}

}  // namespace

namespace {

TEST_F(MarkerText, TheFormOfAFlagWhoseTextTheViewHidesSaysWhyUntilItShows) {
    // A new window shows no flags: the flag just placed shows its dot and no text, and its form says why.
    ASSERT_FALSE(view().container().installationInfo().bVisible);
    placeFlag({2000, 2000, 0});
    auto* flag = only<bldmodel::ZqGlobalFlag_t_>();
    ASSERT_TRUE(flag);
    const auto hidden = [&] {
        const auto* label = mask->findChild<QLabel*>("textHidden");
        return label && label->isVisibleTo(mask.get()) ? label->text() : QString();
    };
    EXPECT_TRUE(hidden().contains(QStringLiteral("„Ansicht → Beschriftung anzeigen“ aus"))) << hidden().toStdString();
    field()->setPlainText(QStringLiteral("Strang Nord"));
    ASSERT_TRUE(mask->take());
    EXPECT_FALSE(drawn(QStringLiteral("Strang Nord")));
    EXPECT_FALSE(hidden().isEmpty()) << "the take leaves the reason standing";

    // Switched on, the text stands beside the flag and the form has nothing to explain.
    view().link().invertFlags();
    EXPECT_TRUE(drawn(QStringLiteral("Strang Nord")));
    EXPECT_EQ(hidden(), QString());

    // The kind unticked in the flag settings, then the flag's own inscription switched off: each is named.
    const auto tickKind = [&](bool on) {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view().link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                if (kind.name == bldmodel::ZqFlagName_GlobalFlag)
                    kind.visible = on;
        settings.write(view().link().settings());
        view().link().reloadFlags();
    };
    tickKind(false);
    EXPECT_FALSE(drawn(QStringLiteral("Strang Nord")));
    EXPECT_TRUE(hidden().contains(QStringLiteral("„Globale Fahne“ in „Ansicht → Beschriftung…“ nicht angekreuzt")))
        << hidden().toStdString();
    tickKind(true);
    EXPECT_EQ(hidden(), QString());
    flag->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription);
    view().refresh();
    EXPECT_FALSE(drawn(QStringLiteral("Strang Nord")));
    EXPECT_TRUE(hidden().contains(QStringLiteral("„Beschriftung ein/aus“ ausgeschaltet"))) << hidden().toStdString();
}

TEST_F(MarkerText, AllShownTakesInTheFlagsThatMarkTheNet) {
    // Two markers far apart, the second one well outside the view of a new net.
    const ZqVectorLong_t_ near(0, 0, 0), far(60000, 40000, 0);
    placeFlag(near);
    placeFlag(far);
    view().startMode(bldmodel::ZqMode_Free);
    view().zoomAll();
    for (const ZqVectorLong_t_& at : {near, far})
        EXPECT_TRUE(view().rect().contains(netview_tests::pixelOf(view(), at)))
            << "the marker at " << netview_tests::text(at) << " is in the picture";
}

}  // namespace
