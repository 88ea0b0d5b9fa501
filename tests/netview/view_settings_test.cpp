#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "corelib/xml/document.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "netview/palette.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/default_labels.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "platform/core/recording_ui.h"
#include "shown_kinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace netview;

namespace {

class LabelledNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        view = std::make_unique<NetView>();
        view->resize(800, 600);
        view->open(folder.filePath("net"), nullptr);
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (auto* pipe = dynamic_cast<pipecalc::RcRR_t_*>(e))
                pipes.push_back(pipe);
        ASSERT_GE(pipes.size(), 3u);
    }
    bldmodel::ZqLinkContainer_t_& link() { return view->link(); }
    corelib::CZqXml& xml() { return link().settings(); }

    QTemporaryDir folder;
    std::unique_ptr<NetView> view;
    std::vector<pipecalc::RcRR_t_*> pipes;
};

}  // namespace

TEST_F(LabelledNet, ANetOpensWithItsFlagTablesAndEachKindShowsItsNumber) {
    const bldmodel::ZqElementInfo_t_* pipeList = link().labels().aFlagInfo.find(pipes[0]->inscriptionList());
    ASSERT_TRUE(pipeList);
    // A new window shows no kind's flag; switched on, a kind shows its number.
    EXPECT_FALSE(pipeList->bVisible);
    netview_tests::showEveryKind(*view);
    pipeList = link().labels().aFlagInfo.find(pipes[0]->inscriptionList());
    ASSERT_TRUE(pipeList);
    EXPECT_TRUE(pipeList->bVisible);
    EXPECT_EQ(pipeList->aList.at(0).eName, pipecalc::RcFlagName_Nr);
    EXPECT_EQ(view->container().installationInfo().aInscriptionList.size(), 4u);

    // Flags go on and off through the settings document, which keeps the switch.
    const bool before = view->container().installationInfo().bVisible;
    link().invertFlags();
    EXPECT_NE(view->container().installationInfo().bVisible, before);
    FlagSettings stored;
    ASSERT_TRUE(stored.read(xml()));
    EXPECT_EQ(stored.visible, !before);
}

// A window opened again reads the switches it was saved with and writes no defaults over them: the kind the user
// switched on in one list stays on there, every other kind stays off.
TEST_F(LabelledNet, AWindowOpenedAgainKeepsTheKindsSwitchedOnBefore) {
    const std::int32_t kindName = pipes[0]->inscriptionList();
    const auto shownKinds = [](const FlagSettings& s, std::size_t list) {
        std::set<std::int32_t> shown;
        for (const FlagKind& k : s.lists[list])
            if (k.element && k.visible)
                shown.insert(k.name);
        return shown;
    };
    FlagSettings settings;
    ASSERT_TRUE(settings.read(xml()));
    ASSERT_EQ(settings.lists.size(), 4u);
    for (FlagKind& k : settings.lists[0])
        if (k.element && k.name == kindName)
            k.visible = true;
    settings.write(xml());
    link().reloadFlags();
    ASSERT_TRUE(view->save());

    view = std::make_unique<NetView>();
    view->resize(800, 600);
    view->open(folder.filePath("net"), nullptr);
    FlagSettings read;
    ASSERT_TRUE(read.read(xml()));
    ASSERT_EQ(read.lists.size(), 4u);
    EXPECT_EQ(shownKinds(read, 0), std::set<std::int32_t>{kindName});
    EXPECT_EQ(shownKinds(read, 1), std::set<std::int32_t>{});
    const bldmodel::ZqElementInfo_t_* table = link().labels().aFlagInfo.find(kindName);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->bVisible);
}

TEST_F(LabelledNet, EditedFlagLinesComeBackIntoTheTables) {
    FlagSettings settings;
    ASSERT_TRUE(settings.read(xml()));
    ASSERT_EQ(settings.lists.size(), 4u);
    const std::int32_t kindName = pipes[0]->inscriptionList();
    // Only the first list is shown; its pipe entry gets its length line and loses its number.
    auto kind = std::find_if(settings.lists[0].begin(), settings.lists[0].end(),
                             [&](const FlagKind& k) { return k.name == kindName; });
    ASSERT_NE(kind, settings.lists[0].end());
    auto line = std::find_if(kind->lines.begin(), kind->lines.end(),
                             [](const FlagLine& l) { return l.name == pipecalc::RcFlagName_Laenge; });
    ASSERT_NE(line, kind->lines.end());
    line->visible = true;
    line->unitOn = true;
    kind->lines[0].visible = false;
    settings.write(xml());
    link().reloadFlags();

    const bldmodel::ZqElementInfo_t_* table = link().labels().aFlagInfo.find(kindName);
    ASSERT_TRUE(table);
    std::set<std::int32_t> shown;
    for (const bldmodel::ZqInfo_t_& item : table->aList)
        if (item.bVisible)
            shown.insert(item.eName);
    EXPECT_EQ(shown, std::set<std::int32_t>{pipecalc::RcFlagName_Laenge});
    // The other lists keep what they had.
    FlagSettings again;
    ASSERT_TRUE(again.read(xml()));
    EXPECT_TRUE(again.lists[1][std::size_t(kind - settings.lists[0].begin())].lines[0].visible);
}

TEST_F(LabelledNet, ColouringByVelocitySpreadsThePipesOverTheRainbow) {
    // Different speeds: the slowest pipe comes out blue, the fastest red, one between them in between.
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        pipes[k]->hold(pipecalc::RcHeld_Results);  // as a run leaves them
        pipes[k]->w = 0.1F * float(k + 1);
    }
    link().setColorDesc(pipecalc::RcColorName_Geschw);
    if (!view->container().colorElements().bVisible)
        link().invertColors();
    ASSERT_TRUE(view->container().colorElements().bVisible);

    bldmodel::Zq3dData_t_& doc = view->document();
    const std::int32_t base = bldmodel::ZqRainBowPaletteBase;
    const auto shown = [&](pipecalc::RcRR_t_* pipe) { return pipe->areaLook(doc).color.value_or(-1); };
    EXPECT_EQ(shown(pipes.front()), base + bldmodel::ZqRainBowColor_blue);
    EXPECT_EQ(shown(pipes.back()), base + bldmodel::ZqRainBowColor_red);
    const std::int32_t middle = shown(pipes[pipes.size() / 2]) - base;
    EXPECT_GT(middle, bldmodel::ZqRainBowColor_red);
    EXPECT_LT(middle, bldmodel::ZqRainBowColor_blue);

    // Off again, the pipes take their side colours back.
    link().invertColors();
    EXPECT_FALSE(pipes.front()->areaLook(doc).color);
    EXPECT_LT(pipes.front()->getColor(doc, 0), base);
}

TEST_F(LabelledNet, TheColourDialogsThresholdsGoIntoEveryEntryOfTheLine) {
    ColorSettings settings;
    ASSERT_TRUE(settings.read(xml()));
    ASSERT_EQ(settings.choices.size(), 12u);
    settings.current = pipecalc::RcColorName_Geschw;
    settings.readLevels(xml());
    ASSERT_TRUE(settings.hasLevels);
    settings.visible = false;  // the net's own bounds would replace the thresholds while colouring is on
    settings.below = 10;
    settings.above = 50;
    settings.same = -1;
    settings.write(xml());
    link().setColorDesc(link().currentColorDesc());
    EXPECT_EQ(link().currentColorDesc(), pipecalc::RcColorName_Geschw);

    // Value 20 between 10 (blue) and 50 (red): position 573, the colour (0, 192, 255).
    const bldmodel::ZqColorElementInfo_t_* entry = link().labels().aColorInfo.find(pipes[0]->inscriptionList());
    ASSERT_TRUE(entry);
    const auto item = std::find_if(entry->aList.begin(), entry->aList.end(),
                                   [](const bldmodel::ZqColorInfo_t_& i) { return i.bVisible; });
    ASSERT_NE(item, entry->aList.end());
    EXPECT_EQ(item->eName, pipecalc::RcFlagName_Geschw);
    const std::int32_t position =
        bldmodel::ZqInscriptionSettings_t_::conditionColor(*item, core::Variant(20.0F), bldmodel::ZqRainBowColor_black);
    EXPECT_EQ(position, 573);
    EXPECT_EQ(paletteColor(bldmodel::ZqRainBowPaletteBase + position), QColor(0, 192, 255));
    ColorSettings reread;
    ASSERT_TRUE(reread.read(xml()));
    EXPECT_EQ(reread.below, 10.0F);
    EXPECT_EQ(reread.above, 50.0F);
}

// Colouring switched on by a value takes its borders from the net before the picture is drawn: the pipes run
// from blue at the slowest to red at the fastest, with the blends between.
TEST_F(LabelledNet, ColouringByVelocityDrawsThePipesBetweenTheNetsBorders) {
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        pipes[i]->hold(pipecalc::RcHeld_Results);  // as a run leaves them
        pipes[i]->w = 0.1F * float(i + 1);
    }
    link().setColorDesc(pipecalc::RcColorName_Geschw);
    ASSERT_FALSE(view->container().colorElements().bVisible);
    link().invertColors();
    ASSERT_TRUE(view->container().colorElements().bVisible);
    std::set<std::int32_t> positions;
    for (const Primitive* p : view->store().sorted(false))
        if (p->color >= bldmodel::ZqRainBowPaletteBase && !p->rgb)
            positions.insert(p->color - bldmodel::ZqRainBowPaletteBase);
    // The other kinds have no velocity: they take the colour of the net's area, black.
    ASSERT_TRUE(positions.erase(bldmodel::ZqRainBowColor_black));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(*positions.begin(), bldmodel::ZqRainBowColor_red);
    EXPECT_EQ(*positions.rbegin(), bldmodel::ZqRainBowColor_blue);
    EXPECT_GE(positions.size(), std::min<std::size_t>(pipes.size(), 5));

    // A later calculation changes the values; reading the colouring again takes the new borders, and the
    // picture shows them.
    pipes.front()->w = 100;
    link().reloadColors();
    std::set<std::int32_t> again;
    for (const Primitive* p : view->store().sorted(false))
        if (p->color >= bldmodel::ZqRainBowPaletteBase && !p->rgb)
            again.insert(p->color - bldmodel::ZqRainBowPaletteBase);
    again.erase(bldmodel::ZqRainBowColor_black);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(*again.begin(), bldmodel::ZqRainBowColor_red);
    EXPECT_EQ(*again.rbegin(), bldmodel::ZqRainBowColor_blue);
    // All the others lie now near the slow end.
    EXPECT_GT(*std::next(again.begin()), bldmodel::ZqRainBowColor_cyan);
}

// A flag lies beside its element at every zoom, and showing everything shows the flags whole.
TEST_F(LabelledNet, FlagsLieBesideTheirElementsAndShowingAllKeepsThemInView) {
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    view->zoomAll();
    bldmodel::Zq3dData_t_& data = view->document();
    const std::int16_t set = data.getInfoRectIndex();
    const auto pixelBox = [&](const bldmodel::ZqRect_t_& r) {
        return QRectF(view->toPixel(bldmodel::ZqPoint_t_(r.x1, r.y1)), view->toPixel(bldmodel::ZqPoint_t_(r.x2, r.y2)))
            .normalized();
    };
    int flags = 0;
    for (auto* pipe : pipes) {
        // A straight run of pipes carries one flag, shown by one of its pieces.
        bldmodel::ZqElementList_t_ run;
        pipe->getInscriptionElem(&run);
        if (pipe->winData(data).aInscriptions[0].aLines.empty() &&
            std::ranges::any_of(run, [&](bldmodel::ZqElementsABC_t_* piece) {
                return piece != pipe && !piece->winData(data).aInscriptions[0].aLines.empty();
            }))
            continue;
        const bldmodel::ZqRect_t_* box = pipe->getInscriptionRect(0, set);
        ASSERT_TRUE(box && box->isJustified()) << pipe->getId();
        ++flags;
        const QRectF shown = pixelBox(*box);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(view->size())).contains(shown)) << pipe->getId();
        // Its nearest corner lies a few pixels from the middle of the pipe.
        std::uint16_t end = 0;
        const QPointF middle = view->toPixel(data.projectionStandard(pipe->getInscriptionStart(end, nullptr, set)));
        const double dx = std::max({0.0, shown.left() - middle.x(), middle.x() - shown.right()});
        const double dy = std::max({0.0, shown.top() - middle.y(), middle.y() - shown.bottom()});
        EXPECT_LT(std::hypot(dx, dy), 30.0) << pipe->getId();
    }
    EXPECT_GT(flags, 0);

    // The flag is found under the pointer, as the flag modes look for it.
    const bldmodel::ZqRect_t_* box = pipes.front()->getInscriptionRect(0, set);
    EXPECT_EQ(data.findInfoElement(box->center()), pipes.front());
}

TEST(Rainbow, PositionsGiveTheirColours) {
    const struct {
        std::int32_t position;
        QColor colour;
    } cases[] = {{0, QColor(255, 0, 0)},        {255, QColor(255, 255, 0)},   {383, QColor(0, 255, 0)},
                 {510, QColor(0, 255, 254)},    {765, QColor(0, 0, 255)},     {766, QColor(0, 0, 0)},
                 {1021, QColor(255, 255, 255)}, {256, QColor(254, 255, 0)},   {384, QColor(0, 255, 2)},
                 {-5, QColor(255, 0, 0)},       {1500, QColor(255, 255, 255)}};
    for (const auto& c : cases)
        EXPECT_EQ(rainbowColor(c.position), c.colour) << c.position;
}

// The group-data form shows the fields it is handed, proposes the scope it is given and hands back the one
// chosen; cancelling leaves the proposal.
TEST(GroupDataForm, ShowsTheFieldsAndGivesBackTheChosenScope) {
    for (const bool confirm : {true, false}) {
        corelib::CZqXml data(100);
        data.addLeave("scope", core::Variant(std::int32_t(1)));
        data.addBranch("names", [&] {
            data.addLeave("name", core::Variant(QStringLiteral("Länge")));
            data.addLeave("name", core::Variant(QStringLiteral("Nennweite")));
        });
        QStringList shown;
        bool proposedVisible = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* list = dialog->findChild<QListWidget*>("groupFields");
            for (int k = 0; list && k < list->count(); ++k)
                shown << list->item(k)->text();
            proposedVisible = dialog->findChild<QRadioButton*>("scope1")->isChecked();
            dialog->findChild<QRadioButton*>("scope2")->setChecked(true);
            confirm ? dialog->accept() : dialog->reject();
        });
        NetDialogs dialogs(nullptr);
        EXPECT_EQ(dialogs.editGroupData(data), confirm);
        EXPECT_EQ(shown, (QStringList{"Länge", "Nennweite"}));
        EXPECT_TRUE(proposedVisible);
        core::Variant scope;
        data.reset();
        ASSERT_TRUE(data.getFirstLeave("scope", scope));
        EXPECT_EQ(scope.toInt(), confirm ? 2 : 1);
    }
}

// The two helpers with a free text have a switch of their own in the flag dialog, and only there can the user
// show the universal pipe's text.
TEST_F(LabelledNet, TheFlagDialogSwitchesTheTextsOfTheGlobalFlagAndTheUniversalPipe) {
    QStringList kinds;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* tree = dialog->findChild<QTreeWidget*>("flagTree");
        ASSERT_TRUE(tree);
        for (int t = 0; t < tree->topLevelItemCount(); ++t) {
            QTreeWidgetItem* top = tree->topLevelItem(t);
            kinds << top->text(0);
            if (top->text(0) == QLatin1String("Universalrohr"))
                top->setCheckState(0, Qt::Checked);
        }
        dialog->accept();
    });
    NetDialogs dialogs(nullptr);
    ASSERT_TRUE(dialogs.editFlags(xml()));
    EXPECT_TRUE(kinds.contains("Globale Fahne"));
    ASSERT_TRUE(kinds.contains("Universalrohr"));
    link().reloadFlags();
    const bldmodel::ZqElementInfo_t_* pipe = link().labels().aFlagInfo.find(pipecalc::zqFlagNameUniversalPipe);
    const bldmodel::ZqElementInfo_t_* flag = link().labels().aFlagInfo.find(pipecalc::zqFlagNameGlobalFlag);
    ASSERT_TRUE(pipe && flag);
    EXPECT_TRUE(pipe->bVisible);
    EXPECT_TRUE(flag->bVisible);
}

// The turn form offers the mirror only where the drag gave a line to mirror at, and gives back what was chosen.
TEST(TurnForm, OffersTheMirrorOnlyWhenItIsPossible) {
    for (const bool possible : {true, false}) {
        bool mirrorEnabled = !possible;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* mirror = dialog->findChild<QCheckBox*>("mirror");
            ASSERT_TRUE(mirror);
            mirrorEnabled = mirror->isEnabled();
            mirror->setChecked(true);
            dialog->findChild<QDoubleSpinBox*>("angle")->setValue(45);
            dialog->findChild<QCheckBox*>("copy")->setChecked(true);
            dialog->accept();
        });
        bldmodel::ZqRotateMirror_t_ values;
        values.bMirrorPossible = possible;
        NetDialogs dialogs(nullptr);
        ASSERT_TRUE(dialogs.askRotateMirror(values));
        EXPECT_EQ(mirrorEnabled, possible);
        EXPECT_EQ(values.bMirror, possible);
        EXPECT_FLOAT_EQ(values.fAngle, 45);
        EXPECT_TRUE(values.bCopy);
    }
}

namespace {

// The window's questions and notices reach the user through the suite's `Ui`: each with its title, buttons and the
// answer offered first, and each question true only for "Ja".
TEST(WindowQuestions, GoThroughTheUiWithTheirButtonsAndTheAnswerOfferedFirst) {
    using core::Buttons;
    using core::Icon;
    const struct Case {
        const char* what;
        std::function<bool(NetDialogs&)> ask;
        const char* title;
        Icon icon;
        Buttons buttons;
        int first;
    } cases[] = {
        {"delete", [](NetDialogs& d) { return d.queryDelSelection(3); }, "Löschen", Icon::Question, Buttons::YesNo, 1},
        {"kept selection", [](NetDialogs& d) { return d.querySelection(false); }, "Auswahl", Icon::Question,
         Buttons::YesNo, 1},
        {"timed save", [](NetDialogs& d) { return d.querySaveNow("Netz", "/n/Haus"); }, "Speichern", Icon::Question,
         Buttons::YesNo, 1},
        {"all visible", [](NetDialogs& d) { return d.queryAllVisible(); }, "Ansicht", Icon::Question, Buttons::YesNo,
         1},
        {"root change", [](NetDialogs& d) { return d.allowRootChange(); }, "Netzwurzel", Icon::Question, Buttons::YesNo,
         0},
        {"no selection", [](NetDialogs& d) { return d.querySelection(true); }, "Auswahl", Icon::Information,
         Buttons::Ok, 0},
        {"no root", [](NetDialogs& d) { return d.noRoot(), false; }, "Netzwurzel", Icon::Information, Buttons::Ok, 0},
        {"dump", [](NetDialogs& d) { return d.saveFailed(), false; }, "Speichern", Icon::Warning, Buttons::Ok, 0},
    };
    core::RecordingUi ui;
    const core::UiScope scope(ui);
    NetDialogs dialogs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const core::Answer given : {core::Answer::Yes, core::Answer::No}) {
            ui.messages.clear();
            ui.answers = {given};
            const bool answer = c.ask(dialogs);
            ASSERT_EQ(ui.messages.size(), 1u);
            const core::Message& m = ui.messages.front();
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.icon, c.icon);
            EXPECT_EQ(m.buttons, c.buttons);
            EXPECT_EQ(m.defaultButton, c.first);
            if (c.buttons == Buttons::YesNo) {
                EXPECT_EQ(answer, given == core::Answer::Yes);
            }
        }
    }
    ui.messages.clear();
    dialogs.queryDelSelection(1);
    EXPECT_EQ(ui.messages.front().text, "Soll das ausgewählte Element gelöscht werden?");
    dialogs.queryDelSelection(4);
    EXPECT_EQ(ui.messages.back().text, "Sollen die 4 ausgewählten Elemente gelöscht werden?");
}

}  // namespace

namespace {

// Roots of the same name are told apart by their row: the root chosen is the one in the row picked, and each row
// names its root's element, so that the user can tell them apart too.
TEST(RootChoice, GivesTheRootOfTheChosenRowAlsoAmongEqualNames) {
    corelib::CZqXml roots(100);
    const QString elem = bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_elem);
    const QString name = bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_name);
    const QString visible = bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_visible);
    // The second root is the active one: it is offered, so that confirming at once keeps it (row -1: no pick).
    for (const std::int32_t id : {7, 12, 31})
        roots.addBranch(elem, id, [&] {
            roots.addLeave(name, QStringLiteral("Start"));
            roots.addLeave(visible, bldmodel::xmlSwitch(id == 12));
        });
    const struct {
        int row;
        bool confirm;
        std::uint32_t root;
    } cases[] = {{0, true, 7}, {1, true, 12}, {2, true, 31}, {1, false, 0}, {-1, true, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* choice = dialog->findChild<QComboBox*>("rootChoice");
            ASSERT_TRUE(choice);
            for (int i = 0; i < choice->count(); ++i)
                shown << choice->itemText(i);
            if (c.row >= 0)
                choice->setCurrentIndex(c.row);
            c.confirm ? dialog->accept() : dialog->reject();
        });
        NetDialogs dialogs(nullptr);
        EXPECT_EQ(dialogs.chooseRoot(roots.XML()), c.root);
        EXPECT_EQ(shown, (QStringList{"Start (Element 7)", "Start (Element 12)", "Start (Element 31)"}));
    }
}

}  // namespace
