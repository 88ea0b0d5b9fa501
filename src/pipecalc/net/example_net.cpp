#include "pipecalc/net/example_net.h"

#include "bldmodel/document/dxf_view.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/net/net_builder.h"
#include "platform/core/encoding.h"
#include "platform/core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <vector>

namespace pipecalc {
namespace {

/// DXF text built group by group.
class DxfText {
public:
    void group(int code, const QString& value) {
        text_ += QString::number(code).rightJustified(3) + "\r\n" + value + "\r\n";
    }
    void group(int code, double value) { group(code, QString::number(value, 'f', 3)); }
    void group(int code, int value) { group(code, QString::number(value)); }
    void point(int code, double x, double y) {
        group(code, x);
        group(code + 10, y);
        group(code + 20, 0.0);
    }
    void line(const QString& layer, double x1, double y1, double x2, double y2) {
        group(0, QStringLiteral("LINE"));
        group(8, layer);
        point(10, x1, y1);
        point(11, x2, y2);
    }
    /// A wall as its two faces, `thick` across the axis from (x1, y1) to (x2, y2), which runs along x or y.
    void wall(double x1, double y1, double x2, double y2, double thick) {
        const double h = thick / 2;
        if (y1 == y2) {
            line(walls(), x1, y1 - h, x2, y2 - h);
            line(walls(), x1, y1 + h, x2, y2 + h);
        } else {
            line(walls(), x1 - h, y1, x2 - h, y2);
            line(walls(), x1 + h, y1, x2 + h, y2);
        }
    }
    void arc(const QString& layer, double x, double y, double radius, double from, double to) {
        group(0, QStringLiteral("ARC"));
        group(8, layer);
        point(10, x, y);
        group(40, radius);
        group(50, from);
        group(51, to);
    }
    void text(const QString& layer, double x, double y, double height, const QString& value) {
        group(0, QStringLiteral("TEXT"));
        group(8, layer);
        point(10, x, y);
        group(40, height);
        group(1, value);
    }
    void insert(const QString& block, const QString& layer, double x, double y, double angle) {
        group(0, QStringLiteral("INSERT"));
        group(8, layer);
        group(2, block);
        point(10, x, y);
        group(50, angle);
    }
    static QString walls() { return QStringLiteral("Wände"); }
    QByteArray bytes() const { return core::toWindows1252(text_); }

private:
    QString text_;
};

struct PlanLayer {
    const char16_t* name;
    int colour;
};
constexpr PlanLayer planLayers[] = {{u"0", 7},       {u"Wände", 7}, {u"Türen", 3},
                                    {u"Fenster", 5}, {u"Räume", 1}, {u"Möblierung", 8}};

/// A panel radiator of 1 m × 0.6 m × 0.1 m along x, its two connections at its lower ends, the first at `first`.
void shapeRadiator(RcElementsABC_t_& element, NetAt first) {
    auto* radiator = dynamic_cast<RcCubeConsumer*>(&element);
    if (!radiator)
        return;
    constexpr double length = 1.0;
    constexpr double depth = 0.1;
    constexpr double height = 0.6;
    constexpr double below = 0.05;
    const auto units = [](double metres) { return static_cast<std::int32_t>(metres * corelib::internalUnitsPerMetre); };
    radiator->setBaseAxis(0, ZqVectorFloat_t_(1, 0, 0));
    radiator->setBaseAxis(1, ZqVectorFloat_t_(0, 1, 0));
    radiator->setBaseAxis(2, ZqVectorFloat_t_(0, 0, 1));
    radiator->CubeSize = ZqVectorLong_t_(units(length), units(depth), units(height));
    radiator->CubePos = NetAt{first.x, first.y - depth / 2, first.z - below}.units();
    if (RcElementHk_t_* record = radiator->getRadiatorData()) {
        record->dim.x = static_cast<float>(length * 1000);
        record->dim.y = static_cast<float>(height * 1000);
        record->dim.z = static_cast<float>(depth * 1000);
    }
}

/// Sets a linked joint's frame as drawing it would; false when its directions form no joint or the frame would put
/// them in another order than the links they belong to.
bool frameAsDrawn(RcElementsABC_t_& element) {
    auto* joint = dynamic_cast<ZqLinkLikeABC_t_*>(&element);
    if (!joint)
        return false;
    std::vector<ZqVectorFloat_t_> linked;
    for (const bldmodel::ZqOpenPoint_t_& o : joint->openings())
        linked.push_back(o.aOpenX.norm());
    if (!joint->setJointFrame())
        return false;
    for (std::uint16_t i = 0; i < joint->getOpenCount(); ++i)
        if (joint->open(i).aOpenX.sameDirection(linked[i]) <= 0)
            return false;
    return true;
}

constexpr double houseX = 11000;
constexpr double houseY = 9000;
constexpr double outerWall = 365;

}  // namespace

QByteArray exampleFloorPlan() {
    DxfText d;
    d.group(0, QStringLiteral("SECTION"));
    d.group(2, QStringLiteral("HEADER"));
    d.group(9, QStringLiteral("$ACADVER"));
    d.group(1, QStringLiteral("AC1009"));
    d.group(9, QStringLiteral("$DWGCODEPAGE"));
    d.group(3, QStringLiteral("ANSI_1252"));
    d.group(9, QStringLiteral("$EXTMIN"));
    d.point(10, 0, 0);
    d.group(9, QStringLiteral("$EXTMAX"));
    d.point(10, houseX, houseY);
    d.group(0, QStringLiteral("ENDSEC"));

    d.group(0, QStringLiteral("SECTION"));
    d.group(2, QStringLiteral("TABLES"));
    d.group(0, QStringLiteral("TABLE"));
    d.group(2, QStringLiteral("LAYER"));
    d.group(70, int(std::size(planLayers)));
    for (const PlanLayer& layer : planLayers) {
        d.group(0, QStringLiteral("LAYER"));
        d.group(2, QString::fromUtf16(layer.name));
        d.group(70, 0);
        d.group(62, layer.colour);
        d.group(6, QStringLiteral("CONTINUOUS"));
    }
    d.group(0, QStringLiteral("ENDTAB"));
    d.group(0, QStringLiteral("ENDSEC"));

    // A window of 1.26 m in a wall of 36.5 cm: frame and glass, its base point in the middle of the outer face.
    d.group(0, QStringLiteral("SECTION"));
    d.group(2, QStringLiteral("BLOCKS"));
    d.group(0, QStringLiteral("BLOCK"));
    d.group(8, QStringLiteral("0"));
    d.group(2, QStringLiteral("FENSTER"));
    d.group(70, 0);
    d.point(10, 0, 0);
    const QString byBlock = QStringLiteral("0");
    d.line(byBlock, -630, 0, 630, 0);
    d.line(byBlock, -630, outerWall, 630, outerWall);
    d.line(byBlock, -630, 0, -630, outerWall);
    d.line(byBlock, 630, 0, 630, outerWall);
    d.line(byBlock, -630, outerWall / 2 - 20, 630, outerWall / 2 - 20);
    d.line(byBlock, -630, outerWall / 2 + 20, 630, outerWall / 2 + 20);
    d.group(0, QStringLiteral("ENDBLK"));
    d.group(8, QStringLiteral("0"));
    d.group(0, QStringLiteral("ENDSEC"));

    d.group(0, QStringLiteral("SECTION"));
    d.group(2, QStringLiteral("ENTITIES"));
    // Outer walls: the outer face and the inner face of a closed ring.
    for (const double inset : {0.0, outerWall}) {
        const double x0 = inset;
        const double y0 = inset;
        const double x1 = houseX - inset;
        const double y1 = houseY - inset;
        d.line(DxfText::walls(), x0, y0, x1, y0);
        d.line(DxfText::walls(), x1, y0, x1, y1);
        d.line(DxfText::walls(), x1, y1, x0, y1);
        d.line(DxfText::walls(), x0, y1, x0, y0);
    }
    // Inner walls: the cross wall between the south and the north rooms, and the partitions.
    d.wall(outerWall, 5000, houseX - outerWall, 5000, 240);
    d.wall(6500, outerWall, 6500, 4880, 115);
    d.wall(4500, 5120, 4500, houseY - outerWall, 115);
    d.wall(8000, 5120, 8000, houseY - outerWall, 115);
    d.wall(8058, 7000, houseX - outerWall, 7000, 115);

    // Doors: leaf and swing.
    const QString doors = QStringLiteral("Türen");
    struct Door {
        double x, y, from;
    };
    for (const Door& door : {Door{5200, 5120, 0}, Door{4558, 6000, 0}, Door{8058, 5400, 0}, Door{8058, 7300, 0},
                             Door{7000, 4880, 270}, Door{5600, houseY - outerWall, 270}})
        d.arc(doors, door.x, door.y, 885, door.from, door.from + 90);
    d.line(doors, 5200, 5120, 5200, 6005);
    d.line(doors, 4558, 6000, 5443, 6000);
    d.line(doors, 8058, 5400, 8943, 5400);
    d.line(doors, 8058, 7300, 8943, 7300);
    d.line(doors, 7000, 4880, 7000, 3995);
    d.line(doors, 5600, houseY - outerWall, 5600, houseY - outerWall - 885);

    // Windows on the outer walls, each the block turned to face out.
    const QString windows = QStringLiteral("Fenster");
    for (const double x : {1500.0, 3300.0, 5100.0, 8700.0})
        d.insert(QStringLiteral("FENSTER"), windows, x, 0, 0);
    for (const double x : {2200.0, 9500.0})
        d.insert(QStringLiteral("FENSTER"), windows, x, houseY, 180);
    d.insert(QStringLiteral("FENSTER"), windows, 0, 2500, 270);
    d.insert(QStringLiteral("FENSTER"), windows, houseX, 2000, 90);

    // Room names with their floor areas.
    const QString rooms = QStringLiteral("Räume");
    struct Room {
        double x, y;
        const char16_t* name;
        const char16_t* area;
    };
    for (const Room& room :
         {Room{1800, 2600, u"Wohnen / Essen", u"29,21 m²"}, Room{7800, 2300, u"Küche", u"15,21 m²"},
          Room{1300, 7000, u"Arbeitszimmer", u"14,36 m²"}, Room{5300, 7600, u"Diele", u"11,41 m²"},
          Room{8600, 6100, u"Hauswirtschaft", u"4,59 m²"}, Room{8900, 8000, u"Gäste-WC", u"4,17 m²"}}) {
        d.text(rooms, room.x, room.y, 250, QString::fromUtf16(room.name));
        d.text(rooms, room.x, room.y - 350, 180, QString::fromUtf16(room.area));
    }
    // A few pieces of furniture, so that the plan reads as one.
    const QString furniture = QStringLiteral("Möblierung");
    // The kitchen counter's front, 600 in front of the outer wall.
    d.line(furniture, 6800, 365 + 600, 10635, 365 + 600);
    d.line(furniture, 1200, 3300, 3200, 3300);
    d.arc(furniture, 4800, 2200, 700, 0, 360);
    d.group(0, QStringLiteral("ENDSEC"));
    d.group(0, QStringLiteral("EOF"));
    return d.bytes();
}

void createExampleNet(const QString& netFile) {
    QString stem = netFile;
    if (stem.endsWith(rcNetFileSuffix, Qt::CaseInsensitive))
        stem.chop(static_cast<qsizetype>(std::strlen(rcNetFileSuffix)));
    const QString planName = QFileInfo(stem).fileName() + QStringLiteral("_Grundriss_EG.dxf");
    QDir().mkpath(QFileInfo(stem).absolutePath());
    QSaveFile plan(QFileInfo(stem).absoluteDir().filePath(planName));
    if (!plan.open(QIODevice::WriteOnly) || plan.write(exampleFloorPlan()) < 0 || !plan.commit())
        throw core::Error("Der Grundriss des Beispiels lässt sich nicht schreiben: " + plan.fileName());
    bldmodel::createDxfView(stem, planName, 0.001);

    // The boiler stands in the utility room. Supply and return run 0.2 m apart along the cross wall, 0.3 m above
    // the floor; each radiator hangs under a window, fed from a tee on the supply and returning through a tee on
    // the return 1 m further east, where its other end is.
    NetBuilder net;
    constexpr double z = 0.3;
    constexpr double supplyY = 5.6;
    constexpr double returnY = 5.8;
    constexpr double length = 1.0;
    constexpr double boilerX = 10.2;
    RcROOT_t_* root = net.root({boilerX, supplyY, z}, {boilerX, returnY, z});
    struct Radiator {
        double x, y;
        float watts;
    };
    // From the boiler westwards: kitchen, living room, study, living room; each 0.15 m off its outer wall.
    constexpr double southY = 0.5;
    constexpr double northY = 8.5;
    const std::vector<Radiator> radiators{
        {8.1, southY, 900}, {4.5, southY, 1150}, {1.7, northY, 950}, {0.9, southY, 1300}};
    RcElementsABC_t_* upS = root;
    RcElementsABC_t_* upR = root;
    std::uint16_t openS = 1;
    std::uint16_t openR = 2;
    double lastS = boilerX;
    double lastR = boilerX;
    std::vector<RcElementsABC_t_*> joints;
    for (std::size_t i = 0; i < radiators.size(); ++i) {
        const Radiator& r = radiators[i];
        const double xs = r.x;
        const double xr = r.x + length;
        RcRR_t_* ms = net.pipe({lastS, supplyY, z}, {xs, supplyY, z});
        RcRR_t_* mr = net.pipe({xr, returnY, z}, {lastR, returnY, z});
        net.link(upS, openS, ms, 1);
        net.link(mr, 2, upR, openR);
        // The last radiator turns off the mains through bends, the others through tees.
        const bool last = i + 1 == radiators.size();
        const std::uint32_t fitting = last ? RcElem_RGLA : RcElem_RT;
        auto* joinS = net.point(fitting, {xs, supplyY, z});
        auto* joinR = net.point(fitting, {xr, returnY, z});
        net.link(ms, 2, joinS, 1);
        net.link(joinR, 1, mr, 1);
        joints.push_back(joinS);
        joints.push_back(joinR);
        const std::uint16_t branch = last ? 2 : 3;
        RcRR_t_* bs = net.pipe({xs, supplyY, z}, {xs, r.y, z});
        RcElementsABC_t_* radiator = net.consumer({xs, r.y, z}, {xr, r.y, z}, r.watts);
        shapeRadiator(*radiator, {xs, r.y, z});
        RcRR_t_* br = net.pipe({xr, r.y, z}, {xr, returnY, z});
        net.link(joinS, branch, bs, 1);
        net.link(bs, 2, radiator, 1);
        net.link(radiator, 2, br, 1);
        net.link(br, 2, joinR, branch);
        net.valveOn(bs, 2, 1, 0.015F, RcVdiVentType_Therm);
        net.valveOn(br, 2, 2, 0.015F, RcVdiVentType_Verschr);
        upS = joinS;
        upR = joinR;
        openS = 2;
        openR = 2;
        lastS = xs;
        lastR = xr;
    }
    // Each joint takes the frame a drawn one gets from its openings, so that what is put on it later (a mixer in a
    // tee's place) finds its openings where the frame says they are.
    for (RcElementsABC_t_* joint : joints)
        if (!frameAsDrawn(*joint))
            throw core::Error(QStringLiteral("Das Beispielnetz ist nicht verbunden."));
    if (!net.init())
        throw core::Error(QStringLiteral("Das Beispielnetz ist nicht verbunden."));
    net.list.save(netFile, rcVersion);
}

}  // namespace pipecalc
