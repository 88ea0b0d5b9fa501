/*
 * Turns a UTF-8 text resource into Windows-1252 bytes and either writes them to a file or imports
 * them in one transaction through the ordinary valve reader.
 */
#include "pipecalc/vdi/sample_valves.h"

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "pipecalc/vdi/valve_reader.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"

#include <QFile>

namespace pipecalc {

QByteArray sampleValveFile() {
    QFile file(":/valvecat/sample_valves.txt");
    ZQ_PARANOIA_CHECK(file.open(QIODevice::ReadOnly));
    return core::toWindows1252(QString::fromUtf8(file.readAll()));
}

void writeSampleValveFile(const QString& path) {
    core::writeFile(path, sampleValveFile());
}

void importSampleValves(corehub::CZqConnection& connection) {
    ValveCatalogue catalogue(connection);
    connection.transact([&] {
        Rc_VDIo_3805_Read_t_ reader(sampleValveFile(), sampleMaker, catalogue, {});
        reader.read();
        // The reader has already completed the presettings; this only reports them, and the empty
        // callback drops even that.
        RcVdiODA_710_t_::groupRowsByKey(reader);
    });
}

}  // namespace pipecalc
