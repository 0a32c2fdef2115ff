// The caption "Permutation N:" over a window's permutation count: bold in the side panels of the
// distance tests (one-way and two-way ANOSIM and PERMANOVA, ANOSIM without replication, Mantel),
// where it heads the count under the bold "Similarity index"; plain beside the count boxes of
// the two-sample tests and of the contingency table.
#include <QLabel>
#include <functional>
#include <memory>

#include "analyses/multivariate/anosimUnit.h"
#include "analyses/multivariate/mantelUnit.h"
#include "analyses/multivariate/twowayanosimNorepUnit.h"
#include "analyses/multivariate/twowayanosimUnit.h"
#include "analyses/multivariate/twowaypermanovaUnit.h"
#include "analyses/univariate/contingencyUnit.h"
#include "analyses/univariate/twosampleUnit.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace permutation_label_test {

using PermutationLabel = MainFormTest;

TEST_F(PermutationLabel, BoldWhereTheWindowsPanelHeadsItsControls) {
    struct Case {
        const char* window;
        std::function<QWidget*(QWidget*)> make;
        int labels;  // how many count boxes the window has
        bool bold;
    };
    const Case cases[] = {
        {"One-way ANOSIM", [](QWidget* o) { return new TanosimForm(o); }, 1, true},
        {"One-way PERMANOVA", [](QWidget* o) { return new TpermanovaForm(o); }, 1, true},
        {"Two-way ANOSIM", [](QWidget* o) { return new TtwowayanosimForm(o); }, 1, true},
        {"Two-way ANOSIM without replication",
         [](QWidget* o) { return new TtwowayanosimNorepForm(o); }, 1, true},
        {"Two-way PERMANOVA", [](QWidget* o) { return new TtwowaypermanovaForm(o); }, 1, true},
        {"Mantel test", [](QWidget* o) { return new TmantelForm(o); }, 1, true},
        {"Two-sample tests", [](QWidget* o) { return new TtwosampleForm(o); }, 4, false},
        {"Contingency table", [](QWidget* o) { return new TcontingencyForm(o); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> w(c.make(&form()));
        int found = 0;
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text() != "Permutation N:") continue;
            ++found;
            EXPECT_EQ(l->font().bold(), c.bold);
        }
        EXPECT_EQ(found, c.labels);
    }
}

}  // namespace permutation_label_test
