// A caption in bold: the frame's bold labels (TbaseForm::addLabel) and the windows' and dialogs'
// own captions in grids are made by this one routine.
#pragma once

class QLabel;
class QString;
class QWidget;

// A label showing text in the bold face of its font.
QLabel* boldLabel(const QString& text, QWidget* parent = nullptr);
