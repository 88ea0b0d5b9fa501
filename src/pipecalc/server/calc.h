/// The calculation class of the pipe networks. It is opened once, for its whole life, either on a pipe-network
/// module file or on a quick valve-sizing module file, and then hands out the recordsets of its catalogue and of its
/// own database, sizes valves and collects its messages. Every member but the opening ones throws
/// "isn't initialized" before that.
#pragma once

#include "corelib/records/recordset.h"
#include "pipecalc/server/event_sinks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corehub {
class CZqConnection;
class CZqDbContainer;
}  // namespace corehub

namespace bldmodel {
struct ZqCalcData_t_;
}

namespace corelib {
class CZqUsedKeys_t_;
class CZqErrList;
class ZqFrame_t_;
}  // namespace corelib

namespace pipecalc {

class CRc3dElemList_t_;
class RcNetElemList_t_;

/// A valve of the product catalogue: maker, product indexes of levels 100 and 110, and the 36-character key of the
/// variant, in which levels may be left open with question marks.
struct ValveRef {
    QString sHerst;
    int nIndex100 = 0;
    int nIndex110 = 0;
    QString sTGA;
};

/// What `Rapidval` is given. `pfPressDrop` and `pfkv` are also answers: the one not given is filled in.
struct RapidvalInput {
    float fNennWeite = 0;   ///< m; 0 finds the valve only
    float fDichte = 0;      ///< kg/m³
    float pfPressDrop = 0;  ///< Pa, throttle or set pressure
    float pfkv = 0;         ///< m³/s
    float fxp = 0;          ///< K, the largest proportional band allowed
    float fMass = 0;        ///< kg/s
    QString sEinstGiven;    ///< a presetting to size with
};

struct RapidvalResult {
    float fPressDropErg = 0;  ///< Pa
    float fkv = 0;            ///< m³/s
    float fxpErg = 0;         ///< K
    float fPressSollErg = 0;  ///< Pa
    float fHKDurchFluss = 0;  ///< %, share of the flow through the radiator of a one-pipe valve
    float fPressRest = 0;     ///< Pa the valve cannot throttle
    QString sEinstCalc;
};

class CZqCalc {
public:
    using Kind = corelib::ZqDbKind_t_;

    CZqCalc();
    ~CZqCalc();
    CZqCalc(const CZqCalc&) = delete;
    CZqCalc& operator=(const CZqCalc&) = delete;

    /// After table `nCur` of `nMax` was opened, and with (0, 0) when all are.
    EventSinks<int, int> willOpen;
    /// While product data are read: the line read (from 0), or -1 for a valve whose presettings were completed.
    EventSinks<const QString&, int, const QString&, int, const QString&, int> willReadVDI;
    /// Once per table or step of a conversion: its name, its number from 1 and their count.
    EventSinks<const QString&, int, int> willConvert;
    /// Before each phase of a net calculation, with the phase's number (`RcCalcStatus_t_`).
    EventSinks<std::int32_t> willDoCalc;
    /// Before each phase of a net calculation; every receiver sees the flag as the ones before it left it, and the
    /// calculation stops when it is set after the last.
    EventSinks<bool&> queryUserBreak;
    /// Once per element while a stored net is loaded.
    EventSinks<int, int> willOpenNet;

    /// Opens `sProjectPath` + "_rv.zq3" and the pipe-network catalogue. Once opened, a second call does nothing.
    /// The container must outlive the object.
    void initRv(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);
    /// Opens a pipe-network module file: loads the net of `sProjectPath` + "_rcd.zq3" when there is one, opens
    /// `sProjectPath` + "_rc.zq3" and the catalogue, and binds the 34 tables of the getters. Once opened, a second
    /// call does nothing. The container must outlive the object.
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);

    // The pipe-network catalogue, bound by `init` only; null after `initRv`. Shared like the valve catalogue.

    corelib::RecordsetPtr RohrHerst() const;
    corelib::RecordsetPtr RohrMat() const;
    corelib::RecordsetPtr RohrReiheObj() const;
    corelib::RecordsetPtr DaemmHerst() const;
    corelib::RecordsetPtr DaemmMat() const;
    corelib::RecordsetPtr DaemmObj() const;
    /// Of the own database or of the catalogue; any other kind throws "unknown eKind", before the guard.
    corelib::RecordsetPtr Strat(Kind eKind) const;
    corelib::RecordsetPtr StratObj(Kind eKind) const;
    corelib::RecordsetPtr KompHerst() const;
    corelib::RecordsetPtr KompGrp() const;
    corelib::RecordsetPtr KompProd() const;
    corelib::RecordsetPtr KompNennObj() const;
    corelib::RecordsetPtr Waerm() const;
    corelib::RecordsetPtr WaermZust() const;

    /// Calculates the object's net with the catalogue rows read at its start, firing `willDoCalc` and
    /// `queryUserBreak`. The room heating module's sizing and project records (the record objects of the two
    /// recordsets) are taken only when both recordsets are given; a record of another class counts as none. True
    /// when the run left no message in the frame, which `calc` does not empty, so a caller that wants one run's
    /// messages calls `startMessages` first. A net without real root gives message 19.
    bool calc(const corelib::RecordsetPtr& aRsHkAusleg = {}, const corelib::RecordsetPtr& aRsHkProjekt = {});
    /// Whether the net carries the results of a run that met no cancelling error.
    bool isCalced() const;
    /// The calculation context the 3D window opens the object's net with; the window keeps it as long as it needs.
    std::shared_ptr<bldmodel::ZqCalcData_t_> CalcData();
    /// The net as an XML document of the system's dialect; afterwards every root carries database flag 1.
    QString printData();

    /// Converts data of the earlier program generation. Kind `ZqDbKind_Project` reads the old net `sPath` (".rdb"
    /// is added when missing) into the object's net, collecting its valves' kinds and types across conversions;
    /// a broken file leaves the net empty. Kind `ZqDbKind_Catalog` converts the old catalogue `sPath` through the
    /// outside converter, announcing each step with `willConvert` (table, step, 35); the whole conversion is one
    /// transaction, so a failure names the step and the table and leaves the catalogue as it was. Any other kind
    /// throws "ZQ_UNREACH: unknown eKind" and converts nothing. Both kinds end with `willConvert` ("", 0, 0).
    void convert(const QString& sPath, Kind eKind);

    // The valve catalogue. Each hands out the same shared recordset at every call: its position is everybody's.

    corelib::RecordsetPtr VentHerst() const;
    corelib::RecordsetPtr VentProd1() const;
    corelib::RecordsetPtr VentProd2() const;
    corelib::RecordsetPtr VentHauptZubVec() const;
    corelib::RecordsetPtr VentProdVar() const;
    corelib::RecordsetPtr VentVarArt() const;
    corelib::RecordsetPtr VentVarZubVec() const;
    corelib::RecordsetPtr VentProdDat() const;
    corelib::RecordsetPtr VentSpezDatA() const;
    corelib::RecordsetPtr VentSpezDatB() const;
    corelib::RecordsetPtr VentSpezDatC() const;
    corelib::RecordsetPtr VentSpezDatD() const;
    corelib::RecordsetPtr VentZub() const;
    corelib::RecordsetPtr VentZubVec() const;
    corelib::RecordsetPtr VentTGANr() const;
    corelib::RecordsetPtr VentTGAData() const;
    corelib::RecordsetPtr VentProdZub() const;

    /// The basket of the quick sizing; numeric, keys `DummyNr`, `ZeilenNr`.
    corelib::RecordsetPtr Warenkorb() const;
    /// The one record of the quick sizing's own settings.
    corelib::RecordsetPtr Projekt() const;

    /// Of the own database or of the catalogue. Any other kind throws "unknown eKind", before the guard.
    std::shared_ptr<corehub::CZqConnection> ZqConnection(Kind eKind) const;

    void startMessages();
    /// The messages so far, appended to the list; with `bClear` the list is emptied first. They stay here.
    void getMessages(corelib::CZqErrList& ZqErrList, bool bClear = true) const;
    corelib::ZqFrame_t_& frame() const;

    // Quick sizing without a network (quick_sizing.cpp). The recordset of `VentTGANr` is left on the valve.

    /// False if the catalogue has no valve for the maker and product, which a message then says.
    bool Rapidval(const ValveRef& valve, RapidvalInput& input, RapidvalResult& result);
    /// Nominal sizes (m) of the product's variants that match the key, each once, in catalogue order.
    std::vector<float> RapidvalDN(const ValveRef& valve);
    /// Presettings of the valve's first size: texts, or numbers where the text is blank.
    std::vector<core::Variant> RapidvalEinst(const ValveRef& valve);
    /// Actuators offered for the body form `nIndex200`.
    QStringList RapidvalAntrieb(const QString& sHerst, int nIndex100, int nIndex110, int nIndex200);
    QStringList RapidvalBauform(const QString& sHerst, int nIndex100, int nIndex110);

    /// Reads a product-data file into the catalogue under the maker's short name `sHerst`, in one transaction.
    void readVDI(const QString& sPath, const QString& sHerst);
    /// Adds the makers that the basket names (or, on an object without a basket, the valves of its net) to
    /// `aUsedKeys`; with `bMelt` deletes all others from the catalogue instead, with all their rows.
    void meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt);

    // Exchange of the object's net. None needs the object opened. The readers fill `aList` instead when one is
    // given, leaving the object's net alone; otherwise they replace the net only when the file reads without
    // messages.

    void readXML(const QString& sPath, CRc3dElemList_t_* aList = nullptr);
    void writeXML(const QString& sPath);
    QString GetXML();
    void PutXML(CRc3dElemList_t_* aList, const QString& newVal);
    void readAsc(const QString& sPath, CRc3dElemList_t_* aList = nullptr);
    void writeAsc(const QString& sPath);
    /// The net the object holds, empty until one is read or built.
    RcNetElemList_t_& net();

    /// A consumer whose power the radiator module sizes, and how many of its room share its designation.
    struct JoinedConsumer {
        QString sGeb, sStock, sWohnung, sRaum;  ///< room number parts, blank-padded
        QString sHkNr;                          ///< radiator number in the room, blank-padded to 3
        std::int32_t nCount = 0;
    };
    /// The consumers of the net in the modes 6 and 7 by room and radiator number, ordered by room number; nothing,
    /// rather than an empty list, when the net has none.
    std::optional<std::vector<JoinedConsumer>> usedJoinedConsumer() const;

    /// True when a receiver of `queryUserBreak` asks to break off.
    bool askUserBreak() const;

    struct State;

private:
    State& state() const;
    /// Takes the container and the project path as the object's state; null when it was opened before.
    State* open(corehub::CZqDbContainer& container, const QString& projectPath);
    /// Fills the catalogue's tables from the old catalogue `sPath` and the old product catalogue beside it, through
    /// the outside converter, in one transaction.
    void convertCatalogue(const QString& sPath);
    /// Reads through `aList` or a temporary list; the net is replaced only for the latter.
    template <class Read>
    void readNet(CRc3dElemList_t_* aList, Read read);

    std::unique_ptr<State> state_;
    std::unique_ptr<RcNetElemList_t_> net_;
};

}  // namespace pipecalc
