/// A small hierarchy of buildings, storeys, rooms and their numbered walls in a module file of this
/// process, for the targets that read records into it. Beside the walls, each room has readings with a
/// column of every type, which no record object ever reads.
#pragma once

#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corelib/records/record.h"
#include "corelib/text/fixed_string.h"
#include "fuzz_support.h"

namespace fuzz {

using Key = corelib::ZqFixedString_t_<3>;

/// Records that the old generation's text files are read into.
struct Room : corelib::Record<Room> {
    Room() : Record("Raum") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Haus, Stock, Raum, Flaeche, Nr); }
    auto key() const { return std::tie(Haus, Stock, Raum); }

    Key Haus, Stock, Raum;
    double Flaeche = 0;
    std::int32_t Nr = 0;
};

struct Wall : corelib::Record<Wall> {
    Wall() : Record("Wand") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Haus, Stock, Raum, Nr, Art, Notiz); }
    auto key() const { return std::tie(Haus, Stock, Raum, Nr); }

    Key Haus, Stock, Raum;
    std::int32_t Nr = 0;
    Key Art;
    QString Notiz;
};

struct House {
    /// With `bound`, rooms and walls have their record objects. Each kind of house has a file of its own.
    explicit House(bool bound) : path(scratchFolder() + (bound ? "/Haus.zq3/Haus_RB.zq3" : "/Frei.zq3/Frei_RB.zq3")) {
        using namespace corehub::columns;
        corehub::createDatabase(
            path,
            corehub::moduleDatabase({
                {"Haus", {text("Haus", 3)}, {longText("Name")}},
                {"Stock", {text("Haus", 3), text("Stock", 3)}, {single("Hoehe")}, "Haus"},
                {"Raum", {text("Haus", 3), text("Stock", 3), text("Raum", 3)}, {real("Flaeche"), int32("Nr")}, "Stock"},
                {"Wand",
                 {text("Haus", 3), text("Stock", 3), text("Raum", 3), int32("Nr")},
                 {text("Art", 3), longText("Notiz")},
                 "Raum",
                 true},
                {"Messung",
                 {text("Haus", 3), text("Stock", 3), text("Raum", 3), int16("Lfd"), date("Tag")},
                 {single("Wert"), real("Faktor"), flag("Gueltig"), int32("Zaehler"), text("Einheit", 4),
                  longText("Notiz"), binary("Rohdaten")},
                 "Raum"},
            }));
        connection = container.getZqProjectConnection(path);
        if (bound) {
            connection->bind<Room>(false);
            connection->bind<Wall>(false);
        }
        for (const char* name : {"Haus", "Stock", "Raum", "Wand"})
            tables.push_back(connection->getTable(name));
        readings = connection->getTable("Messung");
    }

    /// Gives the house a building with a storey and a room, so that the rooms, walls and readings read into
    /// it find their parents.
    void furnish() {
        const QString a("A"), ground("EG"), room("1");
        const std::vector<corelib::Values> records = {
            {a, QString("Haus A")}, {a, ground, 2.5f}, {a, ground, room, 12.5, 1}};
        for (std::size_t i = 0; i < records.size(); ++i) {
            const corelib::Values& record = records[i];
            tables[i]->seek(corelib::Values(record.begin(), record.begin() + int(i) + 1));
            tables[i]->setTemplate(record);
            tables[i]->update();
        }
    }

    const QString path;
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    /// Buildings, storeys, rooms and walls, parents first.
    std::vector<corelib::RecordsetPtr> tables;
    corelib::RecordsetPtr readings;
};

}  // namespace fuzz
