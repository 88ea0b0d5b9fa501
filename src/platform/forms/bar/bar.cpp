#include "platform/forms/bar/bar.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/forms/icons.h"

#include <QCursor>
#include <QMenu>

#include <utility>

namespace forms {
namespace {

/// A context menu that is not deleted while it handles an event of its own. A tool chosen from it runs inside the
/// menu's mouse or key event, and Qt goes on in the menu once the tool is done. Whatever the tool did meanwhile, a
/// deletion asked for then (the bar went, and a wait window let the windows repaint) waits until that event is over.
class PopupMenu : public QMenu {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete) {
            if (handling_ == 0)
                return QMenu::event(event);
            doomed_ = true;
            return true;
        }
        ++handling_;
        const bool used = QMenu::event(event);
        if (--handling_ == 0 && std::exchange(doomed_, false))
            deleteLater();
        return used;
    }

private:
    int handling_ = 0;
    bool doomed_ = false;
};

constexpr const char* offeredProperty = "offered";
constexpr const char* formerNamesProperty = "formerNames";

}  // namespace

QAction& Bar::addTool(const ToolDescription& description) {
    QAction* tool = findTool(description.name);
    if (!tool) {
        tool = tools_.emplace_back(new QAction(this));
        connect(tool, &QAction::triggered, this, [this, tool] { Q_EMIT toolClicked(tool->objectName()); });
    }
    tool->setObjectName(description.name);
    tool->setText(description.caption);
    tool->setToolTip(description.tip);
    tool->setShortcut(description.shortcut);
    tool->setIcon(icon(description.icon));
    tool->setCheckable(description.checkable);
    tool->setData(description.subBand);
    tool->setProperty(offeredProperty, description.offered);
    tool->setProperty(formerNamesProperty, description.formerNames);
    return *tool;
}

QAction* Bar::findTool(const QString& name) const {
    const auto found =
        std::ranges::find_if(tools_, [&](QAction* tool) { return core::sameName(tool->objectName(), name); });
    return found == tools_.end() ? nullptr : *found;
}

QString Bar::currentName(const QString& stored) const {
    if (findTool(stored))
        return stored;
    for (const QAction* tool : tools_)
        for (const QString& former : tool->property(formerNamesProperty).toStringList())
            if (core::sameName(former, stored))
                return tool->objectName();
    return stored;
}

QAction& Bar::tool(const QString& name) const {
    if (QAction* found = findTool(name))
        return *found;
    throw core::Error("Kein Tool mit dem Namen '" + name + "'gefunden!");
}

QString Bar::subBandOf(const QAction& tool) {
    return tool.data().toString();
}

bool Bar::isOffered(const QAction& tool) {
    return tool.property(offeredProperty).toBool();
}

Band& Bar::addBand(Band band) {
    if (Band* existing = findBand(band.name))
        return *existing = std::move(band);
    return bands_.emplace_back(std::move(band));
}

Band* Bar::findBand(const QString& name) {
    const auto found = std::ranges::find_if(bands_, [&](const Band& band) { return core::sameName(band.name, name); });
    return found == bands_.end() ? nullptr : &*found;
}

Band& Bar::band(const QString& name) {
    if (Band* found = findBand(name))
        return *found;
    throw core::Error("Kein Band mit dem Namen '" + name + "' gefunden!");
}

QByteArray Bar::layoutData() {
    Q_EMIT layoutWanted();
    return layout_;
}

void Bar::setLayoutData(const QByteArray& layout) {
    layout_ = layout;
    Q_EMIT layoutChanged(layout_);
}

QMenu* Bar::makeMenu(const QString& bandName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(bandName);
    connect(menu, &QMenu::aboutToShow, this, core::handler([=, this] { fill(*menu, bandName); }));
    return menu;
}

void Bar::trackPopup(const QString& bandName) {
    popupBand_ = band(bandName).name;
    if (!popup_) {
        // Without a parent, as no window it was opened on can be trusted to stay. It goes after the bar, once
        // the event that has the bar destroyed, which may be a click on the menu itself, is over.
        popup_ = new PopupMenu;
        connect(popup_, &QMenu::aboutToShow, this, core::handler([this] { fill(*popup_, popupBand_); }));
        connect(this, &QObject::destroyed, popup_, &QObject::deleteLater);
    }
    popup_->setObjectName(popupBand_);
    popup_->popup(QCursor::pos());
}

void Bar::fill(QMenu& menu, const QString& bandName) {
    Q_EMIT bandOpening(bandName);
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu.clear();
    for (const QString& name : band(bandName).tools) {
        if (name == Band::separator) {
            menu.addSeparator();
        } else if (QAction& listed = tool(name); subBandOf(listed).isEmpty()) {
            menu.addAction(&listed);
        } else {
            QAction* title = menu.addMenu(makeMenu(subBandOf(listed), &menu));
            title->setText(listed.text());
            title->setEnabled(listed.isEnabled());
        }
    }
}

}  // namespace forms
