/*
 * Wraps the module's window and picker in C-linkage functions that the program looks up by name
 * once the library is loaded.
 */
#include "suitehost/product/components/components_module.h"

#include "partsmod/elements/element_picker.h"
#include "partsmod/main_control.h"

applib::ModuleControl* omnivarComponentsWindow() {
    return new partsmod::CBTUCMain;
}

bool omnivarPickComponent(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez) {
    return partsmod::ShowSelBTForm(BTCalc, BtElemGroup, sKurzbez);
}
