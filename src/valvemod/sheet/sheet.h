/// The one working surface of the valve module: the valve chosen from the catalogue, the operating data typed in,
/// the sizing results shown at once, and the basket of sized valves kept in the module file.
#pragma once

#include "applib/windows/message_list.h"
#include "gridctl/automation/command_methods.h"
#include "gridctl/automation/sheet_methods.h"
#include "uikit/form/form.h"
#include "uikit/grid/grid.h"
#include "valvemod/rules/valve_calc.h"

#include <functional>
#include <map>

namespace forms {
class ComboBox;
}

namespace uikit {
class CzqErrListView;
}

namespace valvemod {

class RvData_t_;

/// How the sizing workflow was started.
enum RvCalcMode { rvUserEdit = 0, rvAfterCatalogue = 1, rvAfterBasketRow = 2 };

/// Messages that the basket grid posts to itself.
enum RvGridMsg { rvMsgRowChanged = 0, rvMsgTakeRow = 1, rvMsgCellChanged = 2 };

class UCMain final : public uikit::Form {
    Q_OBJECT

public:
    /// The user knows the sheet's routines by this object name, in front of each failure they show.
    static constexpr char placeName[] = "Auslegung";

    explicit UCMain(RvData_t_& data, QWidget* parent = nullptr);
    ~UCMain() override;

    /// Binds the sheet to the module file and stands the basket on the row that was current last.
    void CreateCM();
    /// Remembers the current basket row and releases the bindings.
    void FreeCM();
    /// Takes the current basket row into the inputs and sizes it, once the window shows.
    void StartCalc();
    /// Shows what the catalogue holds now and sizes the valve again.
    void RefreshAfterCat();

    /// The workflow after a change of the control `sCtlName`.
    void DoCalcForCtl(const QString& sCtlName, RvCalcMode nMode);
    /// Adds the valve on the sheet to the basket.
    void cbHinzufuegen_Click();
    void cbDeleteAll_Click();
    void OpenVentilKatalog();

    // For the basket report and the tests.

    uikit::Grid& basket() const { return *zqtgrWarenkorb_; }
    const applib::CZqErrList& messages() const { return m_ErrList; }
    /// The stored value of a column of the input row.
    core::Variant input(const QString& column) const;
    void setInput(const QString& column, const core::Variant& value);
    const QString& tga() const { return m_sTGA; }
    /// The set pressures (Pa) and presettings that the two lists offer now.
    std::vector<float> setPressureList();
    QStringList presettingList();
    QStringList nominalSizes() const;
    void selectNominalSize(int index);

private:
    void layOut();
    void connectEvents();

    // The valve lists
    bool FillHerstArtTyp(int level);
    void FillBauformAntrieb(int level);
    void SelectLongName(const QString& sCtlName);
    void SetTgaBauform();
    void SetTgaAntrieb();
    void RefreshKurzBez();
    float GetSelNennweite() const;
    /// Whether the nominal size selected is the one the current basket row holds.
    bool shownSizeIsStored() const;
    void SetSelNennweite(float fDN);
    void FillNennweitenListe();
    /// Stands `VentProdDat` on the row of the selected size; false if there is none.
    bool GetProdDatOfDN();
    void ShowArmaturentyp();

    // The inputs
    void AfterDruckChange();
    void EinKVWertChange();
    void EinVoreinstellChange();
    /// A given pressure or kv value decides the presetting: it is locked and emptied, else free again; a presetting
    /// that the valve fixes stays as it is.
    void lockPresetting(bool given);
    void SetEingabeLocks();
    void ClearErgebnisse();
    void SetInputpDropKV();
    void fillSetPressureBox();
    void fillPresettingBox();
    /// The two lists are filled as they open; a failure leaves the entries added so far.
    void zqcbEinSollDruck_DropDown();
    void zqcbEinVoreinstell_DropDown();

    // The workflow
    /// Runs a step of the sizing and shows its failure under the name of the sizing, whichever control started it.
    void cmRapidval_DoCalc(const std::function<void()>& step);
    void runWorkflow(const QString& sCtlName, RvCalcMode nMode);
    void size();
    void showMessages();
    void writeBasketRow();
    core::Variant::Array basketValues();

    // The basket
    bool IsWarenkorbRowSelected() const;
    void SelectActualRow();
    /// Marks the current row again where the grid has dropped its marking, and leaves the current cell where it is.
    void MarkActualRow();
    void EnableDeleteButtons();
    /// Says whether the sheet edits a basket row, and which, or prepares a new valve.
    void showEditedRow();
    void AfterSelInWarenkorb();
    void onRowChange(int newRow);
    QString unboundName(int row, const QString& column);

    QString text(const QString& column) const;
    /// The value of a number column; 0 while it is empty.
    int whole(const QString& column) const;
    float real(const QString& column) const;
    void refresh(const QString& control);
    pipecalc::ValveRef currentValve() const;
    void setLocked(const QString& control, bool locked);
    QWidget* focusTarget(int messageNumber) const;
    /// A negative mass flow, output, pressure, kv or xp, and a temperature outside its range, is refused: the field
    /// gets back its last good value and the user is told. True if refused.
    bool refusedOutOfRange(const QString& sCtlName);
    /// Gives the control's field back its last good value, for an entry that is not taken.
    void putBack(const QString& sCtlName);

    RvData_t_& data_;
    pipecalc::CZqValveCalc& m_ZqCalc;
    applib::CZqErrList m_ErrList;
    CRVCalc_t_ m_RVCalc;
    corelib::RecordsetPtr m_RsWarenkorb;
    datalink::DatasourcePtr m_DsEingabe;
    datalink::DatasourcePtr m_DsFormat;  ///< formats sizes and list entries

    QString m_sTGA;
    int m_lAntriebZub = 0;
    int m_lGehaeuseZub = 0;
    int m_lDnZub = 0;
    int m_lMatZubIndex = 0;
    int m_lMatZub = 0;
    float m_fpDropEin = 0;
    QString m_sEinstCalc;  ///< the presetting of the last sizing as the basket keeps it
    /// The values of the inputs that have a range as the last workflow left them, for a refused entry.
    std::map<QString, float> lastGood_;
    int m_nInputpDropKV = 0;
    std::vector<float> sizes_;  ///< m, of the entries of the size list

    bool m_bLoadingRow = false;
    bool m_bAdding = false;
    bool m_bCalculating = false;
    bool m_bChangingInput = false;
    bool m_bFillingDN = false;

    forms::ComboBox* zqcbEinHerstLang_ = nullptr;
    forms::ComboBox* zqcbEinArtLang_ = nullptr;
    forms::ComboBox* zqcbEinTypLang_ = nullptr;
    forms::ComboBox* zqcbEinBauformLang_ = nullptr;
    forms::ComboBox* zqcbEinAntriebLang_ = nullptr;
    forms::ComboBox* zqcbNennweite_ = nullptr;
    forms::ComboBox* zqcbEinSollDruck_ = nullptr;
    forms::ComboBox* zqcbEinVoreinstell_ = nullptr;
    QLabel* lAmaturentyp_ = nullptr;
    uikit::Grid* zqtgrWarenkorb_ = nullptr;
    uikit::CzqErrListView* errorView_ = nullptr;
    QPushButton* cbDelete_ = nullptr;
    QPushButton* cbDeleteAll_ = nullptr;
    QLabel* editedRow_ = nullptr;
};

}  // namespace valvemod
