/// What a form fixes about a tree grid before it exists: `CGridctlCtrl({.CountCols = 4, .AllowAddNew = false})`.
#pragma once

#include <QString>
#include <QVariantMap>

namespace gridctl {

/// Button, caption, one value and the unit.
inline constexpr int minTreeColumns = 4;

struct GridProperties {
    int CountCols = 1;  ///< in tree mode the source's rows plus three
    bool TreeModus = false;
    int TreeCountRows = 0;  ///< in tree mode the source's columns
    bool AllowAddNew = true;
    bool AllowUpdate = true;
    bool AllowDelete = true;
    bool AllowImportExport = false;
    bool Enabled = true;
    bool AllowZqClipboard = true;
    bool EventGetCell = false;
    bool EventSetCell = false;
    bool EventFetchDLItems = false;  ///< for all columns
    QString ComProp{};               ///< three texts for the form's own use
    QString ComProp2{};
    QString ComProp3{};
    QString AllColsWidthFixed{};      ///< one character per column; "0" lets it stretch
    bool ShowHScroll = false;         ///< scroll the columns instead of fitting them to the width
    QString HierarchicalSuccessor{};  ///< the name of the grid that shows the current row's children
    bool DblClickCursor = false;
    bool ShowSortRow = false;  ///< a click on a heading sorts
    bool OfficeCursors = false;

    QVariantMap save() const;
    /// A missing key leaves its default.
    static GridProperties load(const QVariantMap& saved);
    bool operator==(const GridProperties&) const = default;
};

}  // namespace gridctl
