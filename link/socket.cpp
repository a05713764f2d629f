/*
 * Owns the one game socket, passing its arrivals to ReceiveBytes and answering its close event
 * with Close.
 */
#include "link/socket.h"

#include "link/rings.h"

#include <memory>
#include <vector>

namespace dorv {

namespace {
std::unique_ptr<platform::Winsock> g_socket;
}

platform::Winsock &Winsock1() {
  // After ResetSocket the next call builds and wires a new control; references taken earlier
  // dangle.
  if (!g_socket) {
    g_socket = std::make_unique<platform::Winsock>("Winsock1");
    g_socket->DataArrival = Winsock1_DataArrival;
    g_socket->OnClose = Winsock1_Close;
  }
  return *g_socket;
}

void Winsock1_DataArrival(long) {
  std::vector<uint8_t> bytes;
  Winsock1().GetData(bytes);
  ReceiveBytes(bytes.data(), bytes.size());
}

void Winsock1_Close() { Winsock1().Close(); }

void ResetSocket() {
  if (g_socket)
    g_socket->Close();
  g_socket.reset();
}

} // namespace dorv
