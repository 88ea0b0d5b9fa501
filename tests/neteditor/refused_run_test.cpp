/// A "Berechnen" the calculation refuses changes nothing: the results of the run before stay, and undoing the edit
/// that made the net fail gives back the bytes the net had before it.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <sstream>

namespace neteditor {
namespace {

class RefusedRun : public ExampleWindow {
protected:
    std::string stored() {
        std::ostringstream out(std::ios::binary);
        view().container().elements().saveStream(out, view().container().calcData()->nVersion);
        return std::move(out).str();
    }
    void calculate() { window.findChild<QAction*>("calculate")->trigger(); }
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    pipecalc::RcRR_t_* pipe(std::uint32_t id) {
        return dynamic_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    }
};

TEST_F(RefusedRun, LeavesTheResultsAndUndoGivesBackTheBytesBeforeTheEdit) {
    calculate();
    ASSERT_EQ(outcome(), "Die Berechnung ist ohne Meldungen abgeschlossen.");
    std::uint32_t id = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (auto* p = dynamic_cast<pipecalc::RcRR_t_*>(e); p && p->Ideal > 0) {
            id = p->getId();
            break;
        }
    ASSERT_TRUE(id);
    const float flow = pipe(id)->Ideal;
    const std::string before = stored();

    // A pipe series the catalogue does not hold: the run stops with an error.
    auto* form = window.findChild<netview::MaskForm*>();
    ASSERT_TRUE(form);
    form->showElement(id);
    auto* maker = qobject_cast<QLineEdit*>(form->editor(false, 6));
    ASSERT_TRUE(maker);
    maker->setText("ZZZ");
    ASSERT_TRUE(form->take());
    // Saved with the edit, the net has nothing left to save after a run that changes nothing.
    window.findChild<QAction*>("save")->trigger();
    ASSERT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    calculate();
    ASSERT_TRUE(outcome().startsWith("Die Berechnung hat ")) << outcome().toStdString();
    EXPECT_EQ(pipe(id)->Ideal, flow) << "the results of the run before stay";
    EXPECT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed))
        << "closing would offer to save a net the run did not change";

    view().undo();
    EXPECT_TRUE(stored() == before) << "undo gives back the net as it was before the edit";
    EXPECT_EQ(pipe(id)->Ideal, flow);
}

TEST_F(RefusedRun, AnUndoAfterARunLeavesTheNetNotCalculatedAndItsRedoCalculatedAgain) {
    const auto calculated = [&] {
        return view().container().calcData()->pCalcElementList->getFlag(
                   bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated) != 0;
    };
    std::uint32_t radiator = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (!radiator && e->getKind() == pipecalc::RcElem_RHK)
            radiator = e->getId();
    ASSERT_TRUE(radiator);
    auto* form = window.findChild<netview::MaskForm*>();
    form->showElement(radiator);
    qobject_cast<QLineEdit*>(form->editor(false, 7))->setText("2000");
    ASSERT_TRUE(form->take());
    calculate();
    ASSERT_EQ(outcome(), "Die Berechnung ist ohne Meldungen abgeschlossen.");
    ASSERT_TRUE(calculated());
    // The demand goes back; the results of the run stay until the next one, and the net counts as not calculated.
    view().undo();
    EXPECT_FALSE(calculated());
    // Done again, the demand is the one the run calculated with, and the radiator gets back the results it had.
    view().redo();
    EXPECT_TRUE(calculated());
}

}  // namespace
}  // namespace neteditor
