// The pages an analysis window lets the user detach: every "Detach tab" button a window builds,
// by object name, for the windows that have them and for the spectral windows that have none.
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "analyses/diversity/diversityUnit.h"
#include "analyses/fitting/glimUnit.h"
#include "analyses/fitting/linmodUnit.h"
#include "analyses/fitting/linmultipleUnit.h"
#include "analyses/fitting/linmultivarUnit.h"
#include "analyses/fitting/polynomialUnit.h"
#include "analyses/geometry/landPCA3DUnit.h"
#include "analyses/geometry/landpcaUnit.h"
#include "analyses/multivariate/caUnit.h"
#include "analyses/multivariate/dcaUnit.h"
#include "analyses/multivariate/nmdsUnit.h"
#include "analyses/multivariate/pcaUnit.h"
#include "analyses/multivariate/pcoUnit.h"
#include "analyses/timeseries/multitaperUnit.h"
#include "analyses/timeseries/redfitUnit.h"
#include "analyses/timeseries/spectralUnit.h"
#include "analyses/timeseries/stftUnit.h"
#include "analyses/timeseries/walshUnit.h"
#include "analyses/timeseries/waveletUnit.h"
#include "support/testkit.h"

namespace {

// Constructs analysis windows one at a time, collects the names of their detach buttons and
// compares them with a table of expected names. The window classes share only the QWidget base, so
// this template gives their constructors one common signature, which lets a table row hold any of
// them as a std::function. Windows are built with a null argument and never shown, so a button has
// to exist once its constructor returns to be found.
template <class Form>
std::unique_ptr<QWidget> makeForm() {
    return std::make_unique<Form>(nullptr);
}

// Finds buttons by their exact caption and reports their object names, so a button with a fitting
// name but another caption is left out. The search goes through all descendants, so buttons on tab
// pages that are not in front count too.
QStringList detachButtons(const QWidget& window) {
    QStringList names;
    for (const QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == "Detach tab") names << b->objectName();
    // Makes the result independent of the order in which a window creates its buttons. The
    // comparison is case-sensitive with capitals first, so "detachButton" comes before
    // "detachplotButton"; the lists in the table must follow the same order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

using DetachButtons = VornTest;

// Whole lists are compared, so an extra, a missing or a renamed button fails just as a wrong one
// does. An empty list states that the window has no such button.
TEST_F(DetachButtons, OnlyTheWindowsThatDetachPagesHaveThem) {
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList buttons;  // sorted
    } windows[] = {
        {"PCA",
         makeForm<TpcaForm>,
         {"detachloadingsButton", "detachscatterButton", "detachscreeButton",
          "detachsummaryButton"}},
        {"PCO", makeForm<TpcoForm>, {"detachscatterButton", "detachsummaryButton"}},
        {"NMDS", makeForm<TnmdsForm>, {"detachshepardButton", "detachsummaryButton"}},
        {"CA", makeForm<TcorrespondForm>, {"detachsummaryButton"}},
        {"DCA", makeForm<TdetrendForm>, {"detachscatterButton"}},
        {"Linear regression",
         makeForm<TlinmodForm>,
         {"comparedetachButton", "detachButton", "detachplotButton", "detachresidButton",
          "detachstatsButton"}},
        {"Multiple regression", makeForm<TlinmultipleForm>, {"detachButton"}},
        {"Multivariate regression",
         makeForm<TlinmultivarForm>,
         {"detachnumbersButton", "detachplotButton", "detachstatsButton"}},
        {"GLM", makeForm<TglimForm>, {"detachplotButton", "detachstatButton"}},
        {"Polynomial", makeForm<TpolynomialForm>, {"detachplotButton", "detachstatsButton"}},
        {"Diversity indices", makeForm<TdiversityForm>, {"detachplotButton"}},
        {"Lomb periodogram", makeForm<TspectralForm>, {"detachplotButton"}},
        {"2-D landmark PCA", makeForm<TlandpcaForm>, {"detachscatterButton"}},
        // The 3-D window keeps the 2-D window's scatter page, its Detach tab included.
        {"3-D landmark PCA", makeForm<TlandPCA3DForm>, {"detachscatterButton"}},
        {"REDFIT", makeForm<TredfitForm>, {}},
        {"Multitaper", makeForm<TmultitaperForm>, {}},
        {"Short-time Fourier", makeForm<TstftForm>, {}},
        {"Wavelet", makeForm<TwaveletForm>, {}},
        {"Walsh", makeForm<TwalshForm>, {}},
    };
    for (const auto& w : windows) {
        // The window is destroyed at the end of each pass, before the next is built.
        const std::unique_ptr<QWidget> form = w.make();
        // An empty list joins to an empty string, so windows without buttons need no case of their
        // own. A mismatch is reported with the window's name and the loop goes on to the remaining
        // rows.
        EXPECT_EQ(detachButtons(*form).join(' ').toStdString(), w.buttons.join(' ').toStdString())
            << w.window;
    }
}
