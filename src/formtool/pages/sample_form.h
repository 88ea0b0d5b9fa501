/// A page that uses most of what the form kit offers, on a table of its own. docs/forms.md walks through it.
#pragma once

#include "corehub/database/schema.h"
#include "uikit/form/form.h"

namespace formtool {

/// The table that the page edits.
corehub::TableDef sampleTable();
/// Writes the one record that the page shows, and leaves the recordset on it.
void writeSampleRecord(corelib::IZqRecordset& buildings);

class SampleForm final : public uikit::Form {
public:
    SampleForm(datalink::RecordsetPtr buildings, datalink::RecordsetPtr proposals, QWidget* parent = nullptr);

    /// Binds the controls anew, after their declarations were changed.
    void rebind();

private:
    void addBuilding(const uikit::Panel& column);
    void addOperation(const uikit::Panel& column);
    void askForVolume();
    void refresh();

    datalink::RecordsetPtr buildings_;
    datalink::RecordsetPtr proposals_;
    datalink::DatasourcePtr results_;
};

}  // namespace formtool
