/// The six component tables of one module file or catalogue.
#pragma once

#include "corehub/database/row_table.h"
#include "partscalc/data/tables.h"
#include "partscalc/physics/element_calculator.h"

namespace partscalc {

using corehub::RowTable;

class ComponentDatabase final : public ElementSource {
public:
    static constexpr int tableCount = 6;

    /// Calls `opened` after each table.
    explicit ComponentDatabase(
        corehub::CZqConnection& connection, const std::function<void()>& opened = [] {});

    /// Materials that are not here are looked for there.
    void setCatalogue(ComponentDatabase& catalogue) { catalogue_ = &catalogue; }

    std::optional<BtBaustoff_t_> material(BtBsGroup_t_ group, const QString& name) override;
    std::optional<BtElement_t_> element(const ElementKey& key) override;
    std::vector<BtWandschicht_t_> layers(const ElementKey& key) override;
    std::optional<BtFensterTueren_t_> window(const ElementKey& key) override;
    std::vector<BtMehrflaechen_t_> parts(const ElementKey& key) override;
    std::vector<BtGroupBauteil_t_> members(const ElementKey& key) override;

    /// The multi-surface elements with a partial area made of that element, each once.
    std::vector<ElementKey> multiSurfaceUsers(const ElementKey& key);
    /// The element groups with a row of that element, each once; a group is not a user of itself.
    std::vector<ElementKey> groupUsers(const ElementKey& key);

    /// The element and those details that it has.
    void store(const CalculatedElement& calculated);
    void storeMembers(const ElementKey& key, const std::vector<BtBauteil_t_>& members);

    /// Parents before their children.
    std::vector<corelib::RecordsetPtr> recordsets() const;

    RowTable<BtBaustoff_t_> materialTable;
    RowTable<BtElement_t_> elementTable;
    RowTable<BtWandschicht_t_> layerTable;
    RowTable<BtFensterTueren_t_> windowTable;
    RowTable<BtMehrflaechen_t_> partTable;
    RowTable<BtGroupBauteil_t_> memberTable;

private:
    ComponentDatabase* catalogue_ = nullptr;
};

}  // namespace partscalc
