/// The valve-catalogue part of the calculation class: opened on a quick valve-sizing module file, it hands out the
/// recordsets of the valve catalogue and of its own database, sizes valves without a net, reads product data and
/// collects its messages. The net's calculation class (`CZqCalc`) builds on it for a pipe-network module file.
/// Every member but the opening ones throws "isn't initialized" before that.
#pragma once

#include "corelib/records/recordset.h"
#include "pipecalc/quick/event_sinks.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace corehub {
class CZqConnection;
class CZqDbContainer;
}  // namespace corehub

namespace corelib {
class CZqUsedKeys_t_;
class CZqErrList;
class ZqFrame_t_;
}  // namespace corelib

namespace pipecalc {

/// A valve of the product catalogue: maker, product indexes of levels 100 and 110, and the 36-character key of the
/// variant, in which levels may be left open with question marks.
struct ValveRef {
    QString sHerst;
    int nIndex100 = 0;
    int nIndex110 = 0;
    QString sTGA;
};

/// Which of pressure and kv a caller gave. `Rapidval` needs no such word: the caller clears the value it did not
/// give, and the one that is positive counts.
enum RvDropInput_t_ : std::int32_t {
    RvDropInput_none = 0,  ///< neither, or both fixed by the valve
    RvDropInput_drop = 1,  ///< the pressure; the kv follows from it
    RvDropInput_kv = 2,    ///< the kv; the pressure follows from it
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

class CZqValveCalc {
public:
    using Kind = corelib::ZqDbKind_t_;

    CZqValveCalc();
    virtual ~CZqValveCalc();
    CZqValveCalc(const CZqValveCalc&) = delete;
    CZqValveCalc& operator=(const CZqValveCalc&) = delete;

    /// After table `nCur` of `nMax` was opened, and with (0, 0) when all are.
    EventSinks<int, int> willOpen;
    /// While product data are read: the line read (from 0), or -1 for a valve whose presettings were completed.
    EventSinks<const QString&, int, const QString&, int, const QString&, int> willReadVDI;

    /// Opens `sProjectPath` + "_rv.zq3" and the pipe-network catalogue. Once opened, a second call does nothing.
    /// The container must outlive the object.
    void initRv(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);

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

    struct State;

protected:
    State& state() const;
    /// Takes the container and the project path as the object's state; null when it was opened before.
    State* open(corehub::CZqDbContainer& container, const QString& projectPath);
    /// Opens the valve catalogue's tables, announcing each as table `++step` of `count`, and its row access.
    void openValveCatalogue(int& step, int count);
    /// Throws "unknown eKind" for a kind that is neither the own database nor the catalogue.
    static void checkKind(Kind eKind);
    /// The makers whose valves an object without a basket uses; none here.
    virtual QStringList usedMakers();

private:
    std::unique_ptr<State> state_;
};

}  // namespace pipecalc
