// screenshots: saves the screen of the current display every few seconds, as shot-NNNN.png and
// latest.png in a folder, for a practice table that runs without anybody watching.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: screenshots FOLDER [SECONDS] [COUNT]\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  int count = argc > 3 ? atoi(argv[3]) : 0; // 0: until stopped
  folder.mkpath(".");
  int taken = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
      return;
    QPixmap shot = screen->grabWindow(0);
    QString name = QString("shot-%1.png").arg(++taken, 4, 10, QChar('0'));
    shot.save(folder.filePath(name));
    shot.save(folder.filePath("latest.png"));
    if (count > 0 && taken >= count)
      app.quit();
  });
  timer.start(seconds * 1000);
  return app.exec();
}
