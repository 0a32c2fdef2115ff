// Failures whose box a core routine has already shown. A computation that passes such a failure
// on in its result's error gives one of these texts, and the window shows no second box.
#pragma once

#include <QString>

// computeDistance's err: the measure showed why it refused the data (or, quiet, nothing).
inline const QString measureFailureText = QStringLiteral("The distance measure refused the data");

// svdright's failure inside a loop that gathers boxes of its own: the decomposition showed "SVD
// did not converge" as it stopped, before the boxes gathered until then.
inline const QString svdShownText = QStringLiteral("The decomposition did not converge");

// True for the failures above, whose box is already shown.
inline bool failureShown(const QString& error) {
    return error == measureFailureText || error == svdShownText;
}
