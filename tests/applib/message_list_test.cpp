#include "applib/windows/message_list.h"

#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "support/windows.h"

namespace applib {
namespace {

using namespace testing_support;

TEST(MessageList, LeadsFromARowToItsMessageAndItsHelp) {
    gridctl::CGridctlCtrl window({.CountCols = 2, .AllowAddNew = false, .AllowUpdate = false});
    CZqErrList list;
    std::vector<int> selected;
    QObject::connect(&list, &CZqErrList::ZqErrSelect,
                     [&](const corelib::CZqErrMsg& message) { selected.push_back(message.m_lNum); });
    list.addError({corelib::ZqModulEV, 3, corelib::ZqErrKindWarning, "Das Volumen ist 0."});
    list.addError({corelib::ZqModulEV, 15, corelib::ZqErrKindFatal, "Die Richtung fehlt."});
    for (int pass = 0; pass < 2; ++pass)
        list.setZqTGrErr(window);
    show(window, {400, 200});

    const QPoint second = window.engine().cellRect({1, 1}).center();
    QTest::mouseClick(window.engine().viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(window.engine().viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(window.engine().viewport(), Qt::LeftButton, {}, second);
    EXPECT_THAT(selected, testing::ElementsAre(15));
    press(Qt::Key_F1);
    EXPECT_THAT(ui().helpTopics, testing::ElementsAre("#60015"));

    list.clear();
    EXPECT_EQ(window.engine().sheet().rowCount(), 0);
}

}  // namespace
}  // namespace applib
