// Must not compile as a computation file: a Qt Gui header.
#include <QtGui/QImage>
