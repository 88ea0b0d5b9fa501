/*
 * Builds a report out of bands and starts its run. A ready-made band is the header of a new group
 * whose key is left alone here, so such bands print in the order they were added. Captions share
 * addCaption, while tables go through addReport as sub-reports.
 */
#include "platform/report/report.h"

#include "platform/report/layout/runner.h"
#include "platform/report/table.h"

namespace report {
namespace {

constexpr int spaceBelowCaption = 80;

// The band's first control must be a TextBox, as addCaption makes it; the cast does not check.
TextBox& captionOf(Section& band) {
    return static_cast<TextBox&>(*band.controls().front());
}

}  // namespace

// A deque does not move its elements when it grows at the end, so references to earlier groups and
// bands stay valid.
Group& Report::addGroup(int headerHeight, int footerHeight) {
    Group& group = groups_.emplace_back();
    group.header.height = headerHeight;
    group.header.keepWithNext = true;
    group.footer.height = footerHeight;
    return group;
}

Section& Report::addBand(int height) {
    Section& band = addGroup(height).header;
    band.keepWithNext = false;
    return band;
}

// The band includes the space around the text: a heading is 200 + 340 + 80 = 620 high, with its
// label at 200.
Section& Report::addCaption(const QString& text, const ContentsPath& contents, int spaceAbove, int height) {
    Section& band = addGroup(spaceAbove + height + spaceBelowCaption).header;
    band.contents = contents;
    band.label({0, spaceAbove, contentWidth, height}, text).bold().middle();
    return band;
}

Section& Report::addTitle(const QString& text, const ContentsPath& contents) {
    Section& band = addCaption(text, contents, 0, 480);
    band.newPageBefore = true;
    captionOf(band).size(14).centered().shaded();
    return band;
}

Section& Report::addHeading(const QString& text, const ContentsPath& contents) {
    Section& band = addCaption(text, contents, 200, 340);
    captionOf(band).size(11).framed(BottomEdge, {colors::ink, 15});
    return band;
}

Section& Report::addSubheading(const QString& text, const ContentsPath& contents) {
    Section& band = addCaption(text, contents, 140, 260);
    captionOf(band).size(9.5);
    return band;
}

TextBox& Report::addParagraph(const QString& text) {
    return addBand(rowHeight + 40).field({0, 0, contentWidth, rowHeight}, text);
}

Section& Report::addSpace(int height) {
    return addBand(height);
}

Section& Report::addChart(chart::Chart chart, int height) {
    Section& band = addBand(height);
    band.chart({0, 0, contentWidth, height}, std::move(chart));
    return band;
}

Table& Report::addTable(std::vector<Column> columns) {
    return addTable(std::move(columns), {});
}

Table& Report::addTable(std::vector<Column> columns, const TableStyle& style) {
    auto table = std::make_unique<Table>(std::move(columns), style);
    // Taken before the move, which passes on ownership but leaves the table where it is.
    Table& added = *table;
    addReport(std::move(table));
    return added;
}

Section& Report::addReport(std::unique_ptr<Report> part) {
    Section& band = addBand(0);
    band.subReport({0, 0, contentWidth, 0}).setReport(std::move(part));
    return band;
}

// With groups A and B the order is header A, header B, detail, footer B, footer A, between the
// page bands.
std::vector<Section*> Report::sections() {
    std::vector<Section*> all{&pageHeader};
    for (Group& group : groups_)
        all.push_back(&group.header);
    all.push_back(&detail);
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group)
        all.push_back(&group->footer);
    all.push_back(&pageFooter);
    return all;
}

void Report::run() {
    // Otherwise a cancelled run would also stop the next one.
    cancelled_ = false;
    // Drops the pages of the previous run, so pageNumber starts at 1 again.
    document_ = {.title = documentName, .page = page};
    layOut(*this, document_);
}

}  // namespace report
