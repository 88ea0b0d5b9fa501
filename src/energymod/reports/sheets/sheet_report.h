/// The printed plant assessment by DIN V 4701-10: the form of a variant (inputs, system, results, detailed
/// description) and the three sheets of each strand. The numbers come from the same sheet descriptions as the plant
/// result pages, so that paper and screen agree.
///
///     {sklTWErgebWE, [](PrintContext& c) { return std::make_unique<zqrpt4701ErgebTWWE>(*c.Strang, c.sTOCPath); }}
#pragma once

#include "energymod/pages/plant/results/sheet.h"
#include "platform/report/report.h"
#include "platform/report/table.h"

namespace plant {
class C4701Strang;
class C4701Variante;
}  // namespace plant

namespace energymod {

class CData_t_;

/// Lays out a result sheet: a title bar with the strand's area and demand beside it, the strand's name, the heading,
/// then each block as a table whose figures stand in columns, and the notes in a frame.
class SheetReport : public report::Report {
public:
    enum class Look {
        Strand,      ///< headings in large bold type, a unit column headed "Dimension"
        Assessment,  ///< headings as white bars, part of the form of a variant
    };

    /// The title bar carries the contents entry; a sheet without a title enters `contents` at its heading.
    SheetReport(const ResultSheet& sheet, const report::ContentsPath& contents, Look look, bool newPage);

private:
    /// "WÄRME (WE)".
    void addCaptionBand(const QString& text, const report::ContentsPath& contents);
    void addTitleBar(const ResultSheet& sheet, const report::ContentsPath& contents);
    void addBlock(const SheetBlock& block, const SheetBlock* side);
    /// A single figure under the last column of figures of the grid before, with its unit in the column before that.
    void addUnderGrid(const SheetBlock& block);
    void addNotes(const QStringList& notes);

    Look look_;
    bool firstTable_ = true;
    /// The columns of the last block with several columns of figures and no sums, without their heads.
    std::vector<report::Column> grid_;
};

// The form of a variant. The frame prints these four one after the other.

/// "I. Eingaben": floor area, heating period and demands of the current variant.
class zqrpt4701BewEing final : public SheetReport {
public:
    zqrpt4701BewEing(const CData_t_& data, const report::ContentsPath& prefix);
};

/// "II. Systembeschreibung": for each plant and stage, whether the detailed description has something on it.
/// Assesses all plants.
class zqrpt4701BewSysBesch final : public report::Report {
public:
    explicit zqrpt4701BewSysBesch(plant::C4701Variante& variant);
};

/// "III. Ergebnisse": final and primary energy by plant, their sums and e_P. Assesses all plants.
class zqrpt4701BewErgeb final : public SheetReport {
public:
    explicit zqrpt4701BewErgeb(plant::C4701Variante& variant);
};

/// "detaillierte Systembeschreibung": each strand's components in words, stage by stage. Moves the plant model to
/// the last strand it describes.
class zqrpt4701BewSysBeschDet final : public report::Report {
public:
    zqrpt4701BewSysBeschDet(plant::C4701Variante& variant, const report::ContentsPath& prefix);
};

// The sheets of one strand, as the frame has assessed it: heat, then auxiliary energy, then the totals.

/// Hot water, ventilation or heating, by the strand's kind; entered as "Heizung - <strand>".
class zqrpt4701ErgebWE final : public SheetReport {
public:
    zqrpt4701ErgebWE(plant::C4701Strang& strand, const report::ContentsPath& prefix);
};

using zqrpt4701ErgebTWWE = zqrpt4701ErgebWE;
using zqrpt4701ErgebHWE = zqrpt4701ErgebWE;
using zqrpt4701ErgebLueftWE = zqrpt4701ErgebWE;

/// Auxiliary energy; for hot water and heating the same sheet, for ventilation one of its own.
class zqrpt4701ErgebHE final : public SheetReport {
public:
    explicit zqrpt4701ErgebHE(plant::C4701Strang& strand);
};

using zqrpt4701ErgebTWHHE = zqrpt4701ErgebHE;
using zqrpt4701ErgebLueftHE = zqrpt4701ErgebHE;

/// The strand's final and primary energy in kWh/a, with the notes on reduced factors and highlighted values.
class zqrpt4701ErgebSumme final : public SheetReport {
public:
    explicit zqrpt4701ErgebSumme(plant::C4701Strang& strand);
};

}  // namespace energymod
