// The graph preferences dialog: the settings of one graph context, applied at once, and the
// export of the graph as SVG or a bitmap file.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct grcontext;

// The file name an export writes: the chosen name with the extension of the chosen filter entry
// (0 SVG, 1 JPG, 2 TIF, 3 GIF, 4 PNG, 5 BMP), which replaces any extension the name has.
QString exportfilename(const QString& chosen, int filterIndex);

class TgraphprefForm : public QWidget {
    Q_OBJECT
public:
    explicit TgraphprefForm(QWidget* owner);
    ~TgraphprefForm() override;

    grcontext* mygrc = nullptr;  // the context this dialog edits; set by initgraph

    // Sets every control from the context (without redrawing, except the colour map).
    void init();
    // Shows the four range values (updatescale calls it); no change handler runs.
    void showranges();

    // "Appearance"
    QCheckBox* colorsCheck;
    QCheckBox* thickCheck;
    QCheckBox* filledregionsCheck;
    QCheckBox* frameCheck;
    QCheckBox* pointCheck;
    QComboBox* FontNamePicker1;
    QComboBox* FontSizePicker1;
    QDoubleSpinBox* symbolsizeSpin;
    QDoubleSpinBox* rotationSpin;
    QDoubleSpinBox* ellipseSpin;
    // "Viewport"
    QLineEdit* xstartEdit;
    QLineEdit* xendEdit;
    QLineEdit* ystartEdit;
    QLineEdit* yendEdit;
    QPushButton* equalButton;
    // "Axes"
    QCheckBox* axesCheck;
    QCheckBox* gridCheck;
    QCheckBox* centerAxCheck;
    QSpinBox* xtickSpinBox;
    QSpinBox* ytickSpinBox;
    QLineEdit* xlabelEdit;
    QLineEdit* ylabelEdit;
    // "Size (pixels)"
    QSpinBox* widthNumberBox;
    QSpinBox* heightNumberBox;
    // "Color map"
    QComboBox* colorCombo;
    QLineEdit* colorminEdit;
    QLineEdit* colormaxEdit;
    // "Export"
    QPushButton* expImageButton;
    QPushButton* basketButton;
    QPushButton* expEllipsButton;
    QPushButton* closeButton;

    void equalButtonClick();
    void expImageButtonClick();
    // Asks the graph's name and hands the graph to the graphics basket, which keeps a copy.
    void basketButtonClick();

private:
    void redraw();
    void editedranges(double& xs, double& xe, double& ys, double& ye) const;
    void viewportEditChange();
    void colorRangeEditChange(QLineEdit* edit, double grcontext::*field);
    void widthChange();
    void heightChange();
};
