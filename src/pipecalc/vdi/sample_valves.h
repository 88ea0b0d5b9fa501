/// The invented valve data that the program ships, so that a new installation has valves of every type: the
/// file as the catalogue import folder holds it, and its import into the catalogue.
#pragma once

#include <QByteArray>
#include <QString>

namespace corehub {
class CZqConnection;
}

namespace pipecalc {

/// The maker's short name in the catalogue of a new installation.
inline constexpr const char* sampleMaker = "Bei";
inline constexpr const char* sampleFileName = "Beispiel_Armaturen.tga";

/// The product-data file, in Windows-1252.
QByteArray sampleValveFile();
/// Writes it to `path`.
void writeSampleValveFile(const QString& path);
/// Reads it into the valve tables of a catalogue under `sampleMaker`.
void importSampleValves(corehub::CZqConnection& connection);

}  // namespace pipecalc
