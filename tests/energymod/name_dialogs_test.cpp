/// The name boxes of the variants tree's dialogs hold 30 characters: a longer name is refused whole with the bell by
/// every road it may come, never cut to its first 30 characters without a sign.
#include "window_fixture.h"

#include "energymod/tree/dialogs.h"
#include "support/text_roads.h"

#include <QLineEdit>

namespace energymod {
namespace {

using namespace testing_support;
using support::Outcome;

class NameDialogs : public EnergyWindow {
protected:
    Features features() override { return {}; }

    /// Every road into each of the dialog's `boxes`, with a name that fits and one a character longer.
    void overfill(QDialog& dialog, std::initializer_list<const char*> boxes) const {
        const QString fits = QString("Nordfassade ").repeated(3).left(longestName);
        ASSERT_EQ(fits.size(), 30);
        for (const char* box : boxes) {
            SCOPED_TRACE(box);
            auto& field = control<QLineEdit>(dialog, box);
            support::bringByEveryRoad(field, fits + u'X', {fits, 1}, {"", 1}, ui().beeps);
            support::bringByEveryRoad(field, fits, {fits, 0}, {fits, 0}, ui().beeps);
        }
    }
};

TEST_F(NameDialogs, EveryNameBoxRefusesWholeWithTheBellWhatItHasNoRoomForByEveryRoad) {
    {
        const NextDialog named([&](QDialog& dialog) {
            overfill(dialog, {"zqtbVariante", "zqtbFassade", "zqtbTrinkwasser", "zqtbHeizung"});
            click(dialog, "Abbruch");
        });
        EXPECT_FALSE(frmVLNewElem::GetNewIndizes({}, tree().store()));
        EXPECT_TRUE(named.opened());
    }
    {
        const NextDialog copied([&](QDialog& dialog) {
            overfill(dialog, {"zqtbDestVariante"});
            click(dialog, "Abbruch");
        });
        const CVLIndizes_t_ variant("Variante 1");
        EXPECT_FALSE(frmVLCopy::GetCopyInd(variant, tree().store(), variant));
        EXPECT_TRUE(copied.opened());
    }
    const NextDialog moved([&](QDialog& dialog) {
        overfill(dialog, {"zqtbNewIndex"});
        click(dialog, "Abbruch");
    });
    EXPECT_EQ(frmVLNewMoveIndex::GetNewIndex(), "");
    EXPECT_TRUE(moved.opened());
}

TEST_F(NameDialogs, ANodesNameInTheTreeTakesAKeyOf30CharactersWithOrWithoutItsCaption) {
    const QString fits = QString("Altbau ").repeated(5).left(longestName);
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    select(CVLIndizes_t_("Variante 1"));
    show(window());
    tree().view().setFocus();
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    support::bringByEveryRoad(*editor, fits + u'X', {fits, 1}, {"", 1}, ui().beeps);
    support::bringByEveryRoad(*editor, "Variante : " + fits, {"Variante : " + fits, 0}, {"Variante : " + fits, 0},
                              ui().beeps);
    press(Qt::Key_Return);
    settle();
    EXPECT_TRUE(tree().store().exists(CVLIndizes_t_(fits)));
    EXPECT_FALSE(tree().store().exists(CVLIndizes_t_("Variante 1")));
}

}  // namespace
}  // namespace energymod
