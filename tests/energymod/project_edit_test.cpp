#include "example_window.h"

#include <QComboBox>

namespace energymod {
namespace {

using namespace testing_support;

class ProjectEdit : public ExampleWindow {
protected:
    std::vector<energycalc::EvVariante_t_> variants() const { return StoredResults(data()).variants; }
};

// The project's use and its number of full storeys are read by the calculation of every variant. An edit of either
// on the project page brings every variant's stored figures up to date in the same step: afterwards a click on
// either variant, which calculates it afresh, finds nothing to change.
TEST_F(ProjectEdit, AnEditOfTheProjectRecalculatesEveryVariantAndALookChangesNothing) {
    const std::function<void()> edits[] = {
        [this] {
            auto& storeys = get<QLineEdit>("zqtbVollgeschosse");
            storeys.setFocus();
            storeys.selectAll();
            type("5");
            QTest::keyClick(&storeys, Qt::Key_Tab);
        },
        [this] {
            auto& use = get<QComboBox>("zqcbGebaeudeart");
            use.setFocus();
            QTest::keyClick(&use, Qt::Key_Down);
        },
    };
    for (int edit = 0; edit < std::ssize(edits); ++edit) {
        SCOPED_TRACE(edit);
        select(CVLIndizes_t_("Standard"));
        select(CVLIndizes_t_());
        const auto before = variants();
        edits[edit]();
        settle();
        const auto edited = variants();
        ASSERT_EQ(edited.size(), 2U);
        for (std::size_t row = 0; row < edited.size(); ++row)
            EXPECT_NE(edited[row].fQh, before[row].fQh) << edited[row].Variante.toStdString();

        for (const QString variant : {"Effizienz", "Standard"}) {
            select(CVLIndizes_t_(variant));
            const auto looked = variants();
            for (std::size_t row = 0; row < looked.size(); ++row) {
                SCOPED_TRACE(looked[row].Variante.toStdString() + " after a click on " + variant.toStdString());
                EXPECT_EQ(looked[row].feP, edited[row].feP);
                EXPECT_EQ(looked[row].fQh, edited[row].fQh);
                EXPECT_EQ(looked[row], edited[row]);
            }
        }
    }
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace energymod
