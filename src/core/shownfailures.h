// Failures whose box a core routine has already shown. A computation that passes such a failure
// on in its result's error gives one of these texts, and the window shows no second box.
#pragma once

#include <QString>

// svdcmp and svdright after 100 QR passes: the text of their box.
inline const QString svdFailureText = QStringLiteral("SVD did not converge");
// computeDistance's err: the measure showed why it refused the data (or, quiet, nothing).
inline const QString measureFailureText = QStringLiteral("The distance measure refused the data");

// True for the failures above, whose box is already shown.
inline bool failureShown(const QString& error) {
    return error == svdFailureText || error == measureFailureText;
}
