#include "valvemod/sheet/example_basket.h"

#include "corehub/database/container.h"
#include "corelib/records/recordset.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/sample_valves.h"
#include "platform/core/error.h"
#include "valvemod/rules/tga_number.h"
#include "valvemod/rules/valve_calc.h"

#include <cmath>
#include <cstring>

namespace valvemod {
namespace {

/// Three rooms of the example house's ground floor and the outputs of their radiators, W.
struct ExampleRoom {
    const char* room;
    const char* radiator;
    float output;
};
constexpr ExampleRoom rooms[] = {{"EG 1", "1", 1450}, {"EG 2", "1", 900}, {"EG 3", "1", 650}};
constexpr float flowTemperature = 55;
constexpr float returnTemperature = 45;
/// The pressure each valve is to throttle, Pa (100 mbar).
constexpr float throttle = 10000;
/// The thermostatic valve of the example maker: kind and type.
constexpr int thermostatKind = 2;
constexpr int thermostatType = 1;
constexpr float wantedSize = 0.015F;

float nearestSize(const std::vector<float>& sizes) {
    if (sizes.empty())
        throw core::Error("Das Beispielventil hat keine Nennweite.");
    float best = sizes.front();
    for (const float size : sizes)
        if (std::fabs(size - wantedSize) < std::fabs(best - wantedSize))
            best = size;
    return best;
}

}  // namespace

void createExampleFile(const QString& path) {
    pipecalc::quick::createModuleFile(path);
    QString base = path;
    if (base.endsWith(pipecalc::quick::moduleSuffix, Qt::CaseInsensitive))
        base.chop(static_cast<qsizetype>(std::strlen(pipecalc::quick::moduleSuffix)));

    corehub::CZqDbContainer container;
    pipecalc::CZqValveCalc calc;
    calc.initRv(container, base);
    CRVCalc_t_ rules;
    rules.SetParam(calc);
    pipecalc::ValveRef valve{pipecalc::sampleMaker, thermostatKind, thermostatType, newTgaNumber()};
    if (!rules.CalcForNennweiten(valve))
        throw core::Error("Das Beispielventil fehlt im Katalog.");
    const float size = nearestSize(rules.FillNennweite(valve));
    rules.SetVisibles(valve.nIndex100);

    corelib::IZqRecordset& basket = *calc.Warenkorb();
    basket.transact([&] {
        // A numeric table takes its rows into the block read, and writes them with the block.
        basket.readBlockOf({std::int32_t(1)});
        std::int32_t line = 0;
        for (const ExampleRoom& room : rooms) {
            float mass = 0;
            QString problem;
            if (!CRVCalc_t_::CalcMassenstrom(flowTemperature, returnTemperature, room.output, mass, problem))
                throw core::Error(problem);
            const RvSizingResult sized = rules.DoCalc({.valve = valve,
                                                       .ftVorlauf = flowTemperature,
                                                       .ftRuecklauf = returnTemperature,
                                                       .fmEin = mass,
                                                       .fNennweite = size,
                                                       .fEinDrosselDruck = throttle,
                                                       .fEinXP = defaultXp});
            if (!sized.found)
                throw core::Error("Das Beispielventil lässt sich nicht auslegen.");
            basket.clearVars();
            basket.setValue("DummyNr", std::int32_t(1));
            basket.setValue("ZeilenNr", ++line);
            basket.setValue("HsKurz", valve.sHerst);
            basket.setValue("IndexHI", std::int16_t(valve.nIndex100));
            basket.setValue("IndexHII", std::int16_t(valve.nIndex110));
            basket.setValue("TGA", calc.VentTGANr()->text("TgaNr"));
            basket.setValue("DN", size);
            basket.setValue("m", mass);
            basket.setValue("Leistung", room.output);
            basket.setValue("tVorlauf", flowTemperature);
            basket.setValue("tRuecklauf", returnTemperature);
            basket.setValue("pDropEin", sized.fpDropEin);
            basket.setValue("kvEin", sized.fKVEinErg);
            // The band the sheet puts in for a thermostatic valve, so that showing a row changes nothing of it.
            basket.setValue("xpEin", defaultXp);
            // The throttle pressure was the given value: a row brought back into the sheet keeps it and
            // works out the kv again, whatever else the user changes there.
            basket.setValue("InputpDropKV", std::int32_t(pipecalc::RvDropInput_drop));
            basket.setValue("EinstellEin", QString());
            basket.setValue("pDrosselDruck", sized.erg.fPressDropErg);
            basket.setValue("kv", sized.erg.fkv);
            basket.setValue("xp", sized.erg.fxpErg);
            basket.setValue("Einstell", sized.erg.sEinstCalc);
            basket.setValue("HKAnteil", sized.erg.fHKDurchFluss);
            basket.setValue("pSolldruck", sized.erg.fPressSollErg);
            basket.setValue("pRest", sized.erg.fPressRest);
            basket.setValue("RaumNr", QString::fromLatin1(room.room));
            basket.setValue("HKNr", QString::fromLatin1(room.radiator));
            basket.update();
        }
        basket.updateBlock();
    });
}

}  // namespace valvemod
