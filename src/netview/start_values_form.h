/// The form in which the user sets what new pipes and valves of a net get: pipe series, sizing strategy,
/// insulation, surroundings, heat loss, and the valve choice of each valve group.
#pragma once

#include "pipecalc/net/start_values.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace netview {

class StartValuesForm : public QDialog {
    Q_OBJECT
public:
    StartValuesForm(const pipecalc::RcNetStartData& data, QWidget* parent = nullptr);

    /// The data given, with the form's fields taken over; the consumer layouts stay as they were.
    pipecalc::RcNetStartData result() const;

private:
    struct ValveRow {
        QLineEdit* maker = nullptr;
        QDoubleSpinBox* kind = nullptr;
        QDoubleSpinBox* type = nullptr;
        QLineEdit* article = nullptr;
        QDoubleSpinBox* dn = nullptr;
    };

    pipecalc::RcNetStartData aData;
    QLineEdit* pPipeMaker;
    QLineEdit* pPipeMaterial;
    QLineEdit* pStrategy;
    QComboBox* pIsoKind;
    QLineEdit* pIsoMaker;
    QLineEdit* pIsoProduct;
    QDoubleSpinBox* pIsoThick;
    QDoubleSpinBox* pEnviroTemp;
    QCheckBox* pQloss;
    std::array<ValveRow, pipecalc::RcValveStart_Count> aValves;
};

}  // namespace netview
