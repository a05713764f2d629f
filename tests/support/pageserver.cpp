/*
 * Answers HTTP requests on the loopback address with one small fixed page, then closes the
 * connection, so tests need no outside network.
 */
#include "tests/support/pageserver.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace dorv::test {

PageServer::PageServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
        // Peeking leaves the bytes in the socket, so a request that arrives in pieces is seen from
        // its start each time until its blank line is there.
        QByteArray request = s->peek(8192);
        if (!request.contains("\r\n\r\n"))
          return;
        ++requests_;
        bool root = request.startsWith("GET / ");
        QByteArray body = root ? "<html><body>advert</body></html>" : "<html><body>missing</body></html>";
        s->write((root ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Type: text/html\r\nConnection: close\r\nContent-Length: ") +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
      });
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}

std::string PageServer::Url(const char* path) const {
  return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

// Port 0 lets the system pick a free port; closing the probe leaves that number with no listener
// of ours.
int ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  int port = probe.serverPort();
  probe.close();
  return port;
}

} // namespace dorv::test
