/// Shows one `Bar` at a time as the menu bar and tool bars of a main window, and lets the user customise its
/// tool bars: bars of his own, and commands dragged onto any bar.
#pragma once

#include "platform/forms/bar/bar.h"

#include <QPointer>

class QDialog;
class QMainWindow;
class QToolBar;

namespace forms {

/// The places of the customise dialog's texts in `Bar::localeString`.
enum class CustomiseText {
    Title,
    ToolBarsPage,
    CommandsPage,
    ToolBars,
    New,
    Rename,
    Delete,
    Reset,
    Categories,
    Commands,
    Description,
    Close,
    NewTitle,
    Name,
    Ok,
    Cancel,
    RenameTitle,
    DeleteQuestion,
    MessageTitle,
    NameTaken,
    Ctrl,
    Shift,
    Ins,
    Del,
    Backspace,
    Alt,
};

class BarView : public QObject {
public:
    explicit BarView(QMainWindow& window);
    ~BarView() override;

    /// `arrangement` is an earlier result of `arrangement()`; when it is empty or damaged the tool bars
    /// stand as the bar lists them.
    void show(Bar& bar, const QByteArray& arrangement = {});
    void clear();

    /// Where the user has put the tool bars, which are hidden, the bars of his own and what stands on them, and
    /// the commands he has put on the bar's own tool bars.
    QByteArray arrangement() const;

    /// The context menu of the bars, in which the user shows and hides them and opens the customise dialog.
    QMenu* makeCustomiseMenu();
    /// Opens the customise dialog, which stays open beside the window; while it shows, commands can be dragged
    /// onto the tool bars, and off them.
    void customise();

    // What the customise dialog does.

    Bar* bar() const { return bar_; }
    QString text(CustomiseText which) const;
    const QList<QToolBar*>& toolBars() const { return toolBars_; }
    static bool isOwn(const QToolBar& toolBar);
    /// Whether commands may be put on it and taken off: a bar of one's own, or a tool bar of the bar's own.
    bool isCustomisable(const QToolBar& toolBar) const;
    /// Why the caption cannot be given to a bar other than `renamed`; empty if it can.
    QString refusal(const QString& caption, const QToolBar* renamed = nullptr) const;
    /// Call only when `refusal` is empty.
    QToolBar& addOwnToolBar(const QString& caption);
    void deleteToolBar(QToolBar& toolBar);
    /// Gives a tool bar of the bar the commands that the bar lists for it.
    void resetToolBar(QToolBar& toolBar);
    /// Before the command at `position`, or at the end. A command stands on a bar only once.
    void insertTool(QToolBar& toolBar, const QString& toolName, int position);
    void removeTool(QToolBar& toolBar, int position);

private:
    struct ButtonDrag;

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// `at` is in the bar's own coordinates.
    bool dragOver(QToolBar& toolBar, QEvent* event, QPoint at);
    /// The bar that keeps to the right end of its line, if that is `object`.
    QToolBar* rightEnd(QObject* object) const;
    /// Over the empty start of that bar, the bar that stands before it in its line, if that can be customised.
    QToolBar* barBefore(QToolBar& right, QPoint at) const;
    void dragButton(QToolBar& toolBar, QAction& tool);
    QToolBar* customisable(QObject* object) const;

    QToolBar& addToolBar(const QString& name, const QString& caption, bool own);
    void addMenus(const Band& band);
    void fill(QToolBar& toolBar, const QStringList& tools);
    QStringList toolsOn(const QToolBar& toolBar) const;
    void letFloat(const QString& bandName);
    void restore(const QByteArray& arrangement);
    void stopCustomising();

    QMainWindow& window_;
    QPointer<Bar> bar_;
    QList<QMenu*> menus_;
    QList<QToolBar*> toolBars_;
    QPointer<QDialog> dialog_;
    QPoint pressedAt_;
    QPointer<QAction> pressed_;
};

}  // namespace forms
