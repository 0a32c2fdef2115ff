// The tables of the Unitary Associations window as rows of cell texts (row 0 the header row
// where the table has one), from the state of a completed run.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/stratigraphy/unitaryCalc.h"

namespace unitary {

using Table = QList<QStringList>;

// Taxa common to two sections, over every section (run of rows of one group code) of the
// selection, selected or not.
Table sectionSimilarities(const Input& in);
Table correlationTable(const State& s);
Table reproducibilityTable(const State& s);
Table cooccurrenceTable(const State& s);
Table virtualEdgesTable(const State& s);
// Taxon, (with a dictionary: its dictionary name,) localities.
Table frequencyTable(const State& s, const QStringList& dictionaryNames = {});
// Cells of one taxon: "2", "1" or "0" per UA (highest at the top) and selected section.
Table distributionTable(const State& s, int taxon);
Table diachronismTable(const State& s);
Table realArcsTable(const State& s);

Table maximalCliquesTable(const State& s);
// Sets the ratio of every contradiction and sorts the list, highest ratio first.
void sortContradictions(std::vector<Contra>& list);
Table contradictionsTable(const std::vector<Contra>& sorted);
Table statisticsTable(const State& s);
Table longestPathTable(const State& s);
Table cherryTable(const State& s);
Table unmergedTable(const State& s);

// The UA table: rows "UA", "N", "D", taxa in the given order; names as the header texts.
Table uaTable(const UATable& t, const std::vector<int>& order, const QStringList& names);

// The points of the cumulative plot: cumulated first and last appearances per UA.
void cumulativePoints(const State& s, TarrayD& x, TarrayD& y);

}  // namespace unitary
