/// The element kinds' type numbers and flags live beside the calculation records that read them.
#pragma once

#include "pipecalc/records/element_types.h"
