// The pairwise tables of the several-sample windows on their result grids: Tukey's Q below and
// p above the diagonal, and a pair table in one of its four displays (raw p with uncorrected or
// sequential Bonferroni significance, Bonferroni-corrected p, the statistic).
#pragma once

#include <QStringList>
#include <functional>

#include "analyses/univariate/pairwiseCalc.h"
#include "core/arrays.h"
#include "core/colors.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPoint;
class QRect;
class QWidget;
class TResultGrid;

// Background of every p cell that is not marked significant (significantColor).
inline constexpr TAlphaColor plainColor = claWhite;

// The note of the Tukey pages.
inline const QString tukeyNote = QStringLiteral(
    "Tukey's Q below the diagonal, p(same) above the diagonal. Significant comparisons are pink.");

// A panel above a table page's grid for the page's own controls (a list of what the grid shows).
QHBoxLayout* addPageTopPanel(TResultGrid* grid);

// Lays control over the top of grid at place (in the grid's own area): the grid keeps the whole
// page and the control lies over it; the grid's header row grows downward past the control, its
// names standing at its foot, so that no cell of the table lies under the control.
void placeOverGrid(TResultGrid* grid, QWidget* control, const QRect& place);

// A list named name of items, set to index and width wide, lying over grid with its top-left
// corner at at; onChange runs on every change.
QComboBox* addComboOverGrid(TResultGrid* grid, const QString& name, const QStringList& items,
                            int index, std::function<void()> onChange, QPoint at, int width);

// The Tukey note named name (wrapped), lying over grid at place on the page's background, so that
// the header's lines do not run through its text.
QLabel* addTukeyNote(TResultGrid* grid, const QString& name, const QRect& place);
// A pair table's display list named name: the p displays in a wording, then the statistic's
// item (pairwise::PairDisplay order), width wide, lying over grid with its top-left corner at
// at; onChange runs on every change. Read it with TbaseForm::comboValue<pairwise::PairDisplay>.
QComboBox* addPairDisplayCombo(TResultGrid* grid, const QString& name,
                               pairwise::PairWording wording, const QString& statisticItem,
                               std::function<void()> onChange, QPoint at, int width);

// Sets up a pairwise grid: columns 100 wide, nothing selectable (cell texts stand left-aligned,
// as the grid draws them).
void setupPairGrid(TResultGrid* grid);

// (k + 1) x (k + 1) cells, the names in row 0 and column 0, every other cell empty.
void resetPairGrid(TResultGrid* grid, const QStringList& names);

// Tukey's table: Q below the diagonal (row j, column i for i < j), p above it; a p below 0.05 on
// significantColor, every other p cell white.
void filltukey(TResultGrid* grid, const pairwise::TukeyTable& t);

// A pair table in a display: cells [1..k][1..k] white first, then every cell off the diagonal
// gets its number (4 significant digits) and, by display, significantColor when p < 0.05, when
// the pair is flagged, when the corrected p < 0.05, or never.
void fillpairs(TResultGrid* grid, const pairwise::PairTable& t, pairwise::PairDisplay display);
