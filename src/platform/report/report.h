/// A banded report: its layout, and the pages that running it produces. See docs/reports.md.
#pragma once

#include "platform/report/document.h"
#include "platform/report/section.h"

#include <deque>

namespace report {

class Table;
struct Column;
struct TableStyle;

/// Bands around the detail rows. When the detail band's format event has changed `key`, the footers
/// and then the headers of this group and of those inside it print before that row.
struct Group {
    Section header;
    Section footer;
    QString key;
};

/// Prints the group headers in the order they were added, the detail band, and the group footers in reverse.
class Report {
public:
    Report() = default;
    virtual ~Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The layout

    Section pageHeader;  ///< like the footer, ignored in a sub-report
    Section pageFooter;  ///< keeps its height
    Section detail;

    /// Inside all groups so far. Its header is kept with what follows.
    Group& addGroup(int headerHeight = 0, int footerHeight = 0);
    /// A band that prints after those added so far: the header of a group that never changes.
    Section& addBand(int height);

    // Ready-made bands, in the house style

    /// Begins a new page.
    Section& addTitle(const QString& text, const ContentsPath& contents = {});
    Section& addHeading(const QString& text, const ContentsPath& contents = {});
    Section& addSubheading(const QString& text, const ContentsPath& contents = {});
    TextBox& addParagraph(const QString& text);
    Section& addSpace(int height = rowHeight / 2);
    Section& addChart(chart::Chart chart, int height);
    Table& addTable(std::vector<Column> columns);
    Table& addTable(std::vector<Column> columns, const TableStyle& style);
    /// The band that shows `part`.
    Section& addReport(std::unique_ptr<Report> part);

    std::deque<Group>& groups() { return groups_; }
    /// All bands, in the order of the layout.
    std::vector<Section*> sections();

    // Running

    PageSettings page;
    QString documentName;
    std::function<void()> onStart;
    /// A page is finished, and is the last of `document()`.
    std::function<void()> onPageEnd;

    /// Lays the report out afresh. An exception of an event handler ends the run and is passed on.
    void run();
    /// From an event handler: the run stops before the next band, and keeps the finished pages.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    const Document& document() const { return document_; }
    /// Of the page being filled, from 1. Only the report that is run knows it, not its sub-reports.
    int pageNumber() const { return static_cast<int>(document_.pages.size()) + 1; }

    /// Points to the band that prints next. Empty levels are dropped.
    void addContentsEntry(const ContentsPath& path) { newEntries_.push_back(path); }
    /// For the engine: the entries added since it last asked.
    std::vector<ContentsPath> takeContentsEntries() { return std::exchange(newEntries_, {}); }

private:
    Section& addCaption(const QString& text, const ContentsPath& contents, int spaceAbove, int height);

    std::deque<Group> groups_;
    std::vector<ContentsPath> newEntries_;
    Document document_;
    bool cancelled_ = false;
};

}  // namespace report
