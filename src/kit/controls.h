// Option controls of the windows beyond the frame's check boxes, lists and spin boxes: radio
// groups, group boxes with radio buttons or check boxes, "caption + value" rows, labelled edit
// boxes, track bars, spin boxes with decimals and edit boxes with a drop-down track bar. Each is
// placed in a panel's column before its closing stretch and named as the program names it; onChange
// runs on every change the user makes.
#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;
class TComboTrackBar;

namespace kit {

// Places w in a panel's column before its closing stretch, if it has one.
void place(QBoxLayout* panel, QWidget* w);

// Puts a caption and its control, both already in a panel's column, side by side in one row
// where the caption stood; the control takes the rest of the row.
void besideCaption(QBoxLayout* panel, QWidget* caption, QWidget* control);

// A titled group box of radio buttons, one per (objectName, caption), that exclude each other.
struct RadioGroup {
    QGroupBox* box = nullptr;
    std::vector<QRadioButton*> buttons;
    // The index of the checked button, -1 when none is.
    int checked() const;
};
// The group box is named boxName (when given), lays its buttons out in a column (or a row) with
// the style's margins, has button `checked` checked (none when -1) and is placed at index in the
// panel, or with index -1 before the panel's closing stretch. onChange runs each time the user
// checks another button (once per change, not for the button switched off); read the choice with
// checked().
RadioGroup addRadioGroup(QBoxLayout* panel, const QString& title,
                         const std::vector<std::pair<QString, QString>>& buttons, int checked = 0,
                         const QString& boxName = QString(), std::function<void()> onChange = {},
                         Qt::Orientation orientation = Qt::Vertical, int index = -1);

// A borderless grid for value rows, in a widget of its own made in parent (the window places
// grid->parentWidget()).
QGridLayout* addValueGrid(QWidget* parent);

// Whether a value row's figure can be selected with the mouse (to copy it).
enum class ValueText { Plain, Selectable };

// A "caption + value" row appended to a grid (row 0 of an empty grid): the caption in its first
// column, the value label (named name, showing text) in its second; the window sets the value
// with setText. With row >= 0 the pair goes to that row at column (caption) and column + 1
// (value), for pairs side by side.
QLabel* addValueRow(QGridLayout* grid, const QString& caption, const QString& name,
                    const QString& text = QString(), ValueText kind = ValueText::Plain,
                    int row = -1, int column = 0);

// A titled group box holding a column of controls.
QGroupBox* addGroup(QBoxLayout* panel, const QString& name, const QString& title);
// A radio button in a group (the buttons of one group exclude each other); onChange runs when
// it is switched on or off.
QRadioButton* addRadio(QGroupBox* group, const QString& name, const QString& text, bool checked,
                       std::function<void()> onChange = {});
QCheckBox* addGroupCheck(QGroupBox* group, const QString& name, const QString& text, bool checked,
                         std::function<void()> onChange = {});
// An edit box under a bold label; onChange runs on every change of its text.
QLineEdit* addLabelledEdit(QBoxLayout* panel, const QString& label, const QString& name,
                           std::function<void()> onChange = {});
// A horizontal track bar of whole values.
QSlider* addTrack(QBoxLayout* panel, const QString& name, int min, int max, int value,
                  std::function<void()> onChange = {});
// A spin box of fractional values with the given decimals.
QDoubleSpinBox* addDoubleSpin(QBoxLayout* panel, const QString& name, double min, double max,
                              int decimals, double value, std::function<void()> onChange = {});
// An edit box of fractional values with the given decimals and a drop-down track bar over the
// same range.
TComboTrackBar* addComboTrackBar(QBoxLayout* panel, const QString& name, double min, double max,
                                 int decimals, double value, std::function<void()> onChange = {});

}  // namespace kit
