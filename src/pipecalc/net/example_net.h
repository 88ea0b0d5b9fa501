/// The pipe net of the example project: the ground floor of a detached house as a DXF plan of our own, and a
/// two-pipe heating net over it, from the boiler in the utility room to four radiators.
#pragma once

#include <QByteArray>
#include <QString>

namespace pipecalc {

/// The plan in millimetres, as DXF text of Release 12 form in Windows-1252.
QByteArray exampleFloorPlan();

/// Writes the net file `netFile` ("<stem>_rcd.zq3"), beside it the plan "<stem>_Grundriss_EG.dxf" and the
/// background file that shows the plan under the net.
void createExampleNet(const QString& netFile);

}  // namespace pipecalc
