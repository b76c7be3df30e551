// The host SDK object types the session keeps in its globals.
#pragma once

#include "platform/qbfc/qbfc.h"
