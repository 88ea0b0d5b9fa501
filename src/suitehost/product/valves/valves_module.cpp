#include "suitehost/product/valves/valves_module.h"

#include "valvemod/main/main_control.h"

applib::ModuleControl* omnivarValvesWindow() {
    return new valvemod::CRVUCMain;
}
