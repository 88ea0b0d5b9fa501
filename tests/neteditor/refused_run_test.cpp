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
    calculate();
    ASSERT_TRUE(outcome().startsWith("Die Berechnung hat ")) << outcome().toStdString();
    EXPECT_EQ(pipe(id)->Ideal, flow) << "the results of the run before stay";

    view().undo();
    EXPECT_TRUE(stored() == before) << "undo gives back the net as it was before the edit";
    EXPECT_EQ(pipe(id)->Ideal, flow);
}

}  // namespace
}  // namespace neteditor
