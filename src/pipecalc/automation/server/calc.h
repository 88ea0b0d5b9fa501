/// The calculation class of the pipe networks. Opened on a pipe-network module file it loads the net, binds the
/// pipe-network catalogue beside the valve catalogue of its base, calculates the net, converts old data and exchanges
/// the net as XML and RC-ASC text. Opened with `initRv` it is the valve-catalogue object of its base alone. Every
/// member but the opening ones throws "isn't initialized" before that.
#pragma once

#include "pipecalc/quick/valve_calc.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace corehub {
class CZqDbContainer;
}

namespace bldmodel {
struct ZqCalcData_t_;
}

namespace pipecalc {

class CRc3dElemList_t_;
class RcNetElemList_t_;

class CZqCalc final : public CZqValveCalc {
public:
    CZqCalc();
    ~CZqCalc() override;
    CZqCalc(const CZqCalc&) = delete;
    CZqCalc& operator=(const CZqCalc&) = delete;

    /// Once per table or step of a conversion: its name, its number from 1 and their count.
    EventSinks<const QString&, int, int> willConvert;
    /// Before each phase of a net calculation, with the phase's number (`RcCalcStatus_t_`).
    EventSinks<std::int32_t> willDoCalc;
    /// Before each phase of a net calculation; every receiver sees the flag as the ones before it left it, and the
    /// calculation stops when it is set after the last.
    EventSinks<bool&> queryUserBreak;
    /// Once per element while a stored net is loaded.
    EventSinks<int, int> willOpenNet;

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

    struct NetState;

private:
    QStringList usedMakers() override;
    /// Fills the catalogue's tables from the old catalogue `sPath` and the old product catalogue beside it, through
    /// the outside converter, in one transaction.
    void convertCatalogue(const QString& sPath);
    /// Reads through `aList` or a temporary list; the net is replaced only for the latter.
    template <class Read>
    void readNet(CRc3dElemList_t_* aList, Read read);

    std::unique_ptr<NetState> netState_;
    std::unique_ptr<RcNetElemList_t_> net_;
};

}  // namespace pipecalc
