/*
 * Copies the records of six tables into plain row vectors, so that the catalogue returned no
 * longer needs the recordsets. Each table passes through eachRow, whose callback builds one row
 * and appends it, which keeps the order of the records. A null recordset or a failed block read
 * leaves its vector empty, and nothing is reported.
 */
#include "pipecalc/calc/catalog_reader.h"

namespace pipecalc {

namespace {

/// Calls `row` once per record of the whole table, on a copy of the shared recordset.
template <class Row>
void eachRow(const corelib::RecordsetPtr& shared, Row row) {
    if (!shared)
        return;
    corelib::RecordsetPtr rs = shared->clone();
    // The loop below covers just the block read here, so the whole table has to come in with this
    // one call.
    if (!rs->readBlock(0))
        return;
    for (int i = 0; i < rs->BlockSize(); ++i) {
        // The callback reads fields of the current record, so the position must be set first.
        rs->goToPos(i);
        row(*rs);
    }
}

std::vector<RcStratReihe_t_> strategies(const corelib::RecordsetPtr& shared) {
    std::vector<RcStratReihe_t_> rows;
    eachRow(shared, [&](const corelib::IZqRecordset& rs) {
        RcStratReihe_t_ s;
        s.aKey.Main = rs.text("Strat");
        s.fDN = rs.single("DN");
        s.fR = rs.single("R");
        s.fW = rs.single("W");
        s.fWMin = rs.single("WMin");
        s.fWMax = rs.single("WMax");
        rows.push_back(s);
    });
    return rows;
}

}  // namespace

RcCalcCatalog readCalcCatalog(const RcCatalogSources& sources) {
    RcCalcCatalog catalog;
    eachRow(sources.pipes, [&](const corelib::IZqRecordset& rs) {
        RcRohrReihe_t_ r;
        r.aKey = {rs.text("Herst"), rs.text("Mat")};
        r.fDN = rs.single("DN");
        // The cast keeps the low 16 bits: 0x10003 would become 3.
        r.nFlags = static_cast<std::uint16_t>(rs.integer("Flags"));
        r.fDa = rs.single("Da");
        r.fDi = rs.single("Di");
        r.fS = rs.single("S");
        r.fK = rs.single("K");
        r.fLambda = rs.single("Lambda");
        r.fGewicht = rs.single("Gewicht");
        r.fZeta = rs.single("Zeta");
        catalog.pipes.push_back(r);
    });
    eachRow(sources.insulations, [&](const corelib::IZqRecordset& rs) {
        RcDaemmReihe_t_ d;
        d.aKey = {rs.text("Herst"), rs.text("Mat")};
        d.fDiameter = rs.single("DN");
        d.fLambda = rs.single("Lambda");
        // Columns count from 1, the array from 0: k = 0 reads "D1" into aValues[0].
        for (int k = 0; k < insulationThicknessCount; ++k)
            d.aValues[static_cast<std::size_t>(k)] = rs.single(QStringLiteral("D%1").arg(k + 1));
        catalog.insulations.push_back(d);
    });
    // The two lists stay apart and are not merged: a strategy present in both tables appears in
    // both.
    catalog.projectStrategies = strategies(sources.projectStrategies);
    catalog.catalogStrategies = strategies(sources.catalogStrategies);
    eachRow(sources.components, [&](const corelib::IZqRecordset& rs) {
        RcKompNenn_t_ k;
        k.aKey = {rs.text("Herst"), rs.text("Gruppe"), rs.text("Prod")};
        k.fDN = rs.single("DN");
        k.fZeta = rs.single("Zeta");
        k.fDrop = rs.single("Drop");
        k.fKv = rs.single("Kv");
        catalog.components.push_back(k);
    });
    eachRow(sources.fluidStates, [&](const corelib::IZqRecordset& rs) {
        RcWaermZust_t_ s;
        // The temperature stays outside the key, so records of one medium at several temperatures
        // give rows with equal keys.
        s.aKey.Main = rs.text("Medium");
        s.fTemp = rs.single("Temp");
        s.fRho = rs.single("Rho");
        s.fEta = rs.single("Eta");
        s.fCp = rs.single("Cp");
        catalog.fluidStates.push_back(s);
    });
    return catalog;
}

}  // namespace pipecalc
