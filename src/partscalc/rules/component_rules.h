/// What the editors of component rows agree on, be the rows those of a facade or of an element group: the lists
/// they offer, the defaults they write and the cells they lock.
#pragma once

#include "corelib/records/recordset.h"
#include "datalink/settings/enums_collection.h"
#include "partscalc/rules/compass.h"

/// A kind (`ElTyp`) is a `partscalc::BtBauteilArt_t_`, a position type (`eBauteilTyp`) a
/// `partscalc::EvBauteilTyp_t_`. They are taken as they are stored, and any other number is answered too.
namespace partscalc {

namespace modComRB {

/// The kinds of component, after an empty entry.
void FillEnumBauteilArt(datalink::CEnumsCollection& EnumsCollection);

}  // namespace modComRB

namespace modComEV {

/// The position types that a kind can have.
void FillEnumBauteilTyp(int lElTyp, datalink::CEnumsCollection& EnumsCollection);
/// True unless the kind is an outer window.
bool IsNotFenster(int lElTyp);
/// Whether the absorption coefficient is locked: only opaque components in the sun have one.
bool IsReadOnlyByBauteilTyp(int eBauteilTyp, int lElTyp);
/// Writes the defaults of the current row's kind, and updates it.
void SetBauteilDefaults(corelib::IZqRecordset& zqrs);
/// Fits tilt, orientation and absorption of the current row to its position type, and updates it.
void CheckBauteilLage(corelib::IZqRecordset& zqrs);

}  // namespace modComEV

namespace modComBT {

using partscalc::AddEnumsHimmelsrichtung;

/// Whether a row's area is deducted from the following one.
void AddEnumsAbzug(datalink::CEnumsCollection& EnumsCollection);
void AddEnumsBaustoffGruppen(datalink::CEnumsCollection& EnumsCollection);
void AddEnumsBauteilGruppen(datalink::CEnumsCollection& EnumsCollection);
void AddEnumsSonnenschutzLage(datalink::CEnumsCollection& EnumsCollection);
/// How the temperature of the neighbouring room runs.
void FillEnumNachbarTempArt(datalink::CEnumsCollection& EnumsCollection);

/// The element group that holds the elements of a kind.
int ElTypBTToEV(int lElTyp);
/// Whether a component of that kind and orientation borders on outside air.
bool IsElTypAussenluft(int ElTyp, int HiRichtu);

// These three leave the recordsets where they were.

/// Bit 0 of a column in that row of the block.
int GetRowFlag(int lRow, corelib::IZqRecordset& zqrs, int nCol);
/// Does nothing for an empty value, or for a row that the block does not have.
void SetRowFlag(int lRow, corelib::IZqRecordset& zqrs, int nCol, const core::Variant& value);
/// The tooltip of a row's short name: the group and the name of the element it refers to.
QString ElTypToText(corelib::IZqRecordset& zqrs, int lRow, const QString& sGruppeField, const QString& sKurzbezField,
                    corelib::IZqRecordset& zqrsElement);

}  // namespace modComBT

/// Runs `work` with the recordset on that row of its block, and goes back. False if there is no such row.
bool atRow(corelib::IZqRecordset& zqrs, int row, const std::function<void()>& work);

}  // namespace partscalc
