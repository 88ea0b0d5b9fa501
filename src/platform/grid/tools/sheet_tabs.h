/// The tabs below a grid's cells.
#pragma once

#include <QTabBar>

#include <functional>

namespace grid {

class GridView;

/// Choosing a tab shows the sheet whose number is the tab's id, if there is one. Without tabs it takes no room.
class SheetTabs : public QTabBar {
public:
    static constexpr int maxTabs = 64;

    /// Belongs to the view. `chosen` comes before the sheet changes.
    SheetTabs(GridView& view, std::function<void(int id)> chosen);

    bool add(const QString& text, int id);
    bool remove(int id);
    bool choose(int id);
    /// In pixels; 0 hides the tabs.
    void setRoom(int width);

private:
    int indexOf(int id) const;
    void showSheetOf(int index);
    void place();

    GridView& view_;
    std::function<void(int)> chosen_;
};

}  // namespace grid
