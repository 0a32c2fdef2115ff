// The script output window: what scripts write - lines of text on "Text", one graph on
// "Graphic" and a table on "Table". Made at start-up and kept for the whole run; closing it
// hides it, and nothing but the scripts' own cleartext and cleargraphic empties it.
#pragma once

#include <QPointer>

#include "core/arrays.h"
#include "graphics/graphUnit.h"
#include "platform/baseform.h"
#include "scripting/interp/scriptvalue.h"

class QPlainTextEdit;
class TPaintBox;
class TResultGrid;

class TscriptoutputForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TscriptoutputForm(QWidget* owner);
    ~TscriptoutputForm() override;

    // Output of the script routines (colours already converted). Array arguments are script
    // values; anything but an array where one is needed stops the run (ScriptError).
    void redrawgraphic();
    // Writes the graph to the named file, without a dialog: SVG for a name ending exactly in
    // ".svg", else the bitmap in the format of the extension. An SVG file that cannot be
    // written shows the error and gives false; any other failure is a run-time error naming
    // the file.
    bool savegraphic(const QString& name);
    void cleargraphic();
    void setaxes(double x1, double x2, double y1, double y2);
    void drawline(double x1, double y1, double x2, double y2, TAlphaColor color);
    void drawpolyline(const script::Value& xv, const script::Value& yv, TAlphaColor color);
    void drawpoints(const script::Value& xv, const script::Value& yv, TAlphaColor color);
    void drawconvexhull(const script::Value& xv, const script::Value& yv, TAlphaColor color);
    void drawsymbols(const script::Value& xv, const script::Value& yv, TAlphaColor color,
                     const QString& sym);
    void drawtext(double x1, double y1, const QString& text, TAlphaColor color);
    void drawhistogram(const script::Value& x, int nbins, TAlphaColor color, bool kde);
    void drawbars(const script::Value& x, TAlphaColor color);
    void drawboxplot(const script::Value& x, double xpos, bool outliers);
    void drawrose(const script::Value& x, int nbins, bool equalarea, bool kde);
    void drawellipse(double cx, double cy, double major, double minor, double angle,
                     TAlphaColor color);
    void drawrectangle(double x1, double y1, double x2, double y2, TAlphaColor color);
    void drawmatrix(const TarrayDD& a, int m, int n, bool interpol);
    void tablesize(int rows, int cols);
    void tableout(int row, int col, const QString& s);

    void copyButtonClick() override;
    void graphsetButtonClick();
    void graphicBoxResize();

    grcontextP grc;
    QPlainTextEdit* textMemo = nullptr;
    TPaintBox* graphicBox = nullptr;
    TResultGrid* tableGrid = nullptr;
    QPushButton* graphsetButton = nullptr;
    QWidget* textPage = nullptr;
    QWidget* graphicPage = nullptr;
    QWidget* tablePage = nullptr;

protected:
    // Closing only hides the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void showGraph(bool processEvents);
};

// The script output window of the run.
extern QPointer<TscriptoutputForm> scriptoutputForm;
// The output window of owner (the main window), made when the run has none yet.
TscriptoutputForm* startupScriptoutputForm(QWidget* owner);
