#include "energymod/pages/plant/frame/plant_container.h"

#include "energymod/pages/plant/definition/plant_definition.h"
#include "energymod/pages/plant/strand/strand_page.h"
#include "energymod/plant/messages.h"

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
        core::guarded([&] { jumpToError(message, bOk); });
    });
}

void CEVUC4701::Refresh(CShowUC_t_* ShowUC) {
    const CVLIndizes_t_ node = data().FireOnGetTreeSelVLIndizes();
    if (IsElemVLStrang(node.kind())) {
        const plant::PlantKind kind = plantKindOf(node.kind());
        const QString name = node.name();
        // Two variants may have strands of the same name: the page is made anew for another variant's strand, so
        // that it never shows or stores a strand but the one of the node clicked.
        return holder_->display(
            "CEVUC4701TSys:" + unpadded(node.variant()) + ":" + ElemVLToAnlage(node.kind()) + ":" + unpadded(name),
            [kind, name](CData_t_& data) { return std::make_unique<CEVUC4701TSys>(data, kind, name); }, ShowUC);
    }
    if (const int tab = definitionTabOf(node.kind()); tab > 0) {
        data().plantPage.nAnlageTabSoll = 1;
        data().plantPage.nAnlageDefTabSoll = tab;
    }
    holder_->display("CEVUC4701Anlage", makePage<CEVUC4701Anlage>, ShowUC);
}

void CEVUC4701::jumpToError(const corelib::CZqErrMsg& message, bool& bOk) {
    using enum plant::Message;
    const auto number = static_cast<plant::Message>(message.m_lNum);
    const auto& fields = message.m_colDbFieldList;
    // A strand's part of the plant is typed in the strand list of the plant's definition.
    if (plant::isOneOf(number, StrandWithoutArea, StrandWithoutDemand) && fields.size() >= 4) {
        constexpr int areaColumn = 1;
        constexpr int demandColumn = 3;
        const auto kind = static_cast<plant::PlantKind>(fields[3].toInt());
        data().plantPage.nAnlageTabSoll = 1;
        data().plantPage.nAnlageDefTabSoll = definitionTabOf(plantElement(kind));
        data().plantPage.sAnlageDefStrangSoll = fields[2].toString().trimmed();
        data().plantPage.strandColumn = number == StrandWithoutArea ? areaColumn : demandColumn;
        data().showNode(CVLIndizes_t_(fields[0].toString().trimmed(), evAnlage));
        bOk = true;
        return;
    }
    // The plants' page, on which they are made, is shown already.
    if (plant::isOneOf(number, VariantWithoutPlant, PlantsGiveNoFactor)) {
        bOk = true;
        return;
    }
    if (auto* strand = dynamic_cast<CEVUC4701TSys*>(holder_->page()); strand && strand->pointToError(message))
        bOk = true;
}

}  // namespace energymod
