// Must not compile as a computation file: a Qt Widgets header by its class name.
#include <QLabel>
