// Selections written as text, as the test driver and the test kit take them:
// "A1:C20" (column letters, data row numbers), "A:C" (whole columns) or "all".
#pragma once

#include <QString>

class TmainForm;

// Grid column of a column letter ("A" -> 4, "Z" -> 29, "AA" -> 30); -1 for other texts.
int gridColumnOfLetters(const QString& letters);
// Sets the main grid's selection; false for a text it can't read or a range off the grid.
bool selectGridRange(TmainForm& form, const QString& range);
