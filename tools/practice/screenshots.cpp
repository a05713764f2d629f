// screenshots: saves the screen of the current display every few seconds, as shot-NNNN.png and
// latest.png in a folder, for a practice table that runs without anybody watching.
//
//   screenshots FOLDER [SECONDS] [COUNT] [KEPT]
//
// Each run numbers its pictures from 1 again: the earlier run's shot-NNNN.png files are removed at
// the start. Only the last KEPT numbered pictures stay (default 50; 0 keeps them all); latest.png
// is always the newest. COUNT pictures end the run (0, the default: until stopped).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QString ShotName(int number) { return QString("shot-%1.png").arg(number, 4, 10, QChar('0')); }

// Written beside the target and renamed over it, so a viewer never opens half a picture.
const char kPartName[] = ".saving.png";

void SaveWhole(const QPixmap &shot, const QDir &folder, const QString &name) {
  const QString part = folder.filePath(kPartName), path = folder.filePath(name);
  if (shot.save(part, "PNG")) {
    QFile::remove(path);
    QFile::rename(part, path);
  }
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: screenshots FOLDER [SECONDS] [COUNT] [KEPT]\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int count = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
  const int kept = argc > 4 ? std::max(0, std::atoi(argv[4])) : 50;
  folder.mkpath(".");
  for (const QString &old : folder.entryList({"shot-*.png", kPartName}, QDir::Files | QDir::Hidden))
    folder.remove(old);

  int taken = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
      return;
    const QPixmap shot = screen->grabWindow(0);
    ++taken;
    // The oldest goes first, so a run stopped at any moment leaves at most KEPT pictures.
    if (kept > 0 && taken > kept)
      folder.remove(ShotName(taken - kept));
    SaveWhole(shot, folder, ShotName(taken));
    SaveWhole(shot, folder, "latest.png");
    if (count > 0 && taken >= count)
      app.quit();
  });
  timer.start(seconds * 1000);
  return app.exec();
}
