/// The window for finding and replacing texts in a grid, which stays usable beside it.
#pragma once

#include "platform/grid/tools/cell_text.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace grid {

/// Searches from the current cell on, and then once more from the start.
class FindWindow : public QDialog {
public:
    FindWindow(GridView& view, bool replacing);

private:
    Search search() const;
    void findNext();
    bool replaceAt(Position at);
    void replaceAll();

    GridView& view_;
    QLineEdit* text_;
    QLineEdit* replacement_ = nullptr;
    QCheckBox* entire_;
    QCheckBox* matchCase_;
    QCheckBox* backward_;
};

}  // namespace grid
