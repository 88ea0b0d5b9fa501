#include "energymod/tree/element_store.h"
#include "example_window.h"

#include <QComboBox>
#include <QRegularExpression>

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

// Standard's hot-water strand holds a storage of a type that the standard does not know, so Standard cannot be
// calculated, and a third variant has nothing in it yet. An edit of the use, made with Effizienz current, still
// recalculates Effizienz and the empty variant; the failure names Standard, whose figures stay. The result box shows
// Effizienz's figures, and a click on its node changes none of them.
TEST_F(ProjectEdit, AVariantThatCannotBeCalculatedIsNamedAndStopsNoOther) {
    tree().store().create({.m_sVariante = "Leer"});
    tree().UpdateTree();
    auto strands = data().Strang();
    ASSERT_TRUE(strands->readBlockOf({"Standard", "TW", "Strang 1"}));
    QString document = strands->text("XML");
    const QRegularExpressionMatch storageType =
        QRegularExpression("<Speicher>.*?<Typ V=\"(\\d+)\"", QRegularExpression::DotMatchesEverythingOption)
            .match(document);
    ASSERT_TRUE(storageType.hasMatch()) << document.toStdString();
    document.replace(storageType.capturedStart(1), storageType.capturedLength(1), "9");
    testing_support::put(strands, {"Standard", "TW", "Strang 1"}, {{"XML", document}});
    const auto row = [](const std::vector<energycalc::EvVariante_t_>& rows, const QString& variant) {
        const auto found = std::ranges::find(rows, variant, &energycalc::EvVariante_t_::Variante);
        return found != rows.end() ? *found : energycalc::EvVariante_t_{};
    };

    select(CVLIndizes_t_("Effizienz"));
    select(CVLIndizes_t_());
    ui().errors.clear();
    const auto before = variants();
    auto& use = get<QComboBox>("zqcbGebaeudeart");
    use.setFocus();
    QTest::keyClick(&use, Qt::Key_Down);
    settle();

    const auto edited = variants();
    ASSERT_EQ(ui().errors.size(), 1U) << ui().shown().toStdString();
    EXPECT_TRUE(ui().errors.front().description.startsWith("Variante 'Standard': "))
        << ui().errors.front().description.toStdString();
    EXPECT_EQ(row(edited, "Standard"), row(before, "Standard"));
    EXPECT_NE(row(edited, "Effizienz").feP, row(before, "Effizienz").feP);
    EXPECT_EQ(data().Variante()->text("Variante"), "Effizienz");
    EXPECT_EQ(shown("zqeP"), QLocale().toString(row(edited, "Effizienz").feP, 'f', 3));

    ui().errors.clear();
    select(CVLIndizes_t_("Effizienz"));
    EXPECT_EQ(row(variants(), "Effizienz"), row(edited, "Effizienz"));
    EXPECT_EQ(row(variants(), "Leer"), row(edited, "Leer"));
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace energymod
