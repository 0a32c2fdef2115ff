// End to end on real data for the two-way windows with group columns: R's ToothGrowth (tooth
// length of 60 guinea pigs by vitamin C supplement and dose; Crampton 1947) and MASS::Rabbit
// (blood pressure change of five rabbits under two treatments and six doses). The driver cannot
// mark a column as a group column, so the grid is filled from the same TSV files in process,
// the group columns typed as a user types them, and the pages printed as the driver prints them.
// Numbers from aov (with Error() strata for the rabbits): tests/analyses/univariate/
// twoway_reference.R.
#include <QAction>
#include <QFile>
#include <QTextStream>

#include "analyses/univariate/twowayanovaUnit.h"
#include "analyses/univariate/twowayrepmeasUnit.h"
#include "driver/driver.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace {

class TwowayEndToEnd : public MainFormTest {
protected:
    // The pages of the window that path opens on the data file, with its group columns.
    template <class T>
    QString pages(const char* file, const char* range, std::initializer_list<const char*> groups,
                  const char* path) {
        QFile f(QString(VORN_TEST_DATA) + "/" + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        fill(QString::fromUtf8(f.readAll()));
        for (const char* g : groups) testkit::typeCell(form(), testkit::gridColumn(g), 1, "Group");
        select(range);
        form().menuAction(path)->trigger();
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("\n").toStdString();
        QString out;
        QTextStream s(&out);
        if (T* w = form().findChild<T*>()) printWindowPages(*w, s);
        return out;
    }
};

}  // namespace

TEST_F(TwowayEndToEnd, ToothGrowthCrossed) {
    const QString out =
        pages<TtwowayANOVAForm>("toothgrowth.tsv", "A1:C60", {"A", "B"},
                                "Univariate>ANOVA etc. (several samples)>Two-way ANOVA");
    for (const char* line : {"\nsupp:\t205.35\t1\t205.35\t15.57\t0.0002312\n",
                             "\ndose:\t2426.43\t2\t1213.22\t92\t4.046E-18\n",
                             "\nInteraction:\t108.319\t2\t54.1595\t4.107\t0.02186\n",
                             "\nWithin:\t712.106\t54\t13.1871\n", "\nTotal:\t3452.21\t59\n",
                             // three dose lines across the two supplements: a segment and two
                             // symbols each
                             "=== Graph of means\ngraph: 9 objects\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}

TEST_F(TwowayEndToEnd, RabbitRepeatedMeasures) {
    const QString out = pages<TtwowayrepmeasForm>(
        "rabbit.tsv", "A1:D60", {"A", "B", "C"},
        "Univariate>ANOVA etc. (several samples)>Two-way repeated measures ANOVA");
    for (const char* line :
         {"\nFactor A:\t328.536\t1\t328.536\t13.65\t0.02094\n",
          "\nFactor B:\t6021.52\t5\t1204.3\t66.18\t9.482E-12\n",
          "\nA x B:\t419.934\t5\t83.9868\t8.773\t0.0001558\n", "\nA x subj:\t96.2786\t4\t24.0696\n",
          "\nB x subj:\t363.973\t20\t18.1987\n", "\nA x B x sub:\t191.476\t20\t9.57382\n",
          "\nTotal:\t7773.16\t59"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
