// Tree files: the trees of hierarchical clustering and neighbour joining as Nexus files with
// one unrooted-tree command holding the tree in Newick notation with branch lengths.
#pragma once

#include <QString>
#include <QStringList>

#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/neighjoinCalc.h"

namespace treefile {

// A name as a Newick/Nexus word: unchanged when it holds only characters that stand for
// themselves, else in single quotes with every quote doubled (blanks, underscores, which
// readers turn into blanks, and the punctuation ( ) [ ] { } / \ , ; : = * ' " ` + - < > would
// otherwise change or break the tree).
QString newickName(const QString& name);
// A branch length: general format with 4 significant digits and a point, in every locale.
QString newickLength(double length);

// The Newick text of a clustering tree (without the closing ";"): each branch is the node's
// level minus its parent's, the root's 0; internal nodes carry their bootstrap percentage when
// bootn > 0. names[k - 1] is the name of object k.
QString clusterNewick(const cluster::ClusterTree& tree, const QStringList& names, int bootn);
// The Newick text of a neighbour-joining tree: branch lengths from the nodes' left and right
// lengths, the root's 0, no labels on internal nodes.
QString neighjoinNewick(const neighjoin::NjTree& tree, const QStringList& names);

// The seven lines of the file, each ended by CR LF; the tree is named VORN_cluster.
QString nexusText(const QString& newick);
// Creates (replaces) the file and writes text (UTF-8); false with the message to show when the
// file can't be created or written.
bool writeTreeFile(const QString& path, const QString& text, QString& error);

}  // namespace treefile
