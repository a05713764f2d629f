#pragma once
// Winsock: the TCP client control, over QTcpSocket on the user-interface thread. State numbers,
// properties, methods and events as the control has them; failures show in State, not as events.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;

namespace dorv::platform {

enum WinsockState : int {
  sckClosed = 0,
  sckOpen = 1,
  sckListening = 2,
  sckConnectionPending = 3,
  sckResolvingHost = 4,
  sckHostResolved = 5,
  sckConnecting = 6,
  sckConnected = 7,
  sckClosing = 8,
  sckError = 9,
};

// Raised by SendData while the control is not connected, and by Connect while it is not closed.
inline constexpr int ErrWrongConnectionState = 40006;

class Winsock {
public:
  explicit Winsock(std::string name = "Winsock1");
  ~Winsock();
  Winsock(const Winsock &) = delete;
  Winsock &operator=(const Winsock &) = delete;

  const std::string &Name() const { return name_; }
  int State() const;

  const std::string &RemoteHost() const { return remoteHost_; }
  void SetRemoteHost(const std::string &host) { remoteHost_ = host; }
  int RemotePort() const { return remotePort_; }
  void SetRemotePort(int port) { remotePort_ = port; }

  // Starts connecting to RemoteHost:RemotePort (or the given ones, which are kept). Returns at once;
  // State goes 4 (resolving) or 6 (connecting), then 7, or 9 when the connection fails.
  void Connect();
  void Connect(const std::string &host, int port);
  // Hands the bytes to the system at once, as the control does: they are on the wire without the
  // event loop running, and a Close right after does not drop them.
  void SendData(const uint8_t *data, size_t size);
  void SendData(const std::vector<uint8_t> &data) { SendData(data.data(), data.size()); }
  // Takes every received byte not taken yet.
  void GetData(std::vector<uint8_t> &data);
  // Received bytes not taken yet.
  long BytesReceived() const;
  // Closes the connection at once (State 0); bytes not taken are dropped.
  void Close();

  // Events. DataArrival gets the number of bytes waiting; OnClose runs when the peer closed the
  // connection (State is then 8 until Close is called).
  std::function<void(long bytesTotal)> DataArrival;
  std::function<void()> OnClose;

  // Tests: act as connected to a peer that records what is sent and can deliver bytes.
  void SimulateConnected();
  // Tests: the peer sends bytes (DataArrival runs at once); the peer closes (State 8, OnClose runs).
  void SimulateArrival(const std::vector<uint8_t> &bytes);
  void SimulatePeerClose();
  // Every byte sent while simulated, in order; cleared by the call.
  std::vector<uint8_t> TakeSentBytes();

private:
  void Wire();
  std::string name_;
  std::string remoteHost_;
  int remotePort_ = 0;
  std::unique_ptr<QTcpSocket> socket_;
  bool peerClosed_ = false;
  bool failed_ = false;
  bool simulated_ = false;
  QByteArray simulatedIn_;
  std::vector<uint8_t> simulatedOut_;
};

} // namespace dorv::platform
