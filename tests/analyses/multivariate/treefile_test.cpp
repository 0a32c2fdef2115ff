// Tree files: the Newick text of both trees (the worked examples by hand), names quoted as
// Newick allows, lengths with a point in every locale, the Nexus lines, and the file written or
// its error. The Newick texts are read back by a small reader of the grammar.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "analyses/multivariate/treefile.h"
#include "support/testkit.h"

namespace treefile {

namespace {

// A Newick reader: labels plain or in single quotes (a doubled quote stands for one),
// ":length" after every node. Gives the leaf names in order and the sum of the lengths.
struct NewickReader {
    QString s;
    int pos = 0;
    QStringList leaves;
    double total = 0;
    bool ok = true;

    QString label() {
        QString out;
        if (pos < s.size() && s[pos] == '\'') {
            ++pos;
            for (;;) {
                if (pos >= s.size()) {
                    ok = false;
                    return out;
                }
                if (s[pos] == '\'') {
                    if (pos + 1 < s.size() && s[pos + 1] == '\'') {
                        out += '\'';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    return out;
                }
                out += s[pos++];
            }
        }
        while (pos < s.size() && !QString("(),:;").contains(s[pos])) {
            if (s[pos].isSpace() || s[pos] == '\'' || s[pos] == '[') ok = false;
            out += s[pos++];
        }
        return out;
    }
    void length() {
        if (pos >= s.size() || s[pos] != ':') {
            ok = false;
            return;
        }
        ++pos;
        const int start = pos;
        while (pos < s.size() && !QString("(),:;").contains(s[pos])) ++pos;
        bool good = false;
        total += s.mid(start, pos - start).toDouble(&good);
        ok = ok && good;
    }
    void node() {
        if (pos < s.size() && s[pos] == '(') {
            ++pos;
            node();
            while (pos < s.size() && s[pos] == ',') {
                ++pos;
                node();
            }
            if (pos >= s.size() || s[pos] != ')') {
                ok = false;
                return;
            }
            ++pos;
            label();
        } else {
            leaves << label();
        }
        length();
    }
    static NewickReader read(const QString& text) {
        NewickReader r;
        r.s = text;
        r.node();
        r.ok = r.ok && r.pos == text.size() - 1 && text.endsWith(';');
        return r;
    }
};

// Rows A, B, C: A and B join at distance 1.5, C at 3.5 (levels are negated distances).
cluster::ClusterTree threeRows() {
    cluster::ClusterTree t;
    cluster::makeLeaves(t, 3, 0.0);
    cluster::ClusterNode ab;
    ab.left = 0;
    ab.right = 1;
    ab.level = -1.5;
    t.nodes.push_back(ab);
    cluster::ClusterNode root;
    root.left = 3;
    root.right = 2;
    root.level = -3.5;
    t.nodes.push_back(root);
    t.root = 4;
    return t;
}

class TreeFile : public VornTest {};

}  // namespace

TEST_F(TreeFile, ClusteringTreeAsNewick) {
    cluster::ClusterTree t = threeRows();
    const QStringList names = {"A", "B", "C"};
    EXPECT_EQ(clusterNewick(t, names, 0), "((A:1.5,B:1.5):2,C:3.5):0");
    t[3].numrep = 87;
    t[4].numrep = 100;
    EXPECT_EQ(clusterNewick(t, names, 100), "((A:1.5,B:1.5)87:2,C:3.5)100:0");
    // A decimal comma in the user's locale still gives points; 4 significant digits.
    testkit::setLocale("de_DE");
    t[3].level = -1.23456;
    EXPECT_EQ(clusterNewick(t, names, 0), "((A:1.235,B:1.235):2.265,C:3.5):0");
    EXPECT_EQ(newickLength(0.00000123456), "1.235E-6");
    EXPECT_EQ(newickLength(123456), "1.235E5");
}

TEST_F(TreeFile, NamesAreQuotedWhereNewickNeedsIt) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Alabama", "Alabama"},
        {"New York", "'New York'"},
        {"a,b", "'a,b'"},
        {"x:1", "'x:1'"},
        {"(p)", "'(p)'"},
        {"O'Hare", "'O''Hare'"},
        {"under_score", "'under_score'"},
        {"A-1", "'A-1'"},
        {"12", "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(newickName(c.name), c.written) << c.name;

    cluster::ClusterTree t = threeRows();
    const QStringList names = {"New York, NY", "it's (x):y", "plain"};
    const QString text = clusterNewick(t, names, 0) + ';';
    const NewickReader r = NewickReader::read(text);
    EXPECT_TRUE(r.ok) << text.toStdString();
    EXPECT_EQ(r.leaves, names);
    EXPECT_DOUBLE_EQ(r.total, 1.5 + 1.5 + 2 + 3.5);
}

TEST_F(TreeFile, NeighbourJoiningTreeAsNewick) {
    // Three rows: (2, 1) joined with lengths 0 and 1, row 3 at 1 from the root, the join at 1.
    neighjoin::NjTree t;
    t.leafCount = 3;
    for (int k = 1; k <= 3; ++k) {
        neighjoin::NjNode n;
        n.index = k;
        t.nodes.push_back(n);
    }
    neighjoin::NjNode j;
    j.left = 1;
    j.right = 0;
    j.lbranchlength = 0;
    j.rbranchlength = 1;
    j.nodesabove = 2;
    t.nodes.push_back(j);
    neighjoin::NjNode root;
    root.left = 2;
    root.right = 3;
    root.lbranchlength = 1;
    root.rbranchlength = 1;
    root.nodesabove = 3;
    t.nodes.push_back(root);
    t.root = 4;
    EXPECT_EQ(neighjoinNewick(t, {"r1", "r2", "r3"}), "(r3:1,(r2:0,r1:1):1):0");
    EXPECT_TRUE(NewickReader::read(neighjoinNewick(t, {"a b", "c", "d"}) + ';').ok);
}

TEST_F(TreeFile, NexusFileLinesAndErrors) {
    EXPECT_EQ(nexusText("(A:1,B:1):0"),
              "#NEXUS\r\nbegin trees;\r\n\r\nutree VORN_cluster=\r\n(A:1,B:1):0;\r\n\r\nend;\r\n");

    QTemporaryDir dir;
    const QString path = dir.filePath("tree.nex");
    QString error;
    ASSERT_TRUE(writeTreeFile(path, nexusText("(A:1,B:1):0"), error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        QByteArray(
            "#NEXUS\r\nbegin trees;\r\n\r\nutree VORN_cluster=\r\n(A:1,B:1):0;\r\n\r\nend;\r\n"));

    const QString bad = dir.filePath("no/such/folder/tree.nex");
    EXPECT_FALSE(writeTreeFile(bad, "x", error));
    EXPECT_TRUE(error.startsWith("Cannot create file \"" + bad + "\".")) << error.toStdString();
}

}  // namespace treefile
