// The host SDK object model: session manager, request and response sets,
// field objects. Include this one header.
#pragma once

#include "platform/qbfc/errors.h"
#include "platform/qbfc/msgset.h"
#include "platform/qbfc/object.h"
#include "platform/qbfc/session.h"
#include "platform/qbfc/value.h"
