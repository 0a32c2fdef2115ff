// The main window: the spreadsheet grid that holds the user's data, its tool bar and menus,
// the unsaved-changes flag, undo and redo, and the routines that hand the selection to the
// analysis windows.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "core/arrays.h"
#include "platform/selectionsource.h"

class QAction;
class QCheckBox;
class QMimeData;
class QUrl;
class QGroupBox;
class QMenuBar;
class QRadioButton;
class QToolButton;
class TGrid;
namespace formats {
struct GridContent;
}

// One state of the undo history: a whole-grid snapshot or a single-cell record.
struct undostateT {
    bool wholegrid = false;
    int rowcount = 0;
    int colcount = 0;
    int cursrow = 0;
    int curscol = 0;
    int cellrow = 0;
    int cellcol = 0;
    int maxrow = 0;
    int maxcol = 0;
    std::vector<QStringList> stringlistlist;  // rows 1..maxrow, entry c-1 = column c
    QString formcaption;
    QString cellstring;
    // A bounded snapshot stores the data up to the last filled row and column only, plus the
    // attribute cells of the rows and columns beyond (three per row, two per column).
    bool bounded = false;
    // A grid too large to store: marks where the command stood, but cannot be restored.
    bool toolarge = false;
    QStringList rowattributes;
    QStringList colattributes;
};
using undostateP = std::unique_ptr<undostateT>;

class TmainForm : public QMainWindow, public SelectionSource {
    Q_OBJECT
public:
    TmainForm();
    ~TmainForm() override;

    // ---- Fields ----
    QString PathName;
    QString opendir;
    QString savedir;
    bool doundo = true;
    bool first = true;
    std::vector<undostateP> undostatelist;
    bool undolistExists = false;
    int undopt = 0;
    int findstartcol = 4;
    int findstartrow = 3;
    int dictionarynum = 0;
    std::vector<QString> dictionarycode = std::vector<QString>(3001);
    std::vector<QString> dictionaryname = std::vector<QString>(3001);
    bool dirtyflag = false;
    std::array<QImage, 9> symbitmaps;       // [1..8]
    std::array<QString, 9> symbitmapnames;  // [1..8]

    // ---- Controls ----
    TGrid* MainGrid = nullptr;
    QMenuBar* MainMenu = nullptr;
    QCheckBox* rowAttribCheck = nullptr;
    QCheckBox* colAttribCheck = nullptr;
    QRadioButton* selectRadio = nullptr;
    QRadioButton* dragRadio = nullptr;
    QToolButton* cutButton = nullptr;
    QToolButton* copyButton = nullptr;
    QToolButton* pasteButton = nullptr;
    QToolButton* selectallButton = nullptr;
    QCheckBox* bandCheck = nullptr;
    QCheckBox* squareCheck = nullptr;

    // ---- Grid layout ----
    void initializeGrid();
    void boundgrid(int& maxrow, int& maxcol) const;
    // The refusal of a change that leaves the grid rowCount rows by colCount columns with its
    // filled data cells within grid rows 3..lastRow and columns 4..lastCol, beyond what the
    // grid holds (core/sizelimits.h); empty when it fits.
    static QString gridLimitRefusal(qint64 rowCount, qint64 colCount, qint64 lastRow,
                                    qint64 lastCol);
    static const QStringList& symbolNames();         // the 24 row symbol names
    static const QStringList& columnTypeNames();     // "-", "Group", "Ordinal", "Nominal", "Binary"
    static QString typeMarker(const QString& type);  // "Group" -> "g_blue", ...; "" for none
    // Sets a column's header marker by its type text (Group, Ordinal, Nominal, Binary; any
    // other text removes it).
    void setTypeMarker(int col, const QString& type);

    // ---- Selection for analyses ----
    // Copies the selection into a new record, or shows an error box and returns false.
    bool getarray(TmyarrayP& arr) override;
    bool getcolumns(TcolumnsP& columns) override;
    // One column per group of srcols' first group column, holding srcols' first column's values.
    void getgroups_ascolumns(TcolumnsP& srcols, TcolumnsP& destcols) override;
    int dictionaryCount() const override { return dictionarynum; }
    QString dictionaryName(const QString& code) const override;
    const TGrid* dataGrid() const override { return MainGrid; }
    static void freearray(TmyarrayP& arr) { arr.reset(); }
    static void freecolumns(TcolumnsP& columns) { columns.reset(); }
    // Normalises a cell text before it is read as a number, with the locale's decimal
    // separator (the core's changecommas).
    static void changecommas(QString& s);
    // s when it is one of the 24 symbol names, else "Dot".
    static QString validsymbol(const QString& s);

    // ---- Printing ----
    void printform(QWidget* layout);

    // ---- Undo and redo ----
    void undosave(bool bound);
    void undo();
    void redo();
    void freeundo();

    // ---- Tool bar and grid handlers ----
    void rowAttribCheckChange();
    void colAttribCheckChange();
    void selectRadioChange();
    void dragRadioChange();
    void bandCheckChange();
    void squareCheckChange();
    void MainGridCellEditDone(int col, int row);
    void MainGridCellClick(int col, int row);
    void MainGridFixedCellClick(int col, int row);
    void MainGridClipboardPaste();

    // ---- Edit commands ----
    void MenuExitClick();
    void MenuItemUndoClick() { undo(); }
    void MenuItemRedoClick() { redo(); }
    void MenuItemCutClick();
    void MenuItemCopyClick();
    void MenuItemPasteClick();
    void MenuItemSelallClick();
    void MenuItemInsertrowsClick();
    void MenuItemInsertcolsClick();
    void MenuItemRemoveClick();
    void cutButtonClick() { MenuItemCutClick(); }
    void copyButtonClick() { MenuItemCopyClick(); }
    void pasteButtonClick() { MenuItemPasteClick(); }
    void selectallButtonClick() { MenuItemSelallClick(); }

    // The menu item of a caption path ("Edit>Undo"), or nullptr.
    QAction* menuAction(const QString& path) const;

    // The caption shown; "Untitled" at start.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& s) { setWindowTitle(s); }

    // ---- Data files (fileUnit.cpp) ----
    // Readers return 0 when they filled the grid; see fileUnit.h for the other results.
    // The Excel import's start cell, which the next Excel export starts from too.
    int excelStartRow = 1;
    int excelStartCol = 1;
    // Plain Save writes the own format into PathName; else it asks for a name (Save as). Set
    // by opening an own-format file and by a Save as whose file Open reads back as the own
    // format, whatever format Save as wrote (a Save after Save as Text writes the own format
    // into the .txt file). Clear for an untitled table (New, a text import) and for a file that
    // another reader opened: Save never writes our format over someone's exchange file.
    bool saveWritesOwnFormat = false;
    void MenuNewClick();
    void MenuOpenClick();
    void MenuSaveClick();
    void MenuSaveAsClick();
    void openfile(const QString& fname);
    void fixgrid();
    int readtextfile(const QString& fname);
    int readexcel(const QString& fname, const QByteArray& bytes);
    int readvornfile(const QString& fname, const QByteArray& bytes);
    int readoldvornfile(const QString& fname, const QByteArray& bytes);
    int writeVorn(const QString& filename);
    int writeText(const QString& filename);
    int writeExcel(const QString& filename);
    int writeRTF(const QString& filename);
    // Exchange formats (fileUnit.cpp, formats/): Nexus, Phylip, FASTA, TPS, NTSYS, RASC,
    // DATUM, Arlequin.
    int ReadNexusFile(const QString& fname, const QByteArray& bytes);
    int readphylipfile(const QString& fname, const QByteArray& bytes);
    int readfastafile(const QString& fname, const QByteArray& bytes);
    int ReadTpsFile(const QString& fname, const QByteArray& bytes);
    int readntsysfile(const QString& fname, const QByteArray& bytes);
    int readrascfile(const QString& fname, const QByteArray& bytes);
    int ReadBgDatumFile(const QString& fname, const QByteArray& bytes);
    int readarlequinFile(const QString& fname, const QByteArray& bytes);
    // Loads the dictionary (".dct") beside the DATUM file just read into dictionarynum,
    // dictionarycode and dictionaryname.
    void readbgdictionary(const QString& fname);
    int writeNexus(const QString& filename);
    int writeFASTA(const QString& filename);
    int writeTPS(const QString& filename);
    int writeNTSYS(const QString& filename);
    int writeRASC(const QString& filename);
    // A drag over the grid is accepted when it carries files; a drop opens the first one.
    bool MainGridDragOver(const QMimeData* data) const;
    void MainGridDragDrop(const QList<QUrl>& urls);
    // The grid's texts; the grid emptied and filled with texts (then fixgrid), the cells of
    // content taken over instead of copied (content keeps the rest: its size and picture
    // symbols).
    formats::GridContent gridContent() const;
    void loadGridContent(formats::GridContent&& content);
    // The grid now holds what a data file gave (or is empty, path "Untitled"): it becomes the
    // current document, unchanged, with a new undo history.
    void startDocument(const QString& path, bool ownFormat);
    void installFileDrop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildToolBar();
    void buildMenus();
    void drawCell(QPainter* painter, const QRect& rect, int col, int row);
    void drawSymbolMarker(QPainter* painter, const QRect& rect, int row);
    void pasteCellDefaults(int col, int row, const QString& value);
    void appendUndoState(undostateP state);
    void dropRedoStates();
    void restoreSnapshot(const undostateT& s, bool forUndo);
    void applyAddedDefaults(int oldRows, int oldCols);
    void writeRestoredCell(int col, int row, const QString& text, bool colourBackground);
};

// The one main window of the run.
extern TmainForm* mainForm;

// Creates the windows that live for the whole run and runs the event loop.
int runVorn();
