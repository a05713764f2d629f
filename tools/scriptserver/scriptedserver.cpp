/*
 * Builds zero-filled reply packets and runs the socket side of the test server. OnNewConnection
 * refuses a socket or makes it the current client; its bytes then gather in pending_ until OnData
 * can cut whole packets, record them, send the scripted reply and call onPacket. closedAt_ gains
 * one entry per accepted connection, so its last entry belongs to client_ whenever that is set.
 * Packets arrive only while Qt processes events.
 */
#include "tools/scriptserver/scriptedserver.h"

#include <QHostAddress>

#include <cstring>

namespace dorv::tools {

Packet LoginReply(uint8_t result, uint8_t missedTurnLimit, uint8_t turnLimit, const std::string& adUrl) {
  Packet p{};
  p[3] = 18;
  p[9] = missedTurnLimit;
  p[11] = turnLimit;
  p[15] = result;
  std::memcpy(p.data() + 16, adUrl.data(), std::min<size_t>(adUrl.size(), 100));
  return p;
}

Packet ReconnectReply(uint8_t result) {
  Packet p{};
  p[3] = 29;
  p[15] = result;
  return p;
}

Packet DealerWindStatus(uint8_t dealerMask, int32_t token) {
  Packet p{};
  p[3] = 16;
  p[6] = dealerMask;
  p[15] = 2;
  // Unsigned, so a negative token shifts in zeros; the lowest byte goes first: 0x01020304 puts 04
  // 03 02 01 in bytes 268-271.
  const auto bits = static_cast<uint32_t>(token);
  for (int i = 0; i < 4; ++i)
    p[268 + i] = static_cast<uint8_t>(bits >> (8 * i));
  return p;
}

Packet WithEcho(Packet p, uint8_t a, uint8_t b) {
  p[260] = a;
  p[261] = b;
  return p;
}

ScriptedServer::ScriptedServer() {
  clock_.start();
  connect(&server_, &QTcpServer::newConnection, this, &ScriptedServer::OnNewConnection);
}

// Closing here lets the disconnected handler run while closedAt_ and clock_ still exist.
ScriptedServer::~ScriptedServer() { Close(); }

bool ScriptedServer::Listen(uint16_t port) { return server_.listen(QHostAddress::LocalHost, port); }

uint16_t ScriptedServer::Port() const { return server_.serverPort(); }

bool ScriptedServer::Connected() const {
  return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

int64_t ScriptedServer::ClosedAtMs(int connection) const {
  if (connection < 1 || connection > static_cast<int>(closedAt_.size()))
    return -1;
  return closedAt_[connection - 1];
}

std::vector<ReceivedPacket> ScriptedServer::ReceivedWith(int command) const {
  std::vector<ReceivedPacket> out;
  for (const auto& r : received_)
    if (r.Command() == command)
      out.push_back(r);
  return out;
}

void ScriptedServer::Send(const Packet& packet) {
  if (client_)
    client_->write(reinterpret_cast<const char*>(packet.data()), packet.size());
}

void ScriptedServer::DropConnection(int refuseFor) {
  // Replaces any count left from an earlier call, so a plain DropConnection() ends the refusing.
  refuse_ = refuseFor;
  if (client_) {
    if (closedAt_.back() < 0)
      closedAt_.back() = clock_.elapsed();
    client_->abort();
    // Deleted later because onPacket may call this from inside the socket's own readyRead signal.
    client_->deleteLater();
    client_ = nullptr;
  }
  pending_.clear();
}

void ScriptedServer::Close() {
  DropConnection();
  server_.close();
}

void ScriptedServer::OnNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (refuse_ > 0) {
      // Refused sockets get no connection number and no closedAt_ entry.
      --refuse_;
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (client_) {
      if (closedAt_.back() < 0)
        closedAt_.back() = clock_.elapsed();
      client_->abort();
      client_->deleteLater();
    }
    client_ = socket;
    pending_.clear();
    ++connections_;
    closedAt_.push_back(-1);
    connect(socket, &QTcpSocket::readyRead, this, &ScriptedServer::OnData);
    // The index ties the handler to this connection, whatever is appended to closedAt_ later; a
    // time already stamped is kept.
    const size_t index = closedAt_.size() - 1;
    connect(socket, &QTcpSocket::disconnected, this, [this, index] {
      if (closedAt_[index] < 0)
        closedAt_[index] = clock_.elapsed();
    });
  }
}

void ScriptedServer::OnData() {
  auto* socket = qobject_cast<QTcpSocket*>(sender());
  if (!socket || socket != client_)
    return;
  pending_ += socket->readAll();
  // One read may hold several packets or part of one: 600 bytes give two packets and leave 56. The
  // size is read anew each round, since onPacket may drop the client and so clear pending_.
  while (pending_.size() >= 272) {
    ReceivedPacket r{connections_, {}, clock_.elapsed()};
    std::memcpy(r.bytes.data(), pending_.constData(), 272);
    pending_.remove(0, 272);
    received_.push_back(r);
    const int command = r.Command();
    std::optional<Packet> reply = command == 18 ? loginReply : command == 28 ? reconnectReply : std::nullopt;
    if (reply) {
      Send(*reply);
      for (const auto& p : afterLogin)
        Send(p);
    }
    if (onPacket)
      onPacket(received_.back());
  }
}

} // namespace dorv::tools
