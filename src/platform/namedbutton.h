// A push button made with its caption and its object name (the name tests and the driver use).
#pragma once

class QPushButton;
class QString;
class QWidget;

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
