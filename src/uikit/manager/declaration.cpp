/*
 * Attaches a form's binding data to a widget as a child object, so that it is found through the
 * widget and ends with it.
 */
#include "uikit/manager/declaration.h"

namespace uikit {

datalink::CEnumsCollection Entries::fetch() const {
    datalink::CEnumsCollection entries = fixed_;
    if (fill_)
        fill_(entries);
    return entries;
}

Declaration& declare(QWidget* widget, const QString& name, std::vector<datalink::ColumnSettings> columns) {
    Declaration* declaration = declarationOf(widget);
    if (!declaration)
        declaration = new Declaration(widget);
    widget->setObjectName(name);
    // Declaring a widget again replaces its name and columns only; entries, bit mask, help topic
    // and actions stay.
    declaration->properties = {name, std::move(columns)};
    return *declaration;
}

Declaration* declarationOf(const QWidget* widget) {
    return widget->findChild<Declaration*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace uikit
