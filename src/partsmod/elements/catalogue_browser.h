/// The frame in which elements and materials are browsed: a list of groups, and beside it a tab for the local and
/// one for the global catalogue over one table.
#pragma once

#include "partsmod/data_context.h"
#include "uikit/form/panel.h"

#include <span>

class QTabBar;

namespace partsmod {

class CatalogueBrowser {
public:
    struct Group {
        int number;
        const char* text;
        const char* icon;
    };

    /// Starts on the first group of the local catalogue.
    CatalogueBrowser(const uikit::Panel& place, std::span<const Group> groups, const QString& localTab,
                     const QString& globalTab);
    Q_DISABLE_COPY_MOVE(CatalogueBrowser)

    /// Where the table goes.
    const uikit::Panel& page() const { return page_; }

    /// The user has chosen another group or catalogue. A failure is shown.
    std::function<void()> onGroupChosen;
    std::function<void()> onCatalogueChosen;

    int group() const;
    ZqDbKind_t_ kind() const;
    // These two call nobody.
    /// False, and nothing changes, if the group is not on offer.
    bool setGroup(int number);
    void setKind(ZqDbKind_t_ kind);

private:
    QTreeWidget* tree_;
    QTabBar* tabs_;
    uikit::Panel page_;
    bool choosingItself_ = false;
    QObject connections_;  ///< ends them before the widgets go
};

/// Tabs that all show the one widget below them. The panel that is returned takes that widget.
uikit::Panel pageUnder(const uikit::Panel& place, QWidget* tabs);

}  // namespace partsmod
