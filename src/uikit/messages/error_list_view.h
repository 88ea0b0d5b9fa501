/// The place for a module's warnings and errors, under a line that tells how to use it.
#pragma once

#include <QWidget>

namespace gridctl {
class CGridctlCtrl;
}

namespace uikit {

/// It only prepares its grid. An `applib::CZqErrList` fills it: `list.setZqTGrErr(view.m_ZqTreGrd())`.
class CzqErrListView : public QWidget {
    Q_OBJECT
public:
    explicit CzqErrListView(QWidget* parent = nullptr);

    gridctl::CGridctlCtrl& m_ZqTreGrd() const { return *grid_; }
    void Clear();

private:
    gridctl::CGridctlCtrl* grid_;
};

}  // namespace uikit
