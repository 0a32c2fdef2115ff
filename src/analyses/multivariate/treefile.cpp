/*
 * Writes trees as Newick text by walking them from the root, wraps such text as a NEXUS file and
 * saves text to disk. Both walks put the children in brackets and then the node's own branch
 * length, but get that length differently: a cluster node derives it from two levels, a
 * neighbour-joining node is handed it by its parent. An empty tree gives an empty text.
 */
#include "analyses/multivariate/treefile.h"

#include <QFile>

#include "core/numtext.h"

namespace treefile {

QString newickName(const QString& name) {
    static const QString punctuation = QStringLiteral("()[]{}/\\,;:=*'\"`+-<>_");
    bool plain = true;
    for (const QChar c : name)
        if (c.isSpace() || punctuation.contains(c)) {
            plain = false;
            break;
        }
    if (plain) return name;
    QString quoted = name;
    // Inside quotes a quote is written twice: O'Brien becomes 'O''Brien'.
    quoted.replace('\'', QStringLiteral("''"));
    return '\'' + quoted + '\'';
}

QString newickLength(double length) {
    // Adding 0.0 turns a negative zero into plain 0; the decimal point is fixed because a comma
    // separates branches in Newick.
    return floatToStrG(length + 0.0, 4, QChar('.'));
}

namespace {

QString clusterNode(const cluster::ClusterTree& t, int k, double parentLevel,
                    const QStringList& names, int bootn) {
    const cluster::ClusterNode& n = t[k];
    // A node at level 0.9 under a parent at 0.7 gets :0.2. The root is passed its own level as the
    // parent's and so gets 0.
    const QString length = ':' + newickLength(n.level - parentLevel);
    if (n.isLeaf()) return newickName(names.value(n.indx - 1)) + length;
    QString label;
    if (bootn > 0) label = QString::number(cluster::bootValue(n, bootn));
    return '(' + clusterNode(t, n.left, n.level, names, bootn) + ',' +
           clusterNode(t, n.right, n.level, names, bootn) + ')' + label + length;
}

QString njNode(const neighjoin::NjTree& t, int k, double length, const QStringList& names) {
    const neighjoin::NjNode& n = t[k];
    if (n.isLeaf()) return newickName(names.value(n.index - 1)) + ':' + newickLength(length);
    return '(' + njNode(t, n.left, n.lbranchlength, names) + ',' +
           njNode(t, n.right, n.rbranchlength, names) + "):" + newickLength(length);
}

}  // namespace

QString clusterNewick(const cluster::ClusterTree& tree, const QStringList& names, int bootn) {
    if (tree.empty()) return {};
    return clusterNode(tree, tree.root, tree[tree.root].level, names, bootn);
}

QString neighjoinNewick(const neighjoin::NjTree& tree, const QStringList& names) {
    if (tree.empty()) return {};
    return njNode(tree, tree.root, 0, names);
}

QString nexusText(const QString& newick) {
    const QString eol = QStringLiteral("\r\n");
    return "#NEXUS" + eol + "begin trees;" + eol + eol + "utree VORN_cluster=" + eol + newick +
           ';' + eol + eol + "end;" + eol;
}

bool writeTreeFile(const QString& path, const QString& text, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // flush() brings out errors that buffering could otherwise hide until after success was
    // reported.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    return true;
}

}  // namespace treefile
