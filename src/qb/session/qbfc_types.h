// The host SDK object types the session keeps in its globals.
#pragma once

#include <memory>

namespace bp::qbfc {
class SessionManager;
class MsgSetRequest;
class MsgSetResponse;
class Response;
class Object;
using SessionManagerPtr = std::shared_ptr<SessionManager>;
using RequestSetPtr = std::shared_ptr<MsgSetRequest>;
using ResponseSetPtr = std::shared_ptr<MsgSetResponse>;
using ResponsePtr = std::shared_ptr<Response>;
using RetPtr = std::shared_ptr<Object>;
using HostRetPtr = std::shared_ptr<Object>;
}  // namespace bp::qbfc
