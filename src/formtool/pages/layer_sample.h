/// A second sample: a grid, and controls that are placed by hand and follow the resizer's rules.
#pragma once

#include "uikit/form/form.h"
#include "uikit/layout/resizer.h"

namespace formtool {

class LayerSample final : public uikit::Form {
public:
    explicit LayerSample(QWidget* parent = nullptr);

    /// Holds the rules to be edited.
    uikit::ZQResizer& rules() const { return *rules_; }
    /// Binds and places the controls anew, after their declarations or rules were changed.
    void rebind();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* place(const QString& name, QWidget* control, const QRect& geometry);
    void fillTable();
    void restartResizer();

    QWidget* canvas_;
    std::vector<std::pair<QWidget*, QRect>> designed_;
    gridctl::CGridctlCtrl* grid_;
    uikit::ZQResizer* rules_;
    /// A resizer reads its rules only once, so each change gets a new one.
    std::unique_ptr<uikit::ZQResizer> running_;
};

}  // namespace formtool
