/// The page of one strand: a tab for each stage of its chain, its description and its results.
#pragma once

#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/panes/page.h"

class QTabBar;

namespace energymod {

class CEVUC4701TSys final : public Page {
    Q_OBJECT

public:
    /// Throws if the current variant has no such strand.
    CEVUC4701TSys(CData_t_& data, plant::PlantKind kind, const QString& name);

    void InitUC(CShowUC_t_* ShowUC) override;
    void Refresh(CShowUC_t_* ShowUC) override;
    /// Shows the page with the field that the message is about. False if the strand has none.
    bool pointToError(const corelib::CZqErrMsg& message);

    /// From 1: "Erzeugung", "Speicherung", "Verteilung", "Übergabe", "Beschreibung", "Ergebnisse".
    void showTab(int tab);

private:
    StrandEditorPtr editor_;
    QTabBar* tabs_;
    PageHolder* holder_;
};

}  // namespace energymod
