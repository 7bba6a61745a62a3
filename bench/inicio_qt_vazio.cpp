// The yardstick: a bare Qt program showing one empty window of the main window's size.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.setFixedSize(732, 437);
    janela.show();
    QTimer::singleShot(0, &janela, [] { QCoreApplication::quit(); });
    return QApplication::exec();
}
