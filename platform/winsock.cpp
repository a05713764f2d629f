#include "platform/winsock.h"

#include "platform/errors.h"

#include <QTcpSocket>

namespace dorv::platform {

namespace {
// Raised by Connect while a connection stands or is being made.
constexpr int ErrInvalidOperationAtState = 40020;
} // namespace

Winsock::Winsock(std::string name) : name_(std::move(name)) {}

Winsock::~Winsock() {
  if (socket_) {
    socket_->disconnect();
    socket_->abort();
  }
}

int Winsock::State() const {
  if (simulated_)
    return peerClosed_ ? sckClosing : sckConnected;
  if (failed_)
    return sckError;
  if (peerClosed_)
    return sckClosing;
  if (!socket_)
    return sckClosed;
  switch (socket_->state()) {
  case QAbstractSocket::UnconnectedState: return sckClosed;
  case QAbstractSocket::HostLookupState: return sckResolvingHost;
  case QAbstractSocket::ConnectingState: return sckConnecting;
  case QAbstractSocket::ConnectedState: return sckConnected;
  case QAbstractSocket::BoundState: return sckOpen;
  case QAbstractSocket::ListeningState: return sckListening;
  case QAbstractSocket::ClosingState: return sckClosing;
  }
  return sckClosed;
}

void Winsock::Wire() {
  socket_ = std::make_unique<QTcpSocket>();
  QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] {
    if (DataArrival)
      DataArrival(static_cast<long>(socket_->bytesAvailable()));
  });
  QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] {
    // Our own Close drops the socket before it can report; this is the peer closing.
    peerClosed_ = true;
    if (OnClose)
      OnClose();
  });
  QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
    if (error != QAbstractSocket::RemoteHostClosedError)
      failed_ = true;
  });
}

void Winsock::Connect() {
  int state = State();
  if (state == sckResolvingHost || state == sckConnecting || state == sckConnected)
    throw RuntimeError(ErrInvalidOperationAtState, "Invalid operation at current state");
  Close();
  Wire();
  socket_->connectToHost(QString::fromStdString(remoteHost_), static_cast<quint16>(remotePort_));
}

void Winsock::Connect(const std::string &host, int port) {
  remoteHost_ = host;
  remotePort_ = port;
  Connect();
}

void Winsock::SendData(const uint8_t *data, size_t size) {
  if (State() != sckConnected)
    throw RuntimeError(ErrWrongConnectionState, "Wrong protocol or connection state");
  if (simulated_) {
    simulatedOut_.insert(simulatedOut_.end(), data, data + size);
    return;
  }
  socket_->write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  // The control hands the bytes to the system at the call. Left in the socket's buffer they would
  // wait for the event loop, which a blocking pause or a wait busy painting holds up, and a Close
  // soon after would drop them.
  socket_->flush();
}

void Winsock::GetData(std::vector<uint8_t> &data) {
  QByteArray bytes;
  if (simulated_) {
    bytes.swap(simulatedIn_);
  } else if (socket_) {
    bytes = socket_->readAll();
  }
  data.assign(bytes.begin(), bytes.end());
}

long Winsock::BytesReceived() const {
  if (simulated_)
    return static_cast<long>(simulatedIn_.size());
  return socket_ ? static_cast<long>(socket_->bytesAvailable()) : 0;
}

void Winsock::Close() {
  simulated_ = false;
  simulatedIn_.clear();
  peerClosed_ = false;
  failed_ = false;
  if (socket_) {
    socket_->disconnect();
    socket_->abort();
    // Deleting inside one of its own signal handlers would pull the socket from under Qt.
    socket_.release()->deleteLater();
  }
}

void Winsock::SimulateConnected() {
  Close();
  simulated_ = true;
}

void Winsock::SimulateArrival(const std::vector<uint8_t> &bytes) {
  simulatedIn_.append(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  if (DataArrival)
    DataArrival(static_cast<long>(simulatedIn_.size()));
}

void Winsock::SimulatePeerClose() {
  peerClosed_ = true;
  if (OnClose)
    OnClose();
}

std::vector<uint8_t> Winsock::TakeSentBytes() {
  std::vector<uint8_t> out;
  out.swap(simulatedOut_);
  return out;
}

} // namespace dorv::platform
