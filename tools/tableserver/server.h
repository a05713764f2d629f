#pragma once
// The TCP side of the practice server: one client at a time on 127.0.0.1, cut into 272-byte
// packets, each session a fresh table.

#include "table.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace tableserver {

struct ServerOptions {
  quint16 port = 7000;
  TableConfig table;
  bool once = false; // quit when the first client is gone
  FILE *log = stderr;
};

// How long a table whose player went away waits for the reconnect (the client gives up sooner).
constexpr int64_t kReconnectWaitMs = 120000;

class Server : public QObject {
public:
  explicit Server(ServerOptions options);
  ~Server() override;
  bool Listen();
  quint16 Port() const { return listener_.serverPort(); }

private:
  void Accept();
  void Read();
  void Gone();
  void Pump();
  void NewTable();
  void Write(const std::string &line);

  ServerOptions options_;
  QTcpServer listener_;
  QTcpSocket *client_ = nullptr;
  QByteArray pending_;
  std::unique_ptr<Table> table_;
  QTimer wake_;
  QElapsedTimer clock_;
  int sessions_ = 0;
};

} // namespace tableserver
