/*
 * Lays out the framed boxes of the building reports: `addFrame` draws the frame with its title and
 * answers the space left inside, which `addList` then fills with a nested table without lines.
 */
#include "energymod/reports/project/boxes.h"

namespace energymod::boxes {

using namespace report;

void addList(Section& band, const Box& box, const std::vector<Entry>& entries, const QString& text, Widths widths) {
    auto list = std::make_unique<Table>(std::vector<Column>{{.markup = true},
                                                            {.width = widths.value, .decimals = 2},
                                                            {.width = widths.unit, .markup = true}},
                                        TableStyle{.width = box.width, .lines = false, .spaceBelow = 0});
    if (!text.isEmpty())
        list->addRow({Cell(text).span(3)});
    for (const Entry& entry : entries) {
        // An entry without a label gives its value the whole row, and a text runs across the value
        // and unit columns. Other values stay in their own column, so that their decimals line up.
        if (entry.label.isEmpty())
            list->addRow({Cell(entry.value).span(3).aligned(Align::Left)});
        else if (entry.value.value.type() == core::Variant::Type::Text)
            list->addRow({entry.label, Cell(entry.value).span(2).aligned(Align::Left).bold(entry.value.isBold)});
        else
            list->addRow({entry.label, entry.value, entry.unit});
    }
    band.subReport(box).setReport(std::move(list));
}

Box addFrame(Section& band, const Box& box, const QString& title) {
    band.frame(box);
    band.label({box.left + padding, box.top + padding, box.width - 2 * padding, rowHeight}, title).bold();
    // The title uses up one row: a box of `heightFor(4)`, five rows and two paddings high, leaves
    // four rows.
    return {box.left + padding, box.top + padding + rowHeight, box.width - 2 * padding,
            box.height - 2 * padding - rowHeight};
}

}  // namespace energymod::boxes
