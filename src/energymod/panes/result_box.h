/// The box below the tree: how the current variant stands against the two limits of the ordinance.
#pragma once

#include "energycalc/results.h"
#include "platform/forms/form.h"

namespace energymod {

class CData_t_;

/// How far a value is below its limit, as a green bar to the right, or above it, as a red one to the left.
class CEVBar final : public QWidget {
    Q_OBJECT

public:
    CEVBar();

    /// `fRel` is the reserve as a fraction of the limit. For one that is too small to tell, nothing is drawn.
    void Refresh(float fRel);
    /// "20 %", "35,1 %": at most one decimal; empty while nothing is drawn.
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float reserve_ = 0;
};

class CEVErgebnis final : public forms::Form {
public:
    explicit CEVErgebnis(const CData_t_& data);

    void Refresh(const energycalc::VariantResults& vCalcData);

private:
    struct Requirement {
        forms::Panel group;
        forms::LineEdit* limit;
        forms::LineEdit* actual;
        CEVBar* bar;

        /// Nothing for a value that was not calculated.
        void show(std::optional<float> maximum, std::optional<float> value) const;
    };

    void showKindOfBuilding();

    const CData_t_& data_;
    Requirement primaryEnergy_;
    Requirement transmission_;
    forms::LineEdit* expenditure_;
};

}  // namespace energymod
