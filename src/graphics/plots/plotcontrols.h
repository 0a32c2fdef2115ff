// Option controls of the Plot-menu windows beyond the frame's check boxes, lists and spin
// boxes: group boxes with radio buttons or check boxes, labelled edit boxes, track bars and
// spin boxes with decimals. Each is placed in a panel's column before its closing stretch and
// named as the program names it; onChange runs on every change the user makes.
#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;

namespace plotcontrols {

// Places w in a panel's column before its closing stretch, if it has one.
void place(QBoxLayout* panel, QWidget* w);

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

}  // namespace plotcontrols
