/// The columns in which the members of an element group are edited: what each shows, on which pages, and when it
/// is locked.
#pragma once

#include "corelib/records/recordset.h"
#include "uikit/grid/grid.h"

namespace partsmod {

/// The editor's pages, in their order.
enum MemberPage : unsigned {
    General = 1U << 0,
    EnergyOrdinance = 1U << 1,
    Heating = 1U << 2,
    HeatingDetails = 1U << 3,
    Cooling = 1U << 4,
    Glazing = 1U << 5,
    Shading = 1U << 6,
};

/// What decides which cells of a row are locked.
struct MemberState {
    int ElTyp = 0;
    int eBauteilTyp = 0;
    int HiRichtu = 0;
    int Flags = 0;
    int AttrBits = 0;

    /// Of the current record.
    static MemberState of(const corelib::IZqRecordset& members);
};

struct MemberColumn {
    using Lock = std::function<bool(const MemberState&)>;

    uikit::GridColumn column;
    unsigned pages = 0;  ///< `MemberPage`
    Lock lock{};         ///< for a row that has a kind

    bool isLocked(const MemberState& row) const;
};

const std::vector<MemberColumn>& memberColumns();
/// The first column that shows the field.
int memberColumnOf(const QString& field);
/// The two rows of joined headings above the captions, in the form of `HeaderJoinCols`.
QString memberHeadings();

}  // namespace partsmod
