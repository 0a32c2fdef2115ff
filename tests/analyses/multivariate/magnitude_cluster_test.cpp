// Clustering and neighbour joining on Euclidean distances of a table times 1E300, 1E155, 1E-170
// and 1E-300, where the squares of its differences leave the double range: the trees, levels
// and cophenetic correlations of the table as it is.
// Data: the first twelve states of USArrests. Reference values: R 4.2,
// magnitude_cluster_reference.R beside this file (hclust).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/neighjoinCalc.h"
#include "support/testkit.h"
#include "support/usarrests.h"

namespace {

using usarrests::table;

const double factors[] = {1.0, 1e300, 1e155, 1e-170, 1e-300};

class MagnitudeCluster : public VornTest {};

}  // namespace

TEST_F(MagnitudeCluster, TreesAndCopheneticCorrelationAtEveryMagnitude) {
    using cluster::Algorithm;
    const struct {
        Algorithm algorithm;
        double root, coph;  // hclust's root height (Ward: sqrt wgss) and cophenetic correlation
    } cases[] = {{Algorithm::PairedGroup, 160.24693495874, 0.795644733205403},
                 {Algorithm::SingleLinkage, 70.5870384702461, 0.771105855794165},
                 {Algorithm::Ward, 283.921852511097, 0.792834674862078}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.algorithm));
        cluster::ClusterOptions o;
        o.algorithm = c.algorithm;
        const cluster::ClusterResult plain = cluster::clusterCompute(table(1.0), o);
        ASSERT_TRUE(plain.error.isEmpty());
        for (double f : factors) {
            SCOPED_TRACE(f);
            const cluster::ClusterResult r = cluster::clusterCompute(table(f), o);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const double root = r.rows[r.rows.root].level;
            EXPECT_NEAR(root, -c.root * f, 1e-12 * c.root * f);
            EXPECT_NEAR(r.cophenetic, c.coph, 1e-12);
            EXPECT_EQ(cluster::leafOrder(r.rows), cluster::leafOrder(plain.rows));
        }
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(MagnitudeCluster, NeighbourJoiningAtEveryMagnitude) {
    neighjoin::NjOptions o;
    const neighjoin::NjResult plain = neighjoin::njCompute(table(1.0), o);
    ASSERT_TRUE(plain.error.isEmpty());
    for (double f : factors) {
        SCOPED_TRACE(f);
        const neighjoin::NjResult r = neighjoin::njCompute(table(f), o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(neighjoin::leafOrder(r.tree), neighjoin::leafOrder(plain.tree));
        const neighjoin::NjNode& root = r.tree[r.tree.root];
        const neighjoin::NjNode& plainRoot = plain.tree[plain.tree.root];
        EXPECT_NEAR(root.lbranchlength, plainRoot.lbranchlength * f,
                    1e-12 * std::fabs(plainRoot.lbranchlength * f));
    }
}
