/// The area and volume calculator: shapes from a catalogue are added up or deducted.
#pragma once

#include "applib/windows/message_list.h"
#include "uikit/calculator/parts.h"
#include "uikit/form/form.h"

namespace uikit {

class CzqErrListView;
class ShapeList;

inline constexpr const char* calculatorHelpTopic = "calculator#26000";

class UCCalcArea final : public Form {
    Q_OBJECT
public:
    /// Throws if `strXML` is neither empty nor a document of parts.
    UCCalcArea(Measure measure, const QString& strXML, QWidget* parent = nullptr);

    /// 0 while a part is faulty.
    float GetSum() const { return parts_.sum().value; }
    QString GetXML() const { return parts_.toXml(); }
    /// Removes all parts.
    void Reset();

    /// Whether to show the hint about the apply button, that button, and the cancel button.
    void setUmbennenHilfe(bool shown) { applyHint_->setVisible(shown); }
    void setButtonUebernehmen(bool shown) { apply_->setVisible(shown); }
    void setButtonAbbrechen(bool shown) { cancel_->setVisible(shown); }

Q_SIGNALS:
    /// Never while a part is faulty or the result is less than 0.
    void OnApply();
    void OnCancel();

private:
    struct Texts;

    void addCatalogue(const Panel& column);
    void addWorkArea(const Panel& column, const Texts& texts);
    void addPartList(const Panel& cell, sumKind_t_ list, const QString& title);
    void addVariables(const Panel& cell);
    void addHelp(const Panel& column);
    void addButtons(const Panel& column);

    Part* currentPart() { return parts_.find(current_); }
    bool isLocked();
    /// Stores a value that is still being typed; false if it was refused.
    bool finishEdit();
    void AddCatalogPart(PartPosition at);
    void removePart(sumKind_t_ list);
    void drop(const QString& origin, PartPosition at);
    void apply();

    void RefreshPartLists();
    void SelectPartAndCalc(PartPosition position);
    void ActivatePartList(PartPosition position);
    void follow(sumKind_t_ list);
    void ShowSelectedPart(PartPosition position);
    void takeVariables();
    void Recalculate();
    void goToFault(const corelib::CZqErrMsg& fault);
    void SelectFormulaText(int lStart, int lLength);

    Measure measure_;
    Parts parts_;
    PartPosition current_;
    bool updating_ = false;  ///< the lists are being changed by the program
    applib::CZqErrList faults_;
    datalink::DatasourcePtr variables_;

    ShapeList* catalogue_ = nullptr;
    std::array<ShapeList*, sumKinds.size()> lists_{};
    forms::Picture* drawing_ = nullptr;
    gridctl::CGridctlCtrl* grid_ = nullptr;
    forms::LineEdit* formula_ = nullptr;
    forms::LineEdit* partValue_ = nullptr;
    forms::LineEdit* sum_ = nullptr;
    CzqErrListView* faultView_ = nullptr;
    QWidget* applyHint_ = nullptr;
    QWidget* apply_ = nullptr;
    QWidget* cancel_ = nullptr;
};

}  // namespace uikit
