// barewindow: the floor the client's start-up is measured against. A plain 1024 x 768 window that,
// once shown, opens a TCP connection to the host and port it is given and then only waits, as the
// table window would at a table where nothing happens.
//   barewindow HOST PORT

#include <QApplication>
#include <QTcpSocket>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: barewindow HOST PORT\n");
    return 2;
  }
  QWidget window;
  window.setWindowTitle("bare");
  window.resize(1024, 768);
  QTcpSocket socket;
  window.show();
  socket.connectToHost(QString::fromLocal8Bit(argv[1]), QString(argv[2]).toUShort());
  return app.exec();
}
