/// What a form says about one of its widgets, for the control manager to bind it by.
#pragma once

#include "datalink/settings/control_properties.h"
#include "datalink/settings/enums_collection.h"
#include "platform/forms/controls.h"

namespace uikit {

/// The entries of a list: `{{1, "innen"}, {2, "außen"}}`, a collection, or a function that fills one.
/// The function is called whenever the list is built anew.
class Entries {
public:
    Entries() = default;
    Entries(std::initializer_list<datalink::CEnumsCollection::Entry> entries) : fixed_(entries) {}
    Entries(datalink::CEnumsCollection entries) : fixed_(std::move(entries)) {}
    template <std::invocable<datalink::CEnumsCollection&> Fill>
    Entries(Fill fill) : fill_(std::move(fill)) {}

    /// Those known without calling the function.
    const datalink::CEnumsCollection& fixed() const { return fixed_; }
    datalink::CEnumsCollection fetch() const;

private:
    datalink::CEnumsCollection fixed_;
    std::function<void(datalink::CEnumsCollection&)> fill_;
};

/// Lives as a child of its widget. A change takes effect with the manager's next `Create`.
class Declaration : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    datalink::CZQCMProperties properties;
    Entries entries;
    int bitMask = 0;          ///< of a `TypBF` column
    int helpContext = 0;      ///< the help topic that F1 opens; 0 for that of the form
    forms::Action valueHelp;  ///< runs on a double click and on F2, unless the control is locked
    forms::Action changed;    ///< runs after the user's change is stored, before the manager's events
};

/// Names the widget and marks it to be bound. A grid has several columns.
Declaration& declare(QWidget* widget, const QString& name, std::vector<datalink::ColumnSettings> columns);

/// Null for a widget that is not to be bound.
Declaration* declarationOf(const QWidget* widget);

}  // namespace uikit
