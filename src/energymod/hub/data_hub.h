/// The data and the events of one energy window. Panes and pages never call each other: they share the hub's
/// recordsets, ask it to recalculate, and hear from it what has happened. See docs/energy-module.md.
#pragma once

#include "corelib/errors/error_dialog.h"
#include "corelib/messages/message.h"
#include "energycalc/calc.h"
#include "energymod/hub/page_kind.h"
#include "energymod/hub/start_config.h"
#include "energymod/plant/choices.h"
#include "energymod/plant/variant/hub.h"

#include <QObject>

namespace applib {
class CZqErrList;
class CZqModulProp;
}  // namespace applib

namespace plant {
class C4701Variante;
}

namespace energymod {

/// Where the plant pages are to open the next time they are shown; 0 and empty for their defaults.
struct PlantPageRequest {
    int nAnlageTabSoll = 0;     ///< tab of the plant page, from 1
    int nAnlageDefTabSoll = 0;  ///< tab of its definition page
    QString sAnlageDefStrangSoll;
    std::optional<int> strandColumn;  ///< of the strand list, for the cursor
    int strandTab = 1;                ///< of the strand page, as the user left it
    int generatorRow = 0;             ///< of the generation page, from 1
};

class CData_t_ : public QObject, public plant::PlantHub {
    Q_OBJECT

public:
    using Kind = corelib::ZqDbKind_t_;
    using RecordsetPtr = corelib::RecordsetPtr;

    /// Opens the project's components file, the energy file and their catalogues, and gives a new file its first
    /// variant. Throws. `ZqModulProp` must outlive the hub.
    explicit CData_t_(applib::CZqModulProp& ZqModulProp);
    ~CData_t_() override;

    applib::CZqModulProp& ZqModulProp() const;
    energycalc::ZqCalc& EVCalc() const;
    energycalc::ZqCalc& EVCalc() override { return std::as_const(*this).EVCalc(); }
    partscalc::ZqCalc& BTCalc() const;
    plant::C4701Variante& EVCalc4701() const;
    CXMLStartConfig_t_& XMLStartConfig() const;
    /// The messages of the last calculation.
    applib::CZqErrList& ErrList() const;
    QString projectFolder() const override;
    /// The paths of the components file and of the energy file.
    QString BTDB() const;
    QString EVDB() const;
    /// Whether the file uses the program's catalogue rather than one of its project.
    bool usesGlobalCatalogue() const;

    // The recordsets that all pages share. The "current variant" is the one on which `Variante()` stands.

    RecordsetPtr Projekt() const { return EVCalc().Projekt(); }
    RecordsetPtr Variante(Kind eKind = corelib::ZqDbKind_Project) const { return EVCalc().Variante(eKind); }
    RecordsetPtr Anlage(Kind eKind = corelib::ZqDbKind_Project) const { return EVCalc().Anlage(eKind); }
    RecordsetPtr Strang(Kind eKind = corelib::ZqDbKind_Project) const { return EVCalc().Strang(eKind); }
    RecordsetPtr Hersteller() const { return EVCalc().Hersteller(); }
    /// The makers' products: groups, their makers, each maker's main index, and the products.
    RecordsetPtr Prod() const;
    RecordsetPtr ProdHerst() const;
    RecordsetPtr ProdHauptI() const;
    RecordsetPtr ProdHauptII() const;
    /// The input proposals, for `bind`.
    RecordsetPtr ZqRsIntelligence() const;
    /// Runs `work` as one transaction of the energy file.
    void transact(const std::function<void()>& work) const;

    /// Whether the catalogue's protected plants may be changed.
    bool bRegKeyEditKatalog = false;
    PlantPageRequest plantPage;

    // Calculation

    /// The building's balance, then the plants, of the current variant; ends with `onCalcAll`. One transaction,
    /// which moves no recordset. A failure is shown and gives nothing.
    std::optional<energycalc::VariantResults> calcEnEVAll() override;
    /// The same, but a failure is passed on: for a change that is stored only with its results.
    energycalc::VariantResults recalculate();
    /// Stores the figures of the variant on which `Variante()` stands for a moment, while another is shown: the
    /// result box keeps those of the one shown, and a failure is passed on.
    void recalculateUnshown();
    /// As `calcEnEVAll`, for the variant on which `Variante()` stands while another is shown, as a print run through
    /// all variants needs: the result box keeps the figures of the one shown.
    std::optional<energycalc::VariantResults> calcEnEVAllUnshown();
    /// Makes the node's variant the current one. The project leaves it as it is, unless it has been deleted; then
    /// the first variant of the tree is current, as it is when the file opens.
    void setVariante(const CVLIndizes_t_& SelVLIndizes);
    /// Whether the heating demand is typed; without a name, that of the current variant.
    bool isManuellHeizwaerme(const QString& sVariante = {}) const;
    void addPlausText(const QString& sText) override;
    /// The doubts of the last calculation, numbered.
    QString getPlausTxt() const;
    /// The plausibility messages of the current variant, in the order they were given.
    const QStringList& plausibilityTexts() const;
    /// Starts the plausibility messages afresh, as each recalculation does.
    void clearPlausibility();

    // Facade components: the last one of each kind is the proposal for the next.

    /// Only if `lPos` is the position of the current component.
    void AddProposal(int lPos);
    /// Fills the current component; false if there is no proposal for its kind.
    bool GetProposal();

    // Plants. These three show their failures; `EVCalc4701().tables()` has the ones that throw.

    /// Goes to the current variant's plant and its first strand; false if it has none.
    bool ReadAnlage(plant::PlantKind eValue, Kind eKind = corelib::ZqDbKind_Project);
    /// From the current variant of the project or of the catalogue into the variant `sName` of the other.
    void CopyAnlage(Kind from, const QString& sName);
    /// Replaces the current variant's plants by a catalogue plant, and updates the tree. `bQuit` is cleared if
    /// it had strands.
    bool getAnlageFromKatalog(const QString& sCatName, bool& bQuit);
    /// Shows the plant page of the current variant, with the definition of that plant and its current strand.
    void GotoAnlageDef(plant::PlantKind anlageTyp);

    // The tree

    /// The selected node; the project if there is none.
    CVLIndizes_t_ FireOnGetTreeSelVLIndizes();
    ElemVar_t_ FireGetTreeSelElemVL() { return FireOnGetTreeSelVLIndizes().kind(); }
    /// Selects the node, or the nearest above it that exists, and shows its page.
    void showNode(const CVLIndizes_t_& node);
    /// After variants, facades or strands were added or deleted, or what decides whether strands are shown has
    /// changed. If the selected node is gone, the page of another is shown.
    void UpdateTree() { Q_EMIT OnUpdateTree(); }

    /// Shows an error. Any kind but "resume" then closes the window.
    void zqThrow(corelib::ZqErrorKind_t_ eKind, const core::Error& aErr) const;

Q_SIGNALS:
    // Connect directly, and guard the slot: references carry its answer back.

    void OnGetTreeSelVLIndizes(energymod::CVLIndizes_t_& SelVLIndizes);
    /// Only selects; the page stays.
    void OnSetTreeSelNode(const energymod::CVLIndizes_t_& SelVLIndizes);
    void OnUpdateTree();
    /// The data pane is to show the page of this node, which is selected.
    void OnNodeClick(const energymod::CVLIndizes_t_& SelVLIndizes);
    void OnShowUC(energymod::CShowUC_t_& ShowUC);
    /// The page that owns the field which the message is about puts the cursor there and sets `bOk`.
    void OnJumpToError(const corelib::CZqErrMsg& errMsg, bool& bOk);
    /// A page asks the container of the building pages to renew its message line.
    void OnShow4108Message(energymod::EVUserControls_t_ eReasonEVEvent);
    void OnReceiveZqModulMsg(corelib::ZqModul_t_ ZqModul, const QString& sSenderDBPath, corelib::CZqXml& ZqMsgXML);

    /// `ErrList` has been filled anew.
    void OnDoError();
    void OnDoErrorSignal(bool bSignal);
    void plausibilityChanged();
    void onCalcAll(const energycalc::VariantResults& vCalcData);

    /// The hub is about to end; it still works.
    void closing();

private:
    energycalc::VariantResults calculate();

    struct State;

    void showMessages() override { Q_EMIT OnDoError(); }
    void openDatabases();
    void readCatalogue();
    void readProject();
    /// The variant that the tree shows first.
    void goToFirstVariant();

    std::unique_ptr<State> state_;
};

}  // namespace energymod
