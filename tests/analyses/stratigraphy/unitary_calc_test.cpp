// The Unitary Associations stages, each checked on small tables worked through by hand with the
// definitions of the method (Guex, J. 1991, Biochronological Correlations, Springer; Savary, J.
// & Guex, J. 1999, Discrete biochronological scales and unitary associations, Mémoires de
// Géologie (Lausanne) 34). The expected values below are the hand derivations written out in
// the comments, not output of the code.
#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitaryCalc.h"
#include "analyses/stratigraphy/unitaryReport.h"

namespace unitary {

namespace {

// Rows: samples from the top of each section down; columns: taxa. groups: section label per row.
Input makeInput(const std::vector<std::vector<double>>& rows, const QStringList& groups,
                const QStringList& taxa, const QStringList& rownames = {}) {
    Input in;
    in.M = int(rows.size());
    in.N = int(taxa.size());
    in.colnames = taxa;
    in.arr = newMatrix(in.M, in.N);
    in.group1nums.assign(std::size_t(in.M) + 1, 0);
    int sections = 0;
    for (int r = 1; r <= in.M; ++r) {
        for (int c = 1; c <= in.N; ++c) in.arr[r][c] = rows[r - 1][c - 1];
        const QString g = groups[r - 1];
        if (!in.group1names.contains(g)) in.group1names << g;
        in.group1nums[r] = int(in.group1names.indexOf(g)) + 1;
        if (r == 1 || groups[r - 2] != g) ++sections;
        in.rownames << (rownames.isEmpty() ? g + "-" + QString::number(r) : rownames[r - 1]);
    }
    in.selectedSections.assign(std::size_t(sections), true);
    return in;
}

QList<int> members(const setofbyte16& s, int n) {
    QList<int> r;
    for (int t = 1; t <= n; ++t)
        if (inset16(t, s)) r << t;
    return r;
}

// The worked example: taxa A..F (1..6) in three sections.
//   S1: s1-1 {D,E}  s1-2 {C,D}  s1-3 {B,C}  s1-4 {A,B}
//   S2: s2-1 {E}    s2-2 {C,F}  s2-3 {A}
//   S3: s3-1 {D}    s3-2 {B,F}
Input workedExample() {
    const double o = 0;
    return makeInput(
        {
            {o, o, o, 1, 1, o},
            {o, o, 1, 1, o, o},
            {o, 1, 1, o, o, o},
            {1, 1, o, o, o, o},
            {o, o, o, o, 1, o},
            {o, o, 1, o, o, 1},
            {1, o, o, o, o, o},
            {o, o, o, 1, o, o},
            {o, 1, o, o, o, 1},
        },
        {"S1", "S1", "S1", "S1", "S2", "S2", "S2", "S3", "S3"}, {"A", "B", "C", "D", "E", "F"},
        {"s1-1", "s1-2", "s1-3", "s1-4", "s2-1", "s2-2", "s2-3", "s3-1", "s3-2"});
}

}  // namespace

// The whole sequence on the worked example, stage by stage. Hand derivation:
// - Residual horizons: the four of S1, {C,F} (s2-2) and {B,F} (s3-2); the others are contained.
// - Relations (below counts): A<C 2, A<D 1, A<E 2, B<D 2, B<E 1, C<E 2, F<E 1, A<F 1, F<D 1;
//   co-occurring pairs AB, BC, CD, DE, CF, BF.
// - Cliques: {B,C} grows by F (B and C both co-occur with F), {C,F} by B and {B,F} by C; the
//   three equal cliques compact to the last, s3-2*. BGE = {D,E} s1-1, {C,D} s1-2, {A,B} s1-4,
//   {B,C,F} s3-2*. No contradiction; order 3 < 4 < 2 < 1, the longest path 3, 4, 2, 1.
// - UAs from the bottom: {A,B}, {B,C,F}, {C,D}, {D,E}; no virtual edge, no split.
TEST(UnitaryRun, WorkedExampleThroughEveryStage) {
    const Input in = workedExample();
    State s;
    run(s, in);
    ASSERT_TRUE(s.completed);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(s.reshor, 6);
    QStringList residual;
    for (const Level& h : s.BGC) residual << h.levelabel;
    EXPECT_EQ(residual, (QStringList{"s1-1", "s1-2", "s1-3", "s1-4", "s2-2", "s3-2"}));

    struct Rel {
        int i, j, v;
    };
    const Rel rels[] = {{1, 3, 2},  {1, 4, 1},  {1, 5, 2},  {2, 4, 2},  {2, 5, 1},
                        {3, 5, 2},  {6, 5, 1},  {1, 6, 1},  {6, 4, 1},  {1, 2, -1},
                        {2, 1, -1}, {2, 3, -1}, {3, 4, -1}, {4, 5, -1}, {3, 6, -1},
                        {2, 6, -1}, {3, 1, 0},  {5, 1, 0},  {1, 1, -1}};
    for (const Rel& r : rels) EXPECT_EQ(s.BGD[r.i][r.j], r.v) << r.i << " " << r.j;

    ASSERT_EQ(s.BGE.size(), 4u);
    EXPECT_EQ(s.maxcliq, 4);
    EXPECT_EQ(members(s.BGE[0].taxa, 6), (QList<int>{4, 5}));
    EXPECT_EQ(members(s.BGE[3].taxa, 6), (QList<int>{2, 3, 6}));
    EXPECT_EQ(s.BGE[3].levelabel, "s3-2*");
    EXPECT_EQ(s.BGE[2].levelabel, "s1-4");
    EXPECT_EQ(s.contra, 0);
    EXPECT_EQ(s.cycles, 0);
    EXPECT_EQ(s.BGF[3][4], simpleCode);
    EXPECT_EQ(s.BGF[1][2], -simpleCode);
    EXPECT_EQ(s.pathmax, (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(s.virtua, 0);
    ASSERT_EQ(s.ua, 4);
    const QList<int> expected[] = {{1, 2}, {2, 3, 6}, {3, 4}, {4, 5}};
    for (int u = 0; u < 4; ++u) EXPECT_EQ(members(s.BGI[u].taxa, 6), expected[u]) << u;

    // Correlation: every sample of S1 and S2 fits one UA; s3-1 {D} fits UAs 3..4.
    const int ua1[] = {4, 3, 2, 1, 4, 2, 1, 3, 2};
    const int ua2[] = {4, 3, 2, 1, 4, 2, 1, 4, 2};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(s.BGA[k].ua1, ua1[k]) << k;
        EXPECT_EQ(s.BGA[k].ua2, ua2[k]) << k;
    }
    // Reproducibility: S1 identifies all four, S2 UAs 1, 2, 4, S3 UA 2 (and 3..4 as a range).
    const int bgl[5][4] = {{}, {0, 2, 2, 0}, {0, 2, 2, 2}, {0, 2, 0, 1}, {0, 2, 2, 1}};
    for (int u = 1; u <= 4; ++u)
        for (int sec = 1; sec <= 3; ++sec) EXPECT_EQ(s.BGL[u][sec], bgl[u][sec]) << u << sec;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(s.Bp[i][j], i < j ? 1 : i > j ? -1 : 0);

    // UA table: sorted columns A, B, F, C, D, E; D = 2/3 + 1/2, 1/2 + 2/3, 1/2 + 1/2.
    const UATable t = prepareUA(s);
    EXPECT_EQ(uaSortOrder(t), (std::vector<int>{1, 2, 6, 3, 4, 5}));
    EXPECT_NEAR(uaDValue(t, 2), 2.0 / 3 + 0.5, 1e-12);
    EXPECT_NEAR(uaDValue(t, 3), 0.5 + 2.0 / 3, 1e-12);
    EXPECT_NEAR(uaDValue(t, 4), 1.0, 1e-12);
    for (int u = 1; u <= 4; ++u)
        for (int x = 1; x <= 6; ++x) EXPECT_NE(t.uar2[u][x], 3);

    // Cumulative appearances: FADs 2, 4, 5, 6; LADs 1, 3, 4, 6.
    TarrayD x, y;
    cumulativePoints(s, x, y);
    EXPECT_EQ(x, (TarrayD{0, 2, 4, 5, 6}));
    EXPECT_EQ(y, (TarrayD{0, 1, 3, 4, 6}));

    // Section similarities: S1-S2 share A, C, E of 6 (50), S1-S3 B, D (33), S2-S3 F (16).
    const Table sim = sectionSimilarities(in);
    ASSERT_EQ(sim.size(), 4);
    EXPECT_EQ(sim[1], (QStringList{"S1", "S2", "3", "50"}));
    EXPECT_EQ(sim[2], (QStringList{"S1", "S3", "2", "33"}));
    EXPECT_EQ(sim[3], (QStringList{"S2", "S3", "1", "16"}));
}

// A missing (empty) cell is an absence: with C missing at the middle of a section, the range of
// C still fills from its first to its last occurrence, and a column of missing cells is absent.
TEST(UnitarySamples, MissingCellsAreAbsentAndRangesFill) {
    Input in = makeInput({{1, missing}, {0, missing}, {1, 0}}, {"S", "S", "S"}, {"A", "B"});
    State s;
    s.in = &in;
    s.N = 2;
    setupSamples(s);
    ASSERT_EQ(s.BGA.size(), 3u);
    EXPECT_FALSE(inset16(2, s.BGA[0].taxa));
    EXPECT_FALSE(inset16(1, s.BGA[1].taxa));
    ASSERT_TRUE(rangeFill(s));
    EXPECT_TRUE(inset16(1, s.BGA[1].taxa));       // filled between the first and third sample
    EXPECT_FALSE(inset16(1, s.BGA[1].origtaxa));  // not observed there
}

// Deselected sections drop out; numbers of the selected ones count them only; seclist holds
// their positions among all sections.
TEST(UnitarySamples, DeselectedSectionAndEndemics) {
    Input in = makeInput({{1, 1}, {1, 0}, {0, 1}, {1, 1}}, {"P", "Q", "Q", "R"}, {"A", "B"});
    in.selectedSections = {false, true, true};
    State s;
    s.in = &in;
    s.N = 2;
    setupSamples(s);
    ASSERT_EQ(s.BGA.size(), 3u);
    EXPECT_EQ(s.numsections, 2);
    EXPECT_EQ(s.seclist, (TarrayI{2, 3}));
    EXPECT_EQ(s.BGA[0].section, 1);
    EXPECT_EQ(s.BGA[2].section, 2);
    // A stands in sections Q and R, B too: nothing is endemic. Drop B from R: B is endemic to Q.
    in.arr[4][2] = 0;
    setupSamples(s);
    nullEndemics(s);
    EXPECT_FALSE(inset16(2, s.BGA[1].taxa));
    EXPECT_TRUE(inset16(1, s.BGA[0].taxa));
}

// Marker beds: a bed below sample a2 of section A and above b2 of section B links (a2, b2)
// both ways round through its two rows; a taxon found above the bed in A and below it in B has
// its range in B filled up to the bed.
TEST(UnitaryMarkers, LinksAndFillAcrossBed) {
    // Section A: a1 {X}, a2 {}, a3 {};  section B: b1 {}, b2 {}, b3 {X}.
    Input in =
        makeInput({{1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 1}}, {"A", "A", "A", "B", "B", "B"},
                  {"X", "Y"}, {"a1", "a2", "a3", "b1", "b2", "b3"});
    // Rows: (sample below, sample above, name). Bed M lies directly below a1 and directly
    // above b1... given once by its sample above in A (a1) and once by its sample below in B.
    in.markerRows = {{"", "a1", "M"}, {"b1", "", "M"}};
    State s;
    s.in = &in;
    s.N = 2;
    setupSamples(s);
    setupMarkers(s);
    makeMarkerLinkList(s);
    EXPECT_TRUE(s.messages.empty());
    ASSERT_EQ(s.markerlist.size(), 2u);
    EXPECT_EQ(s.markerlist[0].abovelevel, 0);
    EXPECT_EQ(s.markerlist[0].belowlevel, 1);
    EXPECT_EQ(s.markerlist[1].belowlevel, 3);
    EXPECT_EQ(s.markerlist[1].abovelevel, -1);  // b1 is the top of its section
    // p = row 1 (above a1) with q = row 2 (below b1): link (0, 3); the other way has no above.
    EXPECT_EQ(s.markerlinks, (std::vector<std::pair<int, int>>{{0, 3}}));
    ASSERT_TRUE(rangeFill(s));
    // X at a1 (above the bed) and b3 in B: foundabove from b1 reaches a1 through the link, so
    // X fills b1..b3.
    EXPECT_TRUE(inset16(1, s.BGA[3].taxa));
    EXPECT_TRUE(inset16(1, s.BGA[4].taxa));
    EXPECT_TRUE(superposLevel(s, 0, 5));  // a1 lies above b3 through the bed
    EXPECT_FALSE(superposLevel(s, 5, 0));
}

TEST(UnitaryMarkers, Errors) {
    Input in = makeInput({{1, 1}, {1, 1}, {1, 1}}, {"A", "A", "B"}, {"X", "Y"}, {"a1", "a2", "b1"});
    struct Case {
        std::vector<QStringList> rows;
        QString message;
    } cases[] = {
        {{{"zz", "", "M"}}, "Marker bed sample zz not found"},
        {{{"", "yy", "M"}}, "Marker bed sample yy not found"},
        {{{"a1", "b1", "M"}}, "Both below and above sample given for marker bed - exiting"},
    };
    for (const Case& c : cases) {
        in.markerRows = c.rows;
        State s;
        s.in = &in;
        s.N = 2;
        setupSamples(s);
        setupMarkers(s);
        makeMarkerLinkList(s);
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].text, c.message);
        EXPECT_TRUE(s.markerlinks.empty());
        EXPECT_TRUE(s.markersGiven);
    }
}

// Two beds that make section A both above and below section B: the range search meets a level
// twice and the run ends with the cycle error.
TEST(UnitaryMarkers, CycleEndsTheRun) {
    // Taxon Z stands nowhere, so its searches walk every level they can reach.
    Input in = makeInput({{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}},
                         {"A", "A", "A", "B", "B", "B"}, {"X", "Y", "Z"},
                         {"a1", "a2", "a3", "b1", "b2", "b3"});
    // M1 lies below a1 and below b1 (links a1 over b2, b1 over a2); M2 lies below a3 and above
    // b1 (link a3 over b1): b1 over a2 over a3 over b1 is a cycle.
    in.markerRows = {{"", "a1", "M1"}, {"b2", "", "M1"}, {"", "a3", "M2"}, {"b1", "", "M2"}};
    State s;
    run(s, in);
    ASSERT_FALSE(s.messages.empty());
    EXPECT_EQ(s.messages.back().text, "Cycle in section superpositions");
    EXPECT_TRUE(s.cycleError);
    EXPECT_EQ(s.reshor, -1);
}

// Horizons: of equal levels of one section the later survives; contained ones are dropped.
TEST(UnitaryHorizons, LaterOfEqualSurvives) {
    Input in = makeInput({{1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {"S", "S", "S", "S"},
                         {"A", "B", "C"});
    State s;
    s.in = &in;
    s.N = 3;
    setupSamples(s);
    rangeFill(s);
    localMaximalHorizons(s);
    ASSERT_EQ(s.BGB.size(), 2u);
    EXPECT_EQ(s.BGB[0].gridrow, 2);
    EXPECT_EQ(s.BGB[1].gridrow, 4);
}

// Relations: a pair seen in both orders gets -1 and keeps its counts in BGDOrig; a hard
// superposition overrides the observations.
TEST(UnitaryRelations, BothOrdersAndHard) {
    // S1: A above B; S2: B above A; S3: C above D.
    Input in = makeInput(
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {"S1", "S1", "S2", "S2", "S3", "S3"}, {"A", "B", "C", "D"});
    State s;
    s.in = &in;
    s.N = 4;
    setupSamples(s);
    rangeFill(s);
    localMaximalHorizons(s);
    makeMatrixAFast(s);
    EXPECT_EQ(s.BGD[1][2], -1);
    EXPECT_EQ(s.BGD[2][1], -1);
    EXPECT_EQ(s.BGDOrig[1][2], 1);
    EXPECT_EQ(s.BGDOrig[2][1], 1);
    EXPECT_EQ(s.BGD[4][3], 1);
    EXPECT_EQ(s.BGD[1][3], 0);  // never in one section
    // Decree: D above C (against S3).
    in.hardRows = {{"D", "C"}};
    makeMatrixAFast(s);
    EXPECT_EQ(s.BGD[3][4], hardCode);
    EXPECT_EQ(s.BGD[4][3], 0);
}

// Cliques, contradictions and cycle removal on a given relation matrix. Three cliques {1}, {2},
// {3} with 1 < 2 (weight 2+1), 2 < 3 (3+1) and 3 < 1 (1+1) against 1 < 3 (1+1): the pair (1, 3)
// is a balanced contradiction (W = 1) and the only arc of the cycle to go.
TEST(UnitaryCliques, ContradictionAndCycleRemoval) {
    Input in;
    in.N = 4;
    in.colnames = {"a", "b", "c", "d"};
    State s;
    s.in = &in;
    s.N = 4;
    s.BGD = newMatrixI(4, 4, 0);
    for (int t = 1; t <= 4; ++t) s.BGD[t][t] = -1;
    // Cliques {1}, {2}, {3, 4}: 1<2 count 2; 2<3 count 3; 3<1 count 1; 1<4 count 1.
    s.BGD[1][2] = 2;
    s.BGD[2][3] = 3;
    s.BGD[3][1] = 1;
    s.BGD[1][4] = 1;
    s.BGD[3][4] = s.BGD[4][3] = -1;
    s.BGDOrig = s.BGD;
    for (const QList<int>& c : {QList<int>{1}, QList<int>{2}, QList<int>{3, 4}}) {
        Level l;
        clearset16(l.taxa);
        for (int t : c) addset16(l.taxa, t);
        l.levelabel = "h" + QString::number(c[0]);
        s.BGE.push_back(l);
    }
    // Pair (3, 1): x in {3,4}, y in {1}: 3 below 1 (1+1 = 2 one way), 1 below 4 (1+1 = 2 the
    // other): equal weights, BGF 0 both ways, one contradiction record with i = 3, j = 1.
    EXPECT_EQ(makeMatrixH(s), 1);
    EXPECT_EQ(s.BGF[3][1], 0);
    EXPECT_EQ(s.BGF[1][3], 0);
    EXPECT_EQ(s.BGF[1][2], simpleCode);
    EXPECT_EQ(s.BGF[2][3], simpleCode);
    ASSERT_EQ(s.contralist.size(), 1u);
    const Contra& c = s.contralist[0];
    EXPECT_EQ(c.cliq1, 3);
    EXPECT_EQ(c.cliq2, 1);
    EXPECT_EQ(c.ibelowj, 1);
    EXPECT_EQ(c.jbelowi, 1);
    EXPECT_EQ(c.arcs, (std::vector<std::array<int, 3>>{{3, 1, 1}, {4, 1, -1}}));
    // No cycle remains with the balanced pair at 0: nothing to remove.
    EXPECT_EQ(connexe(s), 0);

    // Make 3 < 1 heavier (count 2: weight 3 against 2): BGF[3][1] = 3 closes the cycle
    // 1 < 2 < 3 < 1; the contradicted arc (W = 2/3) goes, the uncontradicted ones (W = 0) stay.
    s.BGD[3][1] = 2;
    makeMatrixH(s);
    EXPECT_EQ(s.BGF[3][1], 3);
    EXPECT_EQ(connexe(s), 3);
    EXPECT_EQ(s.BGG[3][1], 0);
    EXPECT_EQ(s.BGG[1][3], 0);
    EXPECT_EQ(s.BGG[1][2], simpleCode);
    EXPECT_EQ(maximumPath(s), 0);
    EXPECT_EQ(s.pathmax, (std::vector<int>{1, 2, 3}));
}

// Contradiction ratios: 3 against 1 gives 0.3333 and sorts after 2 against 2 (ratio 1).
TEST(UnitaryCliques, ContradictionOrder) {
    std::vector<Contra> list(2);
    list[0].ibelowj = 3;
    list[0].jbelowi = 1;
    list[0].cliq1 = 5;
    list[1].ibelowj = 2;
    list[1].jbelowi = 2;
    list[1].cliq1 = 7;
    sortContradictions(list);
    EXPECT_EQ(list[0].cliq1, 7);
    EXPECT_NEAR(list[1].ratio, 1.0 / 3, 1e-15);
    const Table t = contradictionsTable(list);
    EXPECT_EQ(t[2][4], "0.3333");
    EXPECT_EQ(t[1][5], "Click");
}

// A position where a disappearing taxon was seen below an appearing one becomes two UAs.
TEST(UnitaryUAs, ResidualArcSplitsAPosition) {
    Input in;
    in.N = 3;
    State s;
    s.in = &in;
    s.N = 3;
    s.BGD = newMatrixI(3, 3, 0);
    for (int t = 1; t <= 3; ++t) s.BGD[t][t] = -1;
    // Position 1 {1, 2}, position 2 {2, 3}... then {1,2,3} at 2 with 1 ending and 3 starting
    // there, 1 seen below 3.
    s.BGD[1][3] = 1;
    s.BGD[1][2] = s.BGD[2][1] = s.BGD[2][3] = s.BGD[3][2] = -1;
    auto lv = [](std::initializer_list<int> taxa) {
        Level l;
        clearset16(l.taxa);
        for (int t : taxa) addset16(l.taxa, t);
        return l;
    };
    s.BGM = {lv({1, 2}), lv({1, 2, 3}), lv({2, 3})};
    residualArcs(s);
    // Position 2: F = {3}, Z = {1}; 1 below 3: lower copy {1, 2}, upper {2, 3}. Both are
    // contained in their neighbours... {1,2} equals position 1 and {2,3} position 3: the
    // compaction keeps the later of equals: UAs {1,2} and {2,3}.
    ASSERT_EQ(s.BGI.size(), 2u);
    EXPECT_EQ(members(s.BGI[0].taxa, 3), (QList<int>{1, 2}));
    EXPECT_EQ(members(s.BGI[1].taxa, 3), (QList<int>{2, 3}));
}

// An island clique's range across two split positions. Taxa A, B, H, X, Y (1..5), rows from the
// top of each section down: S1 {B,Y} over {A,X}; S2 {A} over {B}; S3 {Y} over {X}; S4 {H}.
// Hand derivation:
// - Residual horizons {B,Y}, {A,X}, {H}; A and B seen in both orders co-occur (-1); A<Y 1,
//   X<B 1, X<Y 2. Cliques 1 {B,Y}, 2 {A,X}, 3 {H}; path 2, 1 (L = 2).
// - {H} relates to nothing: a dead end with no path clique below it, left unmerged with the
//   range 1..L = 1..2.
// - Virtual edge: B seen below A, yet A ends at 1 and B starts at 2; nA = nB = 2 (A<B, A<Y;
//   A<B, X<B), adjacent positions: B joins 1, A joins 2. BGM = {A,B,X}, {A,B,Y}.
// - Residual arcs. Position 1: Z = {X}, F = {A,B,X}, X<B splits it into {A,X} and {A,B}; ranges
//   ending above 1 move up: H 1..3. Position 2: Z = {A,B,Y}, F = {Y}, A<Y splits it into
//   {A,B} and {B,Y}; ranges ending above 2 move up: H 1..4.
// - Compaction: the first of the two equal {A,B} goes (removal at 2): H 1..3.
// UAs {A,X}, {A,B}, {B,Y}; H is greyed in all three.
TEST(UnitaryUAs, IslandCliqueRangeAcrossTwoSplits) {
    const double o = 0;
    const Input in =
        makeInput({{o, 1, o, o, 1},
                   {1, o, o, 1, o},
                   {1, o, o, o, o},
                   {o, 1, o, o, o},
                   {o, o, o, o, 1},
                   {o, o, o, 1, o},
                   {o, o, 1, o, o}},
                  {"S1", "S1", "S2", "S2", "S3", "S3", "S4"}, {"A", "B", "H", "X", "Y"});
    State s;
    run(s, in);
    ASSERT_TRUE(s.completed);
    EXPECT_EQ(s.pathmax, (std::vector<int>{2, 1}));
    EXPECT_EQ(s.virtua, 1);
    ASSERT_EQ(s.ua, 3);
    const QList<int> expected[] = {{1, 4}, {1, 2}, {2, 5}};
    for (int u = 0; u < 3; ++u) EXPECT_EQ(members(s.BGI[u].taxa, 5), expected[u]) << u;
    ASSERT_EQ(s.BGE.size(), 3u);
    EXPECT_TRUE(s.BGE[2].notmerged);
    EXPECT_EQ(s.BGE[2].ua1, 1);
    EXPECT_EQ(s.BGE[2].ua2, 3);

    const UATable t = prepareUA(s);
    for (int u = 1; u <= 3; ++u) EXPECT_EQ(t.uar2[u][3], 1) << u;
    const QString svg = uaSvg(t, {1, 2, 3, 4, 5}, in.colnames, false);
    EXPECT_EQ(svg.count("fill=\"gray\""), 3);
}

// The SVG of U UAs and N taxa has the view box (20(N+3)+50) x (20(U+1)+80); names are escaped;
// value 3 is black or crossed.
TEST(UnitarySvg, ViewBoxEscapingAndDiscontinuities) {
    UATable t;
    t.uaM = 2;
    t.uaN = 2;
    t.uar2 = newMatrixI(2, 2, 0);
    t.uar2[1][1] = 2;
    t.uar2[2][2] = 3;
    t.uar2[1][2] = 1;
    const QString svg = uaSvg(t, {1, 2}, {"A<b>&", "B \"q\""}, false);
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 150 140\""));
    EXPECT_TRUE(svg.contains(">A&lt;b&gt;&amp;</text>"));
    EXPECT_TRUE(svg.contains(">B &quot;q&quot;</text>"));
    EXPECT_FALSE(svg.contains("<b>"));
    EXPECT_EQ(svg.count("fill=\"black\" stroke=\"none\""), 2);
    EXPECT_EQ(svg.count("fill=\"gray\""), 1);
    EXPECT_TRUE(svg.endsWith("</svg>\r\n"));
    const QString crossed = uaSvg(t, {1, 2}, {"A", "B"}, true);
    EXPECT_EQ(crossed.count("fill=\"black\" stroke=\"none\""), 1);
    // UA 2 in grid row 1 (y = 20), taxon column 2: px = 132, py = 102.
    EXPECT_TRUE(crossed.contains(
        "<line x1=\"132\" y1=\"102\" x2=\"148\" y2=\"118\" stroke-width=\"1\" stroke=\"black\"/>"));
}

// Side files: a saved file loads back into the same cells; names with blanks stay one cell;
// LF-only and CR-only line ends start new rows; "." is an empty cell.
TEST(UnitarySideFiles, RoundTripAndRobustReading) {
    const std::vector<QStringList> rows = {{"Taxon one", "B"}, {"", "C"}};
    const QByteArray saved = saveSideFile(rows, 2);
    EXPECT_EQ(saved, QByteArray("Taxon one\tB\t\r\n.\tC\t\r\n"));
    EXPECT_EQ(loadSideFile(saved, 2), rows);
    const struct {
        QByteArray text;
        std::vector<QStringList> rows;
    } cases[] = {
        {"a b\tc\nd\te\n", {{"a b", "c"}, {"d", "e"}}},
        {"a\tb\rc\t.x\r", {{"a", "b"}, {"c", ""}}},
        {"a\tb\tsurplus\n\n", {{"a", "b"}}},
        {"a", {{"a", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(loadSideFile(c.text, 2), c.rows) << c.text.constData();
    const auto three = loadSideFile("s1\t.\tBed X\t\r\n", 3);
    EXPECT_EQ(three, (std::vector<QStringList>{{"s1", "", "Bed X"}}));
}

// Run-level messages: duplicate names warn and continue; one residual horizon stops.
TEST(UnitaryRun, Messages) {
    Input in = makeInput({{1, 1}, {1, 1}}, {"S", "S"}, {"A", "A"});
    State s;
    run(s, in);
    ASSERT_EQ(s.messages.size(), 2u);
    EXPECT_EQ(s.messages[0].text, "Taxon A duplicated");
    EXPECT_EQ(s.messages[1].text, "Only one residual horizon - no stratigraphic information");
    EXPECT_FALSE(s.completed);
    // Two sections sharing no taxon: two cliques and no superposition between them.
    Input co = makeInput({{1, 0}, {0, 1}}, {"P", "Q"}, {"A", "B"});
    State t;
    run(t, co);
    EXPECT_FALSE(t.completed);
    ASSERT_FALSE(t.messages.empty());
    EXPECT_EQ(t.messages.back().text,
              "No superpositions between cliques - no stratigraphic information");
}

// With marker beds the relations come through the beds: a bed directly below a2 (the base of A)
// and directly above b1 (the top of B) puts all of A above all of B.
TEST(UnitaryRelations, ThroughMarkerBeds) {
    // A: a1 {P}, a2 {Q}; B: b1 {R}, b2 {S}.
    Input in = makeInput({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
                         {"A", "A", "B", "B"}, {"P", "Q", "R", "S"}, {"a1", "a2", "b1", "b2"});
    in.markerRows = {{"", "a2", "M"}, {"b1", "", "M"}};
    State s;
    s.in = &in;
    s.N = 4;
    setupSamples(s);
    setupMarkers(s);
    makeMarkerLinkList(s);
    EXPECT_EQ(s.markerlinks, (std::vector<std::pair<int, int>>{{1, 2}}));
    ASSERT_TRUE(rangeFill(s));
    localMaximalHorizons(s);
    makeMatrixA(s);
    const int P = 1, Q = 2, R = 3, S = 4;
    struct Rel {
        int i, j, v;
    } rels[] = {{R, Q, 1}, {R, P, 1}, {S, Q, 1}, {S, P, 1}, {S, R, 1},
                {Q, P, 1}, {Q, R, 0}, {P, S, 0}, {P, P, -1}};
    for (const Rel& r : rels) EXPECT_EQ(s.BGD[r.i][r.j], r.v) << r.i << " " << r.j;
    EXPECT_TRUE(s.revers[Q][R]);
}

namespace {

// Cliques of the given taxa and an arc list (lower, upper) as an uncontradicted graph.
State pathState(Input& in, const std::vector<QList<int>>& cliques,
                const std::vector<std::pair<int, int>>& arcs, int N) {
    in.N = N;
    State s;
    s.in = &in;
    s.N = N;
    for (const QList<int>& c : cliques) {
        Level l;
        clearset16(l.taxa);
        for (int t : c) addset16(l.taxa, t);
        l.levelabel = "c" + QString::number(s.BGE.size() + 1);
        s.BGE.push_back(l);
    }
    const int M = int(cliques.size());
    s.BGG = newMatrixI(M, M, 0);
    for (const auto& [lo, up] : arcs) {
        s.BGG[lo][up] = simpleCode;
        s.BGG[up][lo] = -simpleCode;
    }
    return s;
}

}  // namespace

// Path 1 < 2 < 3; clique 4 = {3, 5} lies above clique 1 only and shares taxon 3 with clique 2.
// With threshold 0 it merges into position 2 (100 * 1/3 > 0) and is still a dead end; with
// threshold 100 it is left off the path with the range 2..3 (above its highest predecessor).
TEST(UnitaryUAs, MergeIntoThePath) {
    const std::vector<QList<int>> cliques = {{1}, {2, 3}, {4}, {3, 5}};
    const std::vector<std::pair<int, int>> arcs = {{1, 2}, {2, 3}, {1, 3}, {1, 4}};
    Input in;
    State s = pathState(in, cliques, arcs, 5);
    ASSERT_EQ(maximumPath(s), 0);
    EXPECT_EQ(s.pathmax, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(s.BGE[3].cherry);
    EXPECT_FALSE(s.BGE[3].notmerged);
    EXPECT_EQ(s.BGH[2][5], 1);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(cherryTable(s), (Table{{"4", "c4"}}));
    EXPECT_EQ(unmergedTable(s), (Table{{"", ""}}));

    in.mergeThreshold = 100;
    State t = pathState(in, cliques, arcs, 5);
    ASSERT_EQ(maximumPath(t), 0);
    EXPECT_TRUE(t.BGE[3].notmerged);
    EXPECT_EQ(t.BGE[3].ua1, 2);
    EXPECT_EQ(t.BGE[3].ua2, 3);
    EXPECT_EQ(t.BGH[2][5], 0);
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_EQ(t.messages[0].text,
              "Some cliques left unconnected - compositing of sections recommended");
    EXPECT_EQ(longestPathTable(t), (Table{{"3", "c3"}, {"2", "c2"}, {"1", "c1"}}));

    // A clique squeezed between positions 1 and 3 with no shared taxon merges into position 2.
    State u = pathState(in, {{1}, {2}, {4}, {6}}, {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {4, 3}}, 6);
    ASSERT_EQ(maximumPath(u), 0);
    EXPECT_FALSE(u.BGE[3].notmerged);
    EXPECT_EQ(u.BGH[2][6], 1);
}

// Taxon 3 was seen below taxon 1 but the path puts it entirely above: one virtual edge; the
// side with fewer supporting superpositions (3, none against 1's one) is extended.
TEST(UnitaryUAs, VirtualEdges) {
    Input in;
    in.N = 3;
    State s;
    s.in = &in;
    s.N = 3;
    s.BGDOrig = newMatrixI(3, 3, 0);
    s.BGDOrig[3][1] = 1;  // 3 seen below 1
    s.BGDOrig[1][2] = 1;  // 1 below 2 supports 1 where it stands
    for (int t = 1; t <= 3; ++t) {
        Level l;
        clearset16(l.taxa);
        addset16(l.taxa, t);
        s.BG1.push_back(l);
    }
    // hi(1) = 1, lo(3) = 3; A = {2, 3}, nA = 1; B = {1, 2}, nB = 0: 3 reaches down to 1..2.
    EXPECT_EQ(insertEdge(s), 1);
    ASSERT_EQ(s.BGM.size(), 2u);
    EXPECT_EQ(members(s.BGM[0].taxa, 3), (QList<int>{1, 3}));
    EXPECT_EQ(members(s.BGM[1].taxa, 3), (QList<int>{2, 3}));
    // Balanced (no support either way): the middle position gets both.
    s.BGDOrig[1][2] = 0;
    EXPECT_EQ(insertEdge(s), 1);
    ASSERT_EQ(s.BGM.size(), 1u);
    EXPECT_EQ(members(s.BGM[0].taxa, 3), (QList<int>{1, 2, 3}));
}

// UAs 1 < 2 identified in one section; UA 3 is off that path and shares a taxon with UA 2 only:
// a suggested merge of 3 with 2.
TEST(UnitaryCorrelation, SuggestedMerge) {
    Input in;
    State s;
    s.in = &in;
    s.N = 4;
    for (const QList<int>& u : {QList<int>{1, 2}, QList<int>{2, 3}, QList<int>{3, 4}}) {
        Level l;
        clearset16(l.taxa);
        for (int t : u) addset16(l.taxa, t);
        s.BGI.push_back(l);
    }
    s.Bp = newMatrixI(3, 3, 0);
    s.Bp[1][2] = 1;
    s.Bp[2][1] = -1;
    reduceBiozones(s);
    EXPECT_EQ(s.Bp[3][2], 10);
    EXPECT_EQ(s.Bp[2][3], 10);
    EXPECT_EQ(s.Bp[1][3], 0);
    EXPECT_EQ(s.Bp[1][2], 1);
    // No arc at all: nothing suggested.
    s.Bp = newMatrixI(3, 3, 0);
    reduceBiozones(s);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.Bp[i][j], 0);
}

// Reproducibility: in one section a sample fitting UA 2 alone marks it 2; a sample fitting 2..3
// overlaps the narrower one and marks nothing; a sample fitting 4..5 marks both 1.
TEST(UnitaryCorrelation, Reproducibility) {
    Input in;
    State s;
    s.in = &in;
    s.N = 1;
    s.numsections = 1;
    s.BGI.resize(5);
    for (auto [a, b] : {std::pair{2, 3}, std::pair{2, 2}, std::pair{4, 5}, std::pair{noUA, 0}}) {
        Level l;
        l.section = 1;
        l.ua1 = a;
        l.ua2 = b;
        s.BGA.push_back(l);
    }
    reproducibility(s);
    const int expected[] = {0, 0, 2, 0, 1, 1};
    for (int u = 1; u <= 5; ++u) EXPECT_EQ(s.BGL[u][1], expected[u]) << u;
}

// Statistics: the chordless four-cycle 1-2-3-4 of co-occurrences counts once for each taxon;
// a contradiction of 3 against 1 adds 1/3 * 1 to both cliques.
TEST(UnitaryCliques, Statistics) {
    Input in;
    in.colnames = {"a", "b", "c", "d"};
    State s;
    s.in = &in;
    s.N = 4;
    s.BGD = newMatrixI(4, 4, 0);
    for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 1}})
        s.BGD[a][b] = s.BGD[b][a] = -1;
    s.BGDOrig = s.BGD;
    s.revers.assign(5, std::vector<bool>(5, false));
    for (const QList<int>& c : {QList<int>{1, 2}, QList<int>{3}}) {
        Level l;
        clearset16(l.taxa);
        for (int t : c) addset16(l.taxa, t);
        l.levelabel = "h";
        s.BGE.push_back(l);
    }
    Contra c;
    c.cliq1 = 2;
    c.cliq2 = 1;
    c.ibelowj = 3;
    c.jbelowi = 1;
    s.contralist.push_back(c);
    const Table t = statisticsTable(s);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[1], (QStringList{"h", "2", "1", "0", "0", "0", "0", "0.3333", "0.1667"}));
    EXPECT_EQ(t[2], (QStringList{"h", "1", "1", "0", "0", "0", "0", "0.3333", "0.3333"}));
}

// "Skip max cliques step" keeps every residual horizon as a clique, without growth or
// compaction: the worked example's six residual horizons with their own labels.
TEST(UnitaryCliques, SkipMaxCliquesKeepsResidualHorizons) {
    Input in = workedExample();
    in.skipMaxCliques = true;
    State s;
    run(s, in);
    ASSERT_GE(s.BGE.size(), 6u);
    EXPECT_EQ(s.maxcliq, 6);
    QStringList labels;
    for (const Level& c : s.BGE) labels << c.levelabel;
    EXPECT_EQ(labels, (QStringList{"s1-1", "s1-2", "s1-3", "s1-4", "s2-2", "s3-2"}));
    EXPECT_EQ(members(s.BGE[4].taxa, 6), (QList<int>{3, 6}));
}

}  // namespace unitary
