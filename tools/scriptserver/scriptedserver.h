#pragma once
// A game server for tests: it listens on 127.0.0.1, cuts what each client sends into 272-byte
// packets, records them, answers a login (command 18) or reconnect request (command 28) with the
// reply its script holds, and sends or drops on request. One client at a time is "current": the
// latest one that connected.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorv::tools {

using Packet = std::array<uint8_t, 272>;

struct ReceivedPacket {
  int connection; // 1 for the first client that connected, 2 for the next ...
  Packet bytes;
  int64_t atMs = 0; // when the server read it, on its clock (ElapsedMs)
  int Command() const { return bytes[3]; }
};

// Server packets the scripts use.
Packet LoginReply(uint8_t result, uint8_t missedTurnLimit = 3, uint8_t turnLimit = 8,
                  const std::string& adUrl = {});
Packet ReconnectReply(uint8_t result);
// Table status, sub-code 2 (dealer wind): carries the reconnect token in bytes 268-271.
Packet DealerWindStatus(uint8_t dealerMask, int32_t token);
// Sets the session echo bytes 260-261 of a server packet.
Packet WithEcho(Packet p, uint8_t a, uint8_t b);

class ScriptedServer : public QObject {
  Q_OBJECT
public:
  ScriptedServer();
  ~ScriptedServer() override;

  // Listens on 127.0.0.1 (port 0: any free port).
  bool Listen(uint16_t port = 0);
  uint16_t Port() const;

  // The replies sent when a login or reconnect request arrives; nullopt sends nothing. After
  // the reply, `afterLogin` packets follow in order.
  std::optional<Packet> loginReply = LoginReply(1);
  std::optional<Packet> reconnectReply = ReconnectReply(1);
  std::vector<Packet> afterLogin;

  // Called for every packet received (after recording it).
  std::function<void(const ReceivedPacket&)> onPacket;

  const std::vector<ReceivedPacket>& Received() const { return received_; }
  // Packets with this command, in arrival order.
  std::vector<ReceivedPacket> ReceivedWith(int command) const;
  // Bytes of the current connection that do not yet make a whole packet.
  int PendingBytes() const { return pending_.size(); }
  int Connections() const { return connections_; }
  bool Connected() const;
  // Milliseconds since the server was made: the clock of atMs and ClosedAtMs.
  int64_t ElapsedMs() const { return clock_.elapsed(); }
  // When connection `connection` (1, 2 ...) was seen to close, by either side; -1 while it stands.
  int64_t ClosedAtMs(int connection) const;

  // Sends a packet to the current client.
  void Send(const Packet& packet);
  // Closes the current client's connection; with `refuseFor` > 0 new connections are closed
  // at once until that many have been refused.
  void DropConnection(int refuseFor = 0);
  // Stops listening (and drops the client).
  void Close();

private:
  void OnNewConnection();
  void OnData();

  QElapsedTimer clock_;
  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  QByteArray pending_;
  std::vector<ReceivedPacket> received_;
  int connections_ = 0;
  std::vector<int64_t> closedAt_; // by connection - 1
  int refuse_ = 0;
};

} // namespace dorv::tools
