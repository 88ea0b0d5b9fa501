#include "energymod/pages/plant/frame/plant_container.h"

#include "energymod/pages/plant/definition/plant_definition.h"
#include "energymod/pages/plant/strand/strand_page.h"

namespace energymod {
namespace {

/// The tab of the definition page that lists a plant's strands.
int definitionTabOf(ElemVar_t_ node) {
    switch (node) {
    case evAnlageTW: return 2;
    case evAnlageL: return 3;
    case evAnlageH: return 4;
    default: return 0;
    }
}

}  // namespace

CEVUC4701::CEVUC4701(CData_t_& data)
    : Page(data, "CEVUC4701", forms::Frame::Bare), holder_(body().fill(new PageHolder(data))) {
    connect(&data, &CData_t_::OnJumpToError, this, [this](const corelib::CZqErrMsg& message, bool& bOk) {
        core::guarded("CEVUC4701->OnJumpToError", [&] { jumpToError(message, bOk); });
    });
}

void CEVUC4701::Refresh(CShowUC_t_* ShowUC) {
    const CVLIndizes_t_ node = data().FireOnGetTreeSelVLIndizes();
    if (IsElemVLStrang(node.kind())) {
        const plant::PlantKind kind = plantKindOf(node.kind());
        const QString name = node.name();
        return holder_->display(
            "CEVUC4701TSys:" + ElemVLToAnlage(node.kind()) + ":" + unpadded(name),
            [kind, name](CData_t_& data) { return std::make_unique<CEVUC4701TSys>(data, kind, name); }, ShowUC);
    }
    if (const int tab = definitionTabOf(node.kind()); tab > 0) {
        data().plantPage.nAnlageTabSoll = 1;
        data().plantPage.nAnlageDefTabSoll = tab;
    }
    holder_->display("CEVUC4701Anlage", makePage<CEVUC4701Anlage>, ShowUC);
}

void CEVUC4701::jumpToError(const corelib::CZqErrMsg& message, bool& bOk) {
    if (auto* strand = dynamic_cast<CEVUC4701TSys*>(holder_->page()); strand && strand->pointToError(message))
        bOk = true;
}

}  // namespace energymod
