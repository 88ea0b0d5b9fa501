/// The result sheets of DIN V 4701-10 as plain data, filled with their numbers. The screen and the reports only lay
/// them out.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plant {
class C4701Strang;
class C4701Variante;
}  // namespace plant

namespace energymod {

class CData_t_;

/// A cell for a number; without a `column` it stays empty.
struct Figure {
    QString column{};  ///< under which the model's fill routine delivers it
    int decimals = 3;
    QString symbol{};  ///< only where each cell of a row has its own
    QString unit{};    ///< behind the figure, where each cell of a row has its own
    /// None where it was not calculated: the cell stays empty rather than reading 0.
    std::optional<float> value{};
    bool highlighted = false;  ///< not from the standard's values: bold and italic

    bool isEmpty() const { return column.isEmpty(); }
};

/// Symbols carry their index as in "q_{TW,d}".
struct SheetRow {
    QString symbol;
    QString caption;
    QString unit;
    std::vector<Figure> figures;
    Figure sum{};    ///< at the right, followed by the unit and "Summe"
    QString sign{};  ///< "+" or "-": how it enters the row "Summe" below
};

struct SheetBlock {
    enum class Place {
        Head,  ///< beside the title
        Main,
        Side,  ///< to the right of the main block before it
    };

    Place place = Place::Main;
    QString heading{};
    QString over{};  ///< above all `heads`
    /// Stand above the heads, their figures in the same columns as those of `rows`.
    std::vector<SheetRow> above{};
    QStringList heads{};  ///< of the columns of figures; may be empty
    std::vector<SheetRow> rows;
};

struct ResultSheet {
    QString title{};    ///< the bar across the top; empty if the sheet continues another
    QString strand{};   ///< the name that follows "Strang:"
    QString heading{};  ///< "WÄRME (WE)", "I. Eingaben"
    std::vector<SheetBlock> blocks;
    QStringList notes{};  ///< under "Hinweis:"

    /// Throws if the sheet has no such column.
    const Figure& figure(const QString& column) const;
};

// The three sheets of a strand of any kind, in their order. The variant must have been calculated.
ResultSheet heatSheet(plant::C4701Strang& strand);
ResultSheet auxiliarySheet(plant::C4701Strang& strand);
ResultSheet summarySheet(plant::C4701Strang& strand);

// The two sheets of the current variant.
ResultSheet inputSheet(const CData_t_& data);
/// Assesses all plants. Where that gives no e_P the plants are not assessed, and its figures stay empty, as they do
/// where a plant lacks its product or a boiler its efficiency.
ResultSheet variantResultSheet(plant::C4701Variante& variant);

}  // namespace energymod
