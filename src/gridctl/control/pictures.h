/// The symbols that a grid's cells can show by number, and the grid's mouse pointers.
#pragma once

#include "datalink/settings/grid_support.h"

#include <QCursor>
#include <QIcon>

namespace gridctl {

/// Kinds of messages, and modules by their code.
enum ResourceBitmap : int {
    IDB_ERR_ERROR = 203,
    IDB_ERR_FATAL = 204,
    IDB_ERR_INFO = 205,
    IDB_ERR_WARNING = 206,
    IDB_PR_KC = 222,
    IDB_PR_BT = 225,
    IDB_PR_WB = 226,
    IDB_PR_HK = 227,
    IDB_PR_RC = 228,
    IDB_PR_KL = 229,
    IDB_PR_AC = 230,
    IDB_PR_TR = 231,
    IDB_PR_WI = 232,
    IDB_PR_HX = 233,
    IDB_PR_WK = 234,
    IDB_PR_EV = 239,
    IDB_PR_PR = 242,
    IDB_PR_RV = 243,
    IDB_PR_HL = 244,
};

/// Throws for any other number.
QIcon GetZqResSrcBitmap(ResourceBitmap nIDResource);

/// The minus or plus box of a branch.
QIcon expanderPicture(bool open);

/// An arrow, or in the editor a text cursor, with a small mouse that shows which clicks do something.
QCursor mouseCursor(datalink::ZqMouseCursor_t_ cursor, bool editing);

/// The thick cross of spreadsheets.
QCursor officeCursor();

}  // namespace gridctl
