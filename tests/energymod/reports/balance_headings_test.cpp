#include "energymod/reports/project/project_reports.h"
#include "platform/report/document.h"

#include <gmock/gmock.h>

#include <set>

namespace energymod {
namespace {

QString lineText(const report::TextLine& line) {
    QString text;
    for (const report::TextRun& run : line.runs)
        text += run.text;
    return text.trimmed();
}

/// The heading as read: lines joined by a blank, or without the hyphen where a word goes on in the next line.
QString readHeading(const report::TextItem& item) {
    QString heading;
    for (const report::TextLine& line : item.lines) {
        const QString text = lineText(line);
        if (heading.endsWith('-') && !text.isEmpty() && text.front().isLower())
            heading = heading.chopped(1) + text;
        else
            heading += (heading.isEmpty() ? "" : " ") + text;
    }
    return heading;
}

// The headings are long compounds in narrow columns. A line may end only where a word ends or at a hyphen that
// joins the rest of the word below, and every heading keeps one size.
TEST(MonthlyBalanceHeadings, BreakBetweenWordsAndKeepOneSize) {
    zqrptMonatsbilanzen_t_ balances(energycalc::VariantResults{}, report::ContentsPath{});
    balances.run();
    ASSERT_FALSE(balances.document().pages.empty());

    const std::set<std::string> expected{"Transmissionswärmebedarf QT", "Transmissionswärmebed. durch Wärmebrücken",
                                         "Lüftungswärmebedarf QV",      "Wärmegewinn durch Nachtabschaltung",
                                         "Interne Wärmegewinne",        "Wärmegewinn durch Strahlung",
                                         "Opake Wärmegewinn",           "Wärmegewinn durch Glasvorbau",
                                         "Gesamter Wärmegewinn",        "Ausnutzungsgrad",
                                         "Nutzbare Wärmegewinne",       "Heizwärmebedarf Qh"};
    std::set<std::string> read;
    std::set<double> sizes;
    const report::Page& page = balances.document().pages.front();
    const auto textOf = [](const report::Item& item) { return std::get_if<report::TextItem>(&item); };
    const auto january = std::ranges::find_if(
        page.items, [&](const report::Item& item) { return textOf(item) && textOf(item)->plainText() == "Jan"; });
    ASSERT_NE(january, page.items.end());
    const int firstLine = textOf(*january)->box.top;
    for (const report::Item& item : page.items) {
        const report::TextItem* text = textOf(item);
        if (!text || text->box.top >= firstLine || text->plainText().contains("Monat") ||
            text->plainText().startsWith('[') || text->plainText().isEmpty())
            continue;
        read.insert(readHeading(*text).toStdString());
        sizes.insert(text->font.size);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(sizes.size(), 1u) << "the headings are set in more than one size";
}

}  // namespace
}  // namespace energymod
