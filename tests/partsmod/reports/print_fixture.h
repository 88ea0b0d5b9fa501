/// The example's components file, a module window's data context around it and the print dialog of the module.
#pragma once

#include "partsmod/reports/print_dialog.h"
#include "platform/report/document.h"
#include "printout/frame/report_frame.h"
#include "support/components.h"
#include "support/database.h"

namespace partsmod {

struct PrintFixture : testing_support::ExampleComponents {
    static constexpr auto project = corelib::ZqDbKind_Project;

    // The base class is constructed before the members, so components is ready when data receives
    // it.
    PrintFixture() : data(components) {}

    /// The wall of four layers whose values are known from hand calculation.
    void addKnownWall(const QString& shortName = "W") {
        using testing_support::put;
        const std::tuple<int, const char*, double, double, double> materials[] = {{1, "Innenputz", 0.7, 10, 1400},
                                                                                  {4, "Stein", 0.99, 15, 1800},
                                                                                  {5, "Dämmung", 0.04, 40, 20},
                                                                                  {1, "Außenputz", 0.87, 15, 1800}};
        // Matched to materials by index, so both arrays need the same order and length.
        const double thicknesses[] = {0.015, 0.175, 0.12, 0.01};
        for (const auto& [group, name, lambda, mu, density] : materials)
            put(components.Baustoff(project), {group, name},
                {{"Lambda", lambda}, {"DWiderstMax", mu}, {"Dichte", density}});
        // Thickness over Lambda sums to 0.0214 + 0.1768 + 3.0 + 0.0115 = 3.2097; with 0.13 and
        // 0.04 added it is 3.3797, whose reciprocal, about 0.296, is far from the 9.99 stored
        // here.
        put(components.Element(project), {1, shortName},
            testing_support::withStandardClimate({{"Name", "Bekannte Wand"},
                                                  {"kWert", 9.99},  // stale: the print must recalculate
                                                  {"R_Innen", 0.13},
                                                  {"R_Aussen", 0.04}}));
        // A layer names its material by group and name, the key written above. Index 0 becomes
        // layer 1: Innenputz, 0.015 thick.
        for (int line = 0; line < 4; ++line)
            put(components.Wand(project), {1, shortName, line + 1},
                {{"BsGruppe", std::get<0>(materials[line])},
                 {"BSName", std::get<1>(materials[line])},
                 {"Dicke", thicknesses[line]}});
    }

    /// Only the element that the element control shows.
    void printCurrent(BtElemGroup_t_ group, const QString& shortName) {
        // Call before print(), which reads both members. The assignment replaces options entirely,
        // so further overrides have to be added after this call.
        current = {project, group, shortName, false};
        options = {{"eKindCat", kcActualElement}};
    }

    /// Lays out what the dialog's choices ask for: everything from the local catalogue, but for `options`.
    report::Document print() {
        frmBTAusdruck_t_ dialog(data, current);
        const corelib::RecordsetPtr stored = dialog.BTPrint().ZqRsOptionen();
        // The baseline of a full print; with options empty, these values stand unchanged.
        const testing_support::NamedValues everything{{"eKindCat", kcLocal},  {"bProjectDescription", true},
                                                      {"bBaustoffe", true},   {"bBauteileZusFas", true},
                                                      {"bBauteileDet", true}, {"GrafikTemp", -1},
                                                      {"GrafikGlaser", -1}};
        // The order matters because the later write wins: after printCurrent(), eKindCat is first
        // set to kcLocal and then to kcActualElement, while the other fields keep their baseline.
        for (const auto& values : {everything, options})
            for (const auto& [field, value] : values)
                stored->setValue(field, value);
        stored->update();
        printout::ReportFrame frame(dialog.ZqPrint());
        // The parts have to be in the frame before run() lays them out. The document is returned
        // by value, so it outlives the local frame and dialog.
        dialog.addParts(frame);
        frame.run();
        return frame.document();
    }

    // Two pages A and B give "A\n\fB"; a single page has no separator, and no pages give an empty
    // string. A phrase split across pages is not found as one piece.
    static QString textOf(const report::Document& document) {
        QStringList pages;
        for (const report::Page& page : document.pages)
            pages << page.plainText();
        return pages.join("\n\f");
    }

    // Declared ahead of data, so it is constructed before it and destroyed after it.
    testing_support::TestDatabase projectFile{testing_support::tempPath("Haus.zq3/Haus_PR.zq3"),
                                              corehub::projectDatabase()};
    CBTData_t_ data;
    ElementState current;
    testing_support::NamedValues options;
};

}  // namespace partsmod
