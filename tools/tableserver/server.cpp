/*
 * Moves packets between one client socket and the table, and supplies the table's clock. Incoming
 * bytes are cut into packets for the table, which only queues its answers; Pump then runs what is
 * due, writes out the log and packets, and sets the timer for the next due moment. So Pump has to
 * follow whatever changes the table, be it a packet, a disconnect or the timer. A table can
 * outlive its socket while it waits for a reconnect.
 */
#include "server.h"

#include <QCoreApplication>

#include <cstring>

namespace tableserver {

Server::Server(ServerOptions options) : options_(std::move(options)) {
  // Each Pump sets the next wake-up anew; starting the timer again replaces the earlier deadline.
  wake_.setSingleShot(true);
  connect(&wake_, &QTimer::timeout, this, [this] { Pump(); });
  connect(&listener_, &QTcpServer::newConnection, this, [this] { Accept(); });
  clock_.start();
}

Server::~Server() {
  // The sockets go down with the listener; their last signals must not reach a half-gone server.
  if (client_)
    client_->disconnect(this);
}

bool Server::Listen() {
  if (!listener_.listen(QHostAddress::LocalHost, options_.port)) {
    Write("cannot listen on 127.0.0.1:" + std::to_string(options_.port) + ": " +
          listener_.errorString().toStdString());
    return false;
  }
  // Port() gives the real port, which differs from the option when that is 0 and the system
  // chooses one.
  Write("listening on 127.0.0.1:" + std::to_string(Port()) + ", seed " + std::to_string(options_.table.seed));
  return true;
}

void Server::Write(const std::string &line) {
  std::fprintf(options_.log, "[%8.3f] %s\n", clock_.elapsed() / 1000.0, line.c_str());
  std::fflush(options_.log);
}

void Server::Accept() {
  while (QTcpSocket *socket = listener_.nextPendingConnection()) {
    if (client_) {
      Write("a second client was turned away: this table seats one player");
      socket->abort();
      socket->deleteLater();
      continue;
    }
    client_ = socket;
    // A partial packet left from the last connection would shift every packet boundary of this
    // one.
    pending_.clear();
    // A table whose player went away waits for the reconnect; otherwise every session deals from
    // the same seed, so a run can be repeated from its first login.
    if (!table_ || !table_->Away())
      NewTable();
    Write("client connected from " + socket->peerAddress().toString().toStdString());
    connect(socket, &QTcpSocket::readyRead, this, [this] { Read(); });
    connect(socket, &QTcpSocket::disconnected, this, [this] { Gone(); });
  }
}

void Server::Read() {
  pending_ += client_->readAll();
  // TCP may split or join packets: 600 buffered bytes give two packets and leave 56 for the next
  // read.
  while (pending_.size() >= 272) {
    Packet p{};
    std::memcpy(p.data(), pending_.constData(), 272);
    pending_.remove(0, 272);
    ClientPacket c = Decode(p);
    // Has to come before the packet is handed over, because a waiting table rejects everything but
    // a reconnect.
    if (table_->Away() && c.command == CmdLogin) {
      Write("a fresh login: the table that waited for a reconnect is given up");
      NewTable();
    }
    Write("recv " + std::to_string(c.command) + " seat " + std::to_string(c.seat) + " words " +
          std::to_string(c.param[0]) + " " + std::to_string(c.param[1]) + " " + std::to_string(c.param[2]) +
          " " + std::to_string(c.param[3]) + " byte16 " + std::to_string(c.byte16));
    table_->OnClientPacket(p, clock_.elapsed());
  }
  Pump();
}

void Server::Gone() {
  if (!client_)
    return;
  if (table_)
    table_->OnDisconnect(clock_.elapsed());
  // Deleted later since this runs inside the socket's own signal.
  client_->deleteLater();
  client_ = nullptr;
  Write("client disconnected");
  // Before the reset below, or the table's last log lines would be lost.
  Pump();
  if (table_ && !table_->Away())
    table_.reset();
  if (!table_ && options_.once)
    QCoreApplication::quit();
}

void Server::NewTable() {
  table_ = std::make_unique<Table>(options_.table);
  ++sessions_;
}

void Server::Pump() {
  if (!table_)
    return;
  int64_t now = clock_.elapsed();
  // The client_ test keeps the table for a player who has connected again but whose reconnect
  // packet is still to come.
  if (!client_ && table_->Away() && now - table_->AwaySince() > kReconnectWaitMs) {
    Write("no reconnect came; the table is closed");
    for (const std::string &line : table_->TakeLog())
      Write(line);
    table_.reset();
    if (options_.once)
      QCoreApplication::quit();
    return;
  }
  // Runs before the log and packets are collected, so what these steps queue for now goes out in
  // the same pass.
  table_->OnTime(now);
  for (const std::string &line : table_->TakeLog())
    Write(line);
  for (const Packet &p : table_->TakeDue(now)) {
    if (client_)
      client_->write(reinterpret_cast<const char *>(p.data()), 272);
  }
  if (table_->Closed()) {
    // Qt sends the data already written before it closes, so a final refusal still reaches the
    // client; Gone then clears up.
    if (client_)
      client_->disconnectFromHost();
    return;
  }
  std::optional<int64_t> next = table_->NextWake();
  // A waiting table's own deadlines stand still and would wake the timer over and over. The extra
  // 1 satisfies the strict comparison above: away since 5000, it wakes at 125001.
  if (table_->Away())
    next = table_->AwaySince() + kReconnectWaitMs + 1;
  if (next)
    wake_.start(int(std::max<int64_t>(0, *next - now)));
}

} // namespace tableserver
