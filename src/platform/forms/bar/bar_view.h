/// Shows one `Bar` at a time as the menu bar and tool bars of a main window.
#pragma once

#include "platform/forms/bar/bar.h"

#include <QPointer>

class QMainWindow;
class QToolBar;

namespace forms {

class BarView : public QObject {
public:
    explicit BarView(QMainWindow& window);

    /// `arrangement` is an earlier result of `arrangement()`; when it is empty or damaged the tool bars
    /// stand as the bar lists them.
    void show(Bar& bar, const QByteArray& arrangement = {});
    void clear();

    /// Where the user has put the tool bars, and which are hidden.
    QByteArray arrangement() const;

    /// The context menu of the bars, in which the user shows, hides and resets them.
    QMenu* makeCustomiseMenu();

private:
    void addMenus(const Band& band);
    void addToolBar(const Band& band);
    void letFloat(const QString& bandName);
    void customise();
    void reset();
    void restore(const QByteArray& arrangement);

    QMainWindow& window_;
    QPointer<Bar> bar_;
    QList<QMenu*> menus_;
    QList<QToolBar*> toolBars_;
};

}  // namespace forms
