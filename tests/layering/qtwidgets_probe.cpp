// Must not compile as a computation file: a Qt Widgets header by its module path.
#include <QtWidgets/QLabel>
