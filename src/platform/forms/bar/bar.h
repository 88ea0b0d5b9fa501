/// A window's menus and tool bars as a model: named tools, and bands that list them.
/// Names compare without regard to case. `BarView` shows a bar in a main window.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QStringList>

#include <deque>

class QMenu;

namespace forms {

struct ToolDescription {
    QString name;
    QString caption;  ///< "&" marks the access key
    QString tip;
    QKeySequence shortcut;
    QString icon;     ///< see icons.h
    QString subBand;  ///< makes the tool the title of that band's menu
    bool checkable = false;
    bool offered = true;      ///< among the commands that the user may put on a tool bar
    QStringList formerNames;  ///< names under which stored layouts may still list the tool
};

struct Band {
    enum class Kind { MenuBar, Popup, ToolBar, RightToolBar };
    static constexpr const char* separator = "-";

    QString name;
    QString caption;
    Kind kind = Kind::Popup;
    QStringList tools;  ///< tool names and separators
};

class Bar : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Takes the place of a tool of the same name. The action's `objectName` is the tool's name.
    QAction& addTool(const ToolDescription& description);
    QAction* findTool(const QString& name) const;
    /// Throws if there is none.
    QAction& tool(const QString& name) const;
    const QList<QAction*>& tools() const { return tools_; }
    /// The name of the tool that a stored layout lists as `stored`, which may be one of its former names.
    QString currentName(const QString& stored) const;
    static QString subBandOf(const QAction& tool);
    static bool isOffered(const QAction& tool);

    /// Takes the place of a band of the same name. Menus read their band each time they open, so a
    /// popup's list may be changed at any time, also from `bandOpening`.
    Band& addBand(Band band);
    Band* findBand(const QString& name);
    /// Throws if there is none.
    Band& band(const QString& name);
    std::deque<Band>& bands() { return bands_; }

    /// A menu that shows the band's current tools whenever it opens.
    QMenu* makeMenu(const QString& bandName, QWidget* parent);
    /// Opens the band as a context menu at the mouse pointer and returns at once. The bar keeps one such menu for
    /// all bands and all requests: a tool chosen from it may run a dialog, rebuild or delete the window it was
    /// opened on, and even the bar, before the click that chose it is over, and the menu must outlive all of it.
    void trackPopup(const QString& bandName);

    /// Where the tool bars stand and which are hidden, as the view that shows the bar last left them; empty
    /// before it was first shown. A module keeps it to give its window the same bars next time.
    QByteArray layoutData();
    /// Takes the place of the bar's layout; a view that shows the bar rearranges it at once, and otherwise the
    /// next view to show it does.
    void setLayoutData(const QByteArray& layout);
    /// What a view stores when it arranges the bars: no signal.
    void keepLayoutData(const QByteArray& layout) { layout_ = layout; }

    /// The texts of the customise dialog, separated by ";", each at the place that `CustomiseText` gives it.
    /// A text that is missing is shown in English.
    const QString& localeString() const { return localeString_; }
    void setLocaleString(const QString& texts) { localeString_ = texts; }

Q_SIGNALS:
    void toolClicked(const QString& name);
    void bandOpening(const QString& name);
    /// Asks the view to let a tool bar that is not docked float at the mouse pointer.
    void floatRequested(const QString& bandName);
    /// Lets a showing view bring the layout data up to date before they are handed out.
    void layoutWanted();
    void layoutChanged(const QByteArray& layout);

private:
    void fill(QMenu& menu, const QString& bandName);

    QList<QAction*> tools_;
    std::deque<Band> bands_;
    QByteArray layout_;
    QString localeString_;
    QPointer<QMenu> popup_;
    QString popupBand_;
};

}  // namespace forms
