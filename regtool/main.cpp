// dorvansetup: records the game's folder and the client's file name in the registry store.

#include "regtool/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  dorv::regtool::Form1 form;
  form.Show();
  return app.exec();
}
