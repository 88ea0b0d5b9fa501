/*
 * Keeps a control's column settings and moves them between memory and the texts the control
 * carries. Reading sizes the columns, fills in the defaults and then lets a SettingsReader
 * overwrite what the texts mention; writing builds both texts and puts them into one or two
 * places, depending on whether the control has a tooltip text. The column accessors go through a
 * checked index, while reading and writing run inside guards that show a failure. The control
 * version starts at 0, is set by reading and falls back to 0 when columns are inserted, deleted or
 * appended.
 */
#include "datalink/settings/control_properties.h"

#include "datalink/checked.h"
#include "datalink/settings/settings_string.h"

#include <algorithm>

namespace datalink {
namespace {

const QString textSeparator = "/2";

/// The tag string and the tooltip string, wherever the control keeps them.
std::pair<QString, QString> textsOf(const ControlTexts& ctl) {
    if (ctl.ToolTipText)
        return {ctl.Tag, *ctl.ToolTipText};
    const QStringList texts = ctl.Tag.split(textSeparator);
    // Exactly one separator is accepted: "A/2B" gives "A" and "B", while a tag without "/2", or
    // with a second one inside the tooltip part, is refused.
    if (texts.size() != 2)
        throw core::Error("Der Tag-String läßt sich nicht \r\n"
                          "in den eigentlichen Tag-String und Tooltiptext-String aufteilen!");
    return {texts[0], texts[1]};
}

CZQCMProperties::DirectBinding bindingOf(const ControlTexts& ctl, int column) {
    return SettingsReader(textsOf(ctl).first).binding(column);
}

/// Reading a settings text has always named the settings so, and setting their size so.
constexpr char readingPlaceName[] = "CZqCMProperties";
constexpr char sizingPlaceName[] = "CZQCmProperties";

/// Runs one of the reader's routines for the routine that `where` lies in. A failure is shown with the name of
/// the setting that it stopped at.
bool parse(void (SettingsReader::*read)(CZQCMProperties&), const QString& text, CZQCMProperties& properties,
           std::source_location where = std::source_location::current()) {
    // An empty text counts as success and leaves the properties as they were, so the defaults set
    // beforehand stay.
    if (text.isEmpty())
        return true;
    SettingsReader reader(text);
    // The place is built by a function, not passed as finished text, because the reader's label is
    // only meaningful once reading has stopped.
    return guardedAs(
        [&] { return placeIn(where, readingPlaceName) + QString(" (ZqProperty: '%1')").arg(reader.label()); },
        [&] { (reader.*read)(properties); });
}

}  // namespace

CZQCMProperties::CZQCMProperties(QString controlName, std::vector<ColumnSettings> columns)
    : columns_(std::move(columns)), controlName_(std::move(controlName)) {}

const ColumnSettings& CZQCMProperties::column(int n) const {
    return checkedAt(columns_, n);
}

ColumnSettings& CZQCMProperties::column(int n) {
    return checkedAt(columns_, n);
}

void CZQCMProperties::SetDimension(int nDim) {
    guardedIn(sizingPlaceName, [&] {
        if (nDim < 0)
            throwOutOfRange();
        // Nothing of the defaults: every text empty, the type code too, and every number 0.
        columns_.assign(
            nDim + 1,
            {.type = TypI, .unit = Unit::Temperature, .width = 0, .unknownType = QString(), .unitUnset = true});
    });
}

void CZQCMProperties::Init() {
    core::guarded([&] {
        if (columns_.empty())
            throwOutOfRange();
        // Overwrites the columns in place: their number and the control's name stay, and there
        // must be at least one column.
        std::ranges::fill(columns_, ColumnSettings{});
        plainToolTip_.clear();
        headerJoinCols_.clear();
        controlVersion_ = 0;
    });
}

void CZQCMProperties::Assign(int nIndexDest, const CZQCMProperties& source, int nIndexSrc) {
    AssignOneColumn(nIndexDest, source, nIndexSrc);
}

void CZQCMProperties::AssignOneColumn(int nIndexDest, const CZQCMProperties& source, int nIndexSrc) {
    const CZQCMProperties from = source;  // it may be this object
    const auto copy = [&](int target, int origin) {
        column(target) = from.column(origin);
        // The control-wide texts travel with column 0, so copying to another target leaves this
        // object's own texts alone.
        if (target == 0) {
            plainToolTip_ = from.plainToolTip_;
            headerJoinCols_ = from.headerJoinCols_;
        }
    };
    core::guarded([&] {
        if (nIndexDest == -1)
            columns_.resize(from.columns_.size());
        // One column is copied only if both indexes are given. If either is -1, all source columns
        // are copied.
        if (nIndexDest != -1 && nIndexSrc != -1)
            return copy(nIndexDest, nIndexSrc);
        // With nIndexDest 2 and three source columns, targets 2, 3 and 4 are written. They must
        // exist already, since only -1 resizes; a missing one throws after the earlier ones have
        // been copied.
        for (int n = 0; n <= from.GetDimension(); ++n)
            copy(std::max(nIndexDest, 0) + n, n);
    });
}

// A change of the column count makes the settings the program's own, no longer those read from a control: the
// version goes back to 0.

void CZQCMProperties::InsertCol(int nInsertCol) {
    if (nInsertCol < 0)
        throwOutOfRange();
    // An index at or beyond the end appends a single column, so no gap is filled: 9 with three
    // columns gives column 3.
    if (nInsertCol >= countOf(columns_))
        return AppendCol();
    columns_.emplace(columns_.begin() + nInsertCol);
    // The control's own texts belong to column 0, and the new column 0 starts empty.
    if (nInsertCol == 0) {
        plainToolTip_.clear();
        headerJoinCols_.clear();
    }
    controlVersion_ = 0;
}

void CZQCMProperties::DeleteCol(int nDeleteCol) {
    // Called for its range check alone; erasing at an invalid position would be undefined.
    checkedAt(columns_, nDeleteCol);
    columns_.erase(columns_.begin() + nDeleteCol);
    controlVersion_ = 0;
}

void CZQCMProperties::AppendCol() {
    columns_.emplace_back();
    controlVersion_ = 0;
}

bool CZQCMProperties::ReadCtlProperties(ControlTexts& ctl, bool bSetVBTooltiptext) {
    return guardedAs([&] { return "CZQCMProperties->ReadCtlPropertiess(Controlname: " + ctl.Name + ")"; },
                     [&] { readTexts(ctl, bSetVBTooltiptext); });
}

void CZQCMProperties::readTexts(ControlTexts& ctl, bool bSetVBTooltiptext) {
    if (ctl.columns < 1)
        throwOutOfRange();
    // SetDimension gives the column count and Init then replaces its zeroed values with the
    // defaults, which hold for whatever the texts leave out.
    SetDimension(ctl.columns - 1);
    Init();
    // A control without a tag ends here with default columns and version 0, and the name held so
    // far is kept.
    if (ctl.Tag.isEmpty())
        return;
    controlName_ = ctl.Name;
    SettingsReader reader(ctl.Tag);
    // The version decides the format: below firstBlockVersion the tag is one named list, and the
    // tooltip text is not looked at.
    controlVersion_ = reader.version();
    if (controlVersion_ < firstBlockVersion)
        return reader.readNamedList(*this);

    const auto [tag, toolTips] = textsOf(ctl);
    // Each call shows its own failure and returns, so the tooltips are still read if the tag could
    // not be read to its end.
    SetTagString(tag);
    SetTooltiptextString(toolTips);
    // This replaces the settings text in ToolTipText, so it has to come after that text was read.
    // WriteCtlProperties puts the settings text back.
    if (bSetVBTooltiptext && ctl.ToolTipText)
        ctl.ToolTipText = plainToolTip_;
}

void CZQCMProperties::WriteCtlProperties(ControlTexts& ctl) const {
    const auto write = [&] {
        // Both texts are complete before the control is touched, so a failure while building
        // either leaves it unchanged.
        const QString tag = tagString(*this);
        const QString toolTips = toolTipString(*this);
        ctl.Tag = ctl.ToolTipText ? tag : tag + textSeparator + toolTips;
        if (ctl.ToolTipText)
            ctl.ToolTipText = toolTips;
    };
    // The location is taken in the capture, so it names this method and not the lambda.
    guardedAs([&, where = std::source_location::current()] { return placeIn(where) + " (Control: " + ctl.Name + ")"; },
              write);
}

bool CZQCMProperties::SetTagString(const QString& sTag) {
    return parse(&SettingsReader::readTag, sTag, *this);
}

QString CZQCMProperties::GetTagString() const {
    return guardedOr(QString(), [&] { return tagString(*this); });
}

bool CZQCMProperties::SetTooltiptextString(const QString& sTooltiptext) {
    return parse(&SettingsReader::readToolTips, sTooltiptext, *this);
}

QString CZQCMProperties::GetTooltiptextString() const {
    return guardedOr(QString(), [&] { return toolTipString(*this); });
}

CZQCMProperties::DirectBinding CZQCMProperties::GetDirect(const ControlTexts& ctl, int nCol) {
    // After a failure the caller gets an empty field name and data source number 0, the same as
    // for an unbound column.
    return guardedOr(DirectBinding{}, [&] { return bindingOf(ctl, nCol); });
}

QString CZQCMProperties::GetDirectFieldColName(const ControlTexts& ctl, int nCol) {
    return guardedOr(QString(), [&] { return bindingOf(ctl, nCol).sFieldColName; });
}

QString CZQCMProperties::Typ(int n) const {
    return column(n).typeCode();
}

void CZQCMProperties::setTyp(int n, const QString& code) {
    column(n).setTypeCode(code);
}

QString CZQCMProperties::TypDerEinheit(int n) const {
    // SetDimension leaves a real unit in the column, so the flag is needed to tell it from one
    // that was chosen.
    if (column(n).unitUnset)
        return {};
    return CZqCMUnits::EnumTypDerEinheitToStr(EnumTypDerEinheit(n));
}

void CZQCMProperties::setTypDerEinheit(int n, const QString& code) {
    // Goes through the enum setter because that also clears unitUnset; otherwise TypDerEinheit
    // would go on answering with an empty code.
    setEnumTypDerEinheit(n, CZqCMUnits::StrToEnumTypDerEinheit(code));
}

int CZQCMProperties::RTFWindowWidth(int n, int level) const {
    return checkedAt(column(n).toolTipSizes, level).width;
}

void CZQCMProperties::setRTFWindowWidth(int n, int level, int value) {
    checkedAt(column(n).toolTipSizes, level).width = value;
}

int CZQCMProperties::RTFWindowHeight(int n, int level) const {
    return checkedAt(column(n).toolTipSizes, level).height;
}

void CZQCMProperties::setRTFWindowHeight(int n, int level, int value) {
    checkedAt(column(n).toolTipSizes, level).height = value;
}

}  // namespace datalink
