#include "main/mainUnit.h"

#include <QApplication>
#include <QMainWindow>

int runVorn() {
    QMainWindow w;
    w.setWindowTitle("Untitled");
    w.show();
    return QApplication::exec();
}
