/// Cutting, copying and pasting projects and module files. Nothing happens to a file before the paste.
#pragma once

#include <QString>

namespace projmod {

class ProjectManagerTree;

class TreeClipboard {
public:
    explicit TreeClipboard(ProjectManagerTree& tree) : tree_(tree) {}

    /// Whether the selection can be cut or copied.
    bool IsCutOrCopy() const;
    /// Whether what was recorded can be pasted at the selection.
    bool IsCutOrCopyPast() const;

    /// Records the selection. Throws if that is neither a project nor a module file.
    void DoCutOrCopy(bool bCut);
    /// Asks for the new name where there is a choice. A copied source can be pasted again. Does nothing where the
    /// record cannot be pasted at the selection.
    void paste();

private:
    QString askName() const;
    bool sourceExists() const;
    bool mayMove(bool inUse) const;
    void PastProjectOrModul(const QString& name);
    /// Answers the path of the copy; empty if there is none.
    QString transfer(const QString& folder, const QString& name) const;

    ProjectManagerTree& tree_;
    QString sCutOrCopyPath;  ///< empty while nothing is recorded
    bool bIsCut = false;
    bool bIsCutProject = false;
};

}  // namespace projmod
