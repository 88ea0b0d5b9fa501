/*
 * Ties a tab bar to the sheets of a grid: whenever the current tab changes, showSheetOf first
 * tells the callback and then the view. Tabs are looked up by the id in their data, because
 * indexes shift when a tab is removed.
 */
#include "platform/grid/tools/sheet_tabs.h"

#include "platform/grid/view/grid_view.h"

namespace grid {

SheetTabs::SheetTabs(GridView& view, std::function<void(int)> chosen)
    : QTabBar(&view), view_(view), chosen_(std::move(chosen)) {
    setShape(RoundedSouth);
    setExpanding(false);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(this, &QTabBar::currentChanged, this, [this](int index) { view_.guarded([&] { showSheetOf(index); }); });
}

bool SheetTabs::add(const QString& text, int id) {
    if (count() >= maxTabs)
        return false;
    // QTabBar makes the first tab added current, and without the blocker that would already switch
    // the sheet.
    const QSignalBlocker quiet(this);
    setTabData(addTab(text), id);
    place();
    return true;
}

bool SheetTabs::remove(int id) {
    const int index = indexOf(id);
    if (index < 0)
        return false;
    removeTab(index);
    place();
    return true;
}

bool SheetTabs::choose(int id) {
    const int index = indexOf(id);
    if (index < 0)
        return false;
    // setCurrentIndex emits nothing for the tab that is already current, for instance the first
    // one after add.
    if (index == currentIndex())
        showSheetOf(index);
    else
        setCurrentIndex(index);
    return true;
}

void SheetTabs::setRoom(int width) {
    setMaximumWidth(std::clamp(width, 0, QWIDGETSIZE_MAX));
    place();
}

int SheetTabs::indexOf(int id) const {
    for (int index = 0; index < count(); ++index)
        if (tabData(index) == id)
            return index;
    return -1;
}

void SheetTabs::showSheetOf(int index) {
    // The index is -1 once the last tab has gone.
    if (index < 0)
        return;
    const int id = tabData(index).toInt();
    chosen_(id);
    view_.showSheet(id);
}

void SheetTabs::place() {
    view_.setFooter(count() > 0 && maximumWidth() > 0 ? this : nullptr);
}

}  // namespace grid
