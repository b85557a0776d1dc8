#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Orvana");
  QLabel window("Orvana – das Hauptfenster folgt.");
  window.setWindowTitle("Orvana");
  window.setAlignment(Qt::AlignCenter);
  window.resize(954, 463);
  window.show();
  return app.exec();
}
