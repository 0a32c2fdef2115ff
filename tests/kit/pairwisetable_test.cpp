// The pair tables' display list: one list in the two wordings the windows show, the window's own
// statistic last.
#include "kit/pairwisetable.h"

#include <QComboBox>

#include "platform/baseform.h"
#include "platform/resultgrid.h"
#include "support/testkit.h"

class PairDisplayListTest : public VornTest {};

TEST_F(PairDisplayListTest, ListsTheWordingAndTheStatisticInDisplayOrder) {
    struct Case {
        pairwise::PairWording wording;
        const char* statistic;
        int width;
        QStringList items;
    };
    const Case cases[] = {
        {pairwise::PairWording::RawP,
         "Mann-Whitney U",
         265,
         {"Raw p values, uncorrected significance",
          "Raw p values, sequential Bonferroni significance", "Bonferroni corrected p values",
          "Mann-Whitney U"}},
        {pairwise::PairWording::PValues,
         "Squared Mahalanobis distances",
         249,
         {"p-values, uncorrected significance", "p-values, sequential Bonferroni significance",
          "Bonferroni-corrected p values", "Squared Mahalanobis distances"}},
    };
    for (const Case& c : cases) {
        TResultGrid grid;
        int changes = 0;
        QComboBox* combo = addPairDisplayCombo(
            &grid, "pairwiseCombo", c.wording, c.statistic, [&changes] { ++changes; },
            QPoint(152, 16), c.width);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(combo->objectName(), "pairwiseCombo");
        EXPECT_EQ(combo->maximumWidth(), c.width);
        EXPECT_EQ(combo->minimumWidth(), c.width);
        // Filling the list runs nothing; each choice runs the callback once.
        EXPECT_EQ(changes, 0);
        combo->setCurrentIndex(int(pairwise::PairDisplay::Statistic));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(TbaseForm::comboValue<pairwise::PairDisplay>(combo),
                  pairwise::PairDisplay::Statistic);
        // The list lies over the grid where it was put.
        EXPECT_EQ(combo->parentWidget(), &grid);
        EXPECT_EQ(combo->pos(), QPoint(152, 16));
    }
}
