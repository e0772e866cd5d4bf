/*
 * Wraps the DDEML client calls of one instance per TDDE object and turns each failure into an
 * Exception whose German message carries the DDEML error code. String handles and conversations
 * are made and released through the object. The release calls take the handle by reference and
 * null it, so a second release does nothing. Request leaves the answer's data accessed until
 * UnaccessData is called.
 */
#include "DDE.h"

#include "Format.h"
#include "SetupErrors.h"

namespace {

// Each execute and request transaction waits at most this long for the server.
constexpr DWORD TransactionTimeout = 7500;  // ms

// The instance is client-only, so this callback answers no transaction.
HDDEDATA CALLBACK IgnoreTransaction(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

}  // namespace

TDDE::TDDE() {
  UINT result = DdeInitializeA(&FInstance, IgnoreTransaction, APPCMD_CLIENTONLY, 0);
  if (result != DMLERR_NO_ERROR) {
    FInstance = 0;
    throw Exception(Format("DDE: Fehler bei der Initialisierung (code: %d)", {result}));
  }
}

TDDE::~TDDE() {
  if (FInstance) DdeUninitialize(FInstance);
}

HSZ TDDE::CreateStringHandle(const std::string& text) {
  HSZ handle = DdeCreateStringHandleA(FInstance, text.c_str(), CP_WINANSI);
  if (!handle) throw Exception("DDE: Fehler beim Erstellen eines string handles");
  return handle;
}

void TDDE::FreeStringHandle(HSZ& handle) {
  if (handle) DdeFreeStringHandle(FInstance, handle);
  handle = nullptr;
}

HCONV TDDE::Connect(HSZ service, HSZ topic) {
  HCONV conversation = DdeConnect(FInstance, service, topic, nullptr);
  if (!conversation)
    throw Exception(
        Format("DDE: Fehler beim Verbindungsaufbau (code: %d)", {DdeGetLastError(FInstance)}));
  return conversation;
}

void TDDE::Disconnect(HCONV& conversation) {
  if (conversation) DdeDisconnect(conversation);
  conversation = nullptr;
}

bool TDDE::Execute(HCONV conversation, const std::string& command, bool ignoreNotProcessed) {
  // The command goes with its terminating NUL.
  DdeClientTransaction(reinterpret_cast<BYTE*>(const_cast<char*>(command.c_str())),
                       DWORD(command.size() + 1), conversation, nullptr, 0, XTYP_EXECUTE,
                       TransactionTimeout, nullptr);
  // The transaction's own result is not checked; the outcome is read from the instance's last
  // error. No error means success, DMLERR_NOTPROCESSED means the server refused the command, and
  // any other code raises.
  UINT code = DdeGetLastError(FInstance);
  if (code == DMLERR_NO_ERROR) return true;
  if (code == DMLERR_NOTPROCESSED) {
    if (ignoreNotProcessed) return false;
    throw Exception("DDE: Anweisung fehlgeschlagen");
  }
  throw Exception(Format("DDE: Fehler bei der Ausf\xFChrung (code: %d)", {code}));
}

void TDDE::Request(HCONV conversation, HSZ item, UINT format, HDDEDATA& data, const BYTE*& bytes,
                   DWORD& size) {
  data = DdeClientTransaction(nullptr, 0, conversation, item, format, XTYP_REQUEST,
                              TransactionTimeout, nullptr);
  if (!data)
    throw Exception(Format("DDE: Fehler bei der Anfrage (code: %d)", {DdeGetLastError(FInstance)}));
  // data is already stored in the caller's variable when access fails, so the caller can still
  // free it.
  bytes = DdeAccessData(data, &size);
  if (!bytes)
    throw Exception(
        Format("DDE: Fehler beim Datenzugriff (code: %d)", {DdeGetLastError(FInstance)}));
}

void TDDE::UnaccessData(HDDEDATA data) { DdeUnaccessData(data); }
