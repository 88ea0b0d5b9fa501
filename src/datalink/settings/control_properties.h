/// The settings of one bound control: a `ColumnSettings` per column and a few for the whole control.
/// They are given in code, or read from the settings string that a control carries.
#pragma once

#include "datalink/settings/column_settings.h"

#include <optional>
#include <vector>

namespace datalink {

/// A control as far as its settings string goes.
struct ControlTexts {
    QString Name{};
    QString Tag{};
    std::optional<QString> ToolTipText{};  ///< a control without one keeps both texts in `Tag`
    int columns = 1;                       ///< of a grid; in tree mode its tree rows
};

/// A column index out of range throws `errc::outOfRange`. The members that read or write the settings
/// string show their failures instead of throwing.
class CZQCMProperties {
public:
    CZQCMProperties() = default;
    CZQCMProperties(QString controlName, std::vector<ColumnSettings> columns);

    const std::vector<ColumnSettings>& columns() const { return columns_; }
    const ColumnSettings& column(int n) const;
    ColumnSettings& column(int n);

    /// The highest column index; -1 without columns.
    int GetDimension() const { return static_cast<int>(columns_.size()) - 1; }
    /// Makes the columns 0 to `nDim` anew with everything zero, which is not the same as `Init`.
    void SetDimension(int nDim);
    /// Gives every setting its default.
    void Init();
    /// `nIndexDest` -1 takes over all columns; `nIndexSrc` -1 copies all to `nIndexDest` and the following.
    void Assign(int nIndexDest, const CZQCMProperties& source, int nIndexSrc);
    void InsertCol(int nInsertCol);
    void DeleteCol(int nDeleteCol);
    void AppendCol();

    const QString& CtlName() const { return controlName_; }
    /// The control's plain tooltip.
    const QString& VBTooltiptext() const { return plainToolTip_; }
    void setVBTooltiptext(const QString& text) { plainToolTip_ = text; }
    /// A grid's group captions: start column, caption, start column, ... joined by "/1".
    const QString& HeaderJoinCols() const { return headerJoinCols_; }
    void setHeaderJoinCols(const QString& text) { headerJoinCols_ = text; }

    // The settings string.
    static constexpr int CurrentVersionNumber = 201;
    /// The version that `ReadCtlProperties` met last.
    int GetCtlVersionNumber() const { return controlVersion_; }
    /// With `bSetVBTooltiptext` the control's `ToolTipText` becomes its plain tooltip.
    bool ReadCtlProperties(ControlTexts& ctl, bool bSetVBTooltiptext = false);
    void WriteCtlProperties(ControlTexts& ctl) const;
    /// Fills the columns that exist; false after a failure.
    bool SetTagString(const QString& sTag);
    QString GetTagString() const;
    bool SetTooltiptextString(const QString& sTooltiptext);
    QString GetTooltiptextString() const;

    struct DirectBinding {
        QString sFieldColName;
        int nDatasourceNumber = 0;
        int UboundDS = 0;
    };
    /// One column's binding straight from the control's `Tag`.
    static DirectBinding GetDirect(const ControlTexts& ctl, int nCol = 0);
    static QString GetDirectFieldColName(const ControlTexts& ctl, int nCol = 0);

    // Single settings of column `n`, under the names they have in the settings string. The members of
    // `ColumnSettings` say what they mean.
    QString GetErrorString(int n) const { return column(n).overflowMarker(); }
    QString Typ(int n) const;
    void setTyp(int n, const QString& code);
    QString TypDerEinheit(int n) const;
    void setTypDerEinheit(int n, const QString& code);
    int RTFWindowWidth(int n, int level) const;
    void setRTFWindowWidth(int n, int level, int value);
    int RTFWindowHeight(int n, int level) const;
    void setRTFWindowHeight(int n, int level, int value);
    bool NU(int n) const { return !column(n).unit.shown; }
    void setNU(int n, bool value) { column(n).unit.shown = !value; }
    const QString& DataBase(int n) const { return column(n).database; }
    void setDataBase(int n, const QString& value) { column(n).database = value; }
    const QString& Table(int n) const { return column(n).table; }
    void setTable(int n, const QString& value) { column(n).table = value; }
    const QString& Field(int n) const { return column(n).field; }
    void setField(int n, const QString& value) { column(n).field = value; }
    const QString& zqToolTip1(int n) const { return column(n).toolTip; }
    void setZqToolTip1(int n, const QString& value) { column(n).toolTip = value; }
    const QString& zqToolTip2(int n) const { return column(n).toolTip2; }
    void setZqToolTip2(int n, const QString& value) { column(n).toolTip2 = value; }
    const QString& zqToolTip3(int n) const { return column(n).toolTip3; }
    void setZqToolTip3(int n, const QString& value) { column(n).toolTip3 = value; }
    eTyp EnumTyp(int n) const { return column(n).type; }
    void setEnumTyp(int n, eTyp value) { column(n).setType(value); }
    int Nachkommastellen(int n) const { return column(n).decimals; }
    void setNachkommastellen(int n, int value) { column(n).decimals = value; }
    Unit EnumTypDerEinheit(int n) const { return column(n).unit.kind; }
    void setEnumTypDerEinheit(int n, Unit value) {
        column(n).unit.kind = value;
        column(n).unitUnset = false;
    }
    const QString& UN(int n) const { return column(n).unit.freeText; }
    void setUN(int n, const QString& value) { column(n).unit.freeText = value; }
    int UI(int n) const { return column(n).unit.id; }
    void setUI(int n, int value) { column(n).unit.id = value; }
    float MI(int n) const { return column(n).min.value; }
    void setMI(int n, float value) { column(n).min.value = value; }
    float MA(int n) const { return column(n).max.value; }
    void setMA(int n, float value) { column(n).max.value = value; }
    bool TestMI(int n) const { return column(n).min.tested; }
    void setTestMI(int n, bool value) { column(n).min.tested = value; }
    bool TestMA(int n) const { return column(n).max.tested; }
    void setTestMA(int n, bool value) { column(n).max.tested = value; }
    const QString& KE(int n) const { return column(n).acceptedKeys; }
    void setKE(int n, const QString& value) { column(n).acceptedKeys = value; }
    const QString& KD(int n) const { return column(n).refusedKeys; }
    void setKD(int n, const QString& value) { column(n).refusedKeys = value; }
    bool NN(int n) const { return column(n).blankZero; }
    void setNN(int n, bool value) { column(n).blankZero = value; }
    int DataSourceNumber(int n) const { return column(n).source; }
    void setDataSourceNumber(int n, int value) { column(n).source = value; }
    bool Locked(int n) const { return column(n).locked; }
    void setLocked(int n, bool value) { column(n).locked = value; }
    int DoubleClick(int n) const { return column(n).doubleClick; }
    void setDoubleClick(int n, int value) { column(n).doubleClick = value; }
    bool NoZqIntelliSense(int n) const { return column(n).noProposals; }
    void setNoZqIntelliSense(int n, bool value) { column(n).noProposals = value; }
    const QString& Caption(int n) const { return column(n).caption; }
    void setCaption(int n, const QString& value) { column(n).caption = value; }
    int ColumnWidth(int n) const { return column(n).width; }
    void setColumnWidth(int n, int value) { column(n).width = value; }
    int MaxCountChars(int n) const { return column(n).maxChars; }
    void setMaxCountChars(int n, int value) { column(n).maxChars = value; }
    int UnboundDS(int n) const { return column(n).unbound; }
    void setUnboundDS(int n, int value) { column(n).unbound = value; }
    bool GrpDatKop(int n) const { return column(n).copyGroupData; }
    void setGrpDatKop(int n, bool value) { column(n).copyGroupData = value; }
    bool FillLeftSpace(int n) const { return column(n).fillLeft; }
    void setFillLeftSpace(int n, bool value) { column(n).fillLeft = value; }

    static constexpr const char* unnamedControl = "<Controlname nicht verfügbar>";

private:
    /// The work of `Assign`, under the name its failures have always carried.
    void AssignOneColumn(int nIndexDest, const CZQCMProperties& source, int nIndexSrc);

    void readTexts(ControlTexts& ctl, bool bSetVBTooltiptext);

    std::vector<ColumnSettings> columns_;
    QString plainToolTip_;
    QString headerJoinCols_;
    int controlVersion_ = 0;
    QString controlName_ = unnamedControl;
};

}  // namespace datalink
