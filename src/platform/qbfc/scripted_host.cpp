/*
 * Implements the scripted test host. Every host call goes through Call, which logs the call text
 * and throws a VbError when a failure registered with FailNext matches the call's first word.
 * ProcessRequest records the request text and returns the next queued answer. When the queue is
 * empty, it builds a status-0 answer from the request's message names.
 */
#include "platform/qbfc/scripted_host.h"

#include "platform/qbfc/xml.h"

namespace bp::qbfc {

void ScriptedHost::FailNext(std::string call, long number, std::string description, int times) {
  failures_.push_back({std::move(call), number, std::move(description), times});
}

void ScriptedHost::Call(std::string what) {
  // The first word picks the failure: "BeginSession file 1" gives "BeginSession". Without a space,
  // find returns npos and substr keeps the whole text.
  std::string word = what.substr(0, what.find(' '));
  // The call is logged before any failure is thrown, so failed calls still appear in calls.
  calls.push_back(std::move(what));
  for (auto it = failures_.begin(); it != failures_.end(); ++it) {
    if (it->call != word) continue;
    VbError error(it->number, it->description);
    // The error is built before the entry is erased, because erasing destroys its description.
    // Times 3 fires on three matching calls; times 0 or less still fires once. Only the first
    // matching entry fires per call.
    if (--it->times <= 0) failures_.erase(it);
    throw error;
  }
}

void ScriptedHost::OpenConnection(std::string_view, std::string_view app_name, int connection_type) {
  Call("OpenConnection " + std::string(app_name) + " " + std::to_string(connection_type));
}

void ScriptedHost::CloseConnection() { Call("CloseConnection"); }

std::string ScriptedHost::BeginSession(std::string_view file, int open_mode) {
  Call("BeginSession " + std::string(file) + " " + std::to_string(open_mode));
  return "scripted-ticket";
}

void ScriptedHost::EndSession(std::string_view) { Call("EndSession"); }

std::string ScriptedHost::GetCurrentCompanyFileName(std::string_view) {
  Call("GetCurrentCompanyFileName");
  return company_file;
}

std::vector<std::string> ScriptedHost::QBXMLVersionsForSession(std::string_view) {
  Call("QBXMLVersionsForSession");
  return versions;
}

std::string ScriptedHost::ProcessRequest(std::string_view, std::string_view request) {
  Call("ProcessRequest");
  requests.emplace_back(request);
  if (answers.empty()) return AllOk(request);
  std::string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

std::string ScriptedHost::AllOk(std::string_view request) {
  std::string out = "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n";
  xml::Document doc = xml::Parse(request);
  if (const xml::Element* msgs = doc.root.Find("QBXMLMsgsRq")) {
    for (const xml::Element& rq : msgs->children) {
      // Drops the last two characters and appends Rs, so InvoiceAddRq is answered as InvoiceAddRs.
      std::string rs = rq.name.substr(0, rq.name.size() - 2) + "Rs";
      out += "<" + rs + " statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"/>\n";
    }
  }
  return out + "</QBXMLMsgsRs>\n</QBXML>\n";
}

}  // namespace bp::qbfc
