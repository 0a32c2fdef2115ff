// Records and array types in which data travel between the grid and the analyses.
//
// Every numerical vector and matrix is used from index 1: element 0 of a vector, row 0 of a
// matrix and element 0 of each row are allocated and ignored. A vector for n values has length
// n + 1; a matrix for m rows and k columns is (m + 1) x (k + 1).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// Extended precision is the x87 80-bit format; some results depend on its 64-bit mantissa.
static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

using TarrayD = std::vector<double>;
using TarrayDD = std::vector<TarrayD>;
using TarrayDDD = std::vector<TarrayDD>;
using TarrayE = std::vector<long double>;
using TarrayEE = std::vector<TarrayE>;
using TarrayI = std::vector<int>;
using TarrayII = std::vector<TarrayI>;
using TarrayIII = std::vector<TarrayII>;
using TarrayBB = std::vector<std::vector<bool>>;
using TAlphaColor = quint32;
using TarrayCol = std::vector<TAlphaColor>;

// The code of a missing value in every Double array: an empty grid cell or "?".
// A value is known when it differs from this code (exact comparison).
constexpr double missing = 2147483647.0;
// The code of a missing group (a group cell holding "?").
constexpr int missinggroup = 2147483647;

inline bool isMissing(double x) {
    return x == missing;
}

// The number of values of a 1-based vector (element 0 unused); 0 for an empty vector.
inline int sizeOf(const TarrayD& x) {
    return x.empty() ? 0 : int(x.size()) - 1;
}

// Allocates a vector for n values (indices 1..n), all zero.
inline TarrayD newVector(int n, double value = 0.0) {
    return TarrayD(std::size_t(n) + 1, value);
}
// Allocates a matrix for m rows and k columns (indices [1..m][1..k]), all zero.
inline TarrayDD newMatrix(int m, int k, double value = 0.0) {
    return TarrayDD(std::size_t(m) + 1, TarrayD(std::size_t(k) + 1, value));
}
inline TarrayEE newMatrixE(int m, int k) {
    return TarrayEE(std::size_t(m) + 1, TarrayE(std::size_t(k) + 1, 0.0L));
}
inline TarrayII newMatrixI(int m, int k, int value = 0) {
    return TarrayII(std::size_t(m) + 1, TarrayI(std::size_t(k) + 1, value));
}

// The rectangular data matrix of a selection (filled by the main window's getarray).
struct Tmyarray {
    TarrayDD arr;            // [1..numrows][1..numcolumns], missing values coded
    QStringList rownames;    // entry r-1: name of data row r
    QStringList rowsymbols;  // entry r-1: symbol name of row r
    QStringList colnames;    // entry c-1: name of data column c
    QStringList datatypes;   // entry c-1: "-", "Ordinal", "Nominal" or "Binary"
    QStringList group1names, group2names, group3names, group4names, group5names, group6names;
    TarrayI group1nums, group2nums, group3nums, group4nums, group5nums, group6nums;
    TarrayI datacolnums;  // [1..numcolumns]: grid column of each data column
    TarrayCol rowcolors;  // [1..numrows]
    int firstrow = 0;
    int firstcol = 0;
    int numrows = 0;
    int numcolumns = 0;
    int numgroups = 0;  // group columns in the selection, 0..6
    int numgroups1 = 0, numgroups2 = 0, numgroups3 = 0, numgroups4 = 0, numgroups5 = 0,
        numgroups6 = 0;
    QString group1name, group2name, group3name, group4name, group5name, group6name;

    // Group column g (1..6) as a uniform view of the numbered fields.
    QStringList& groupnames(int g);
    TarrayI& groupnums(int g);
    int& numgroupsof(int g);
    QString& groupname(int g);
};
using TmyarrayP = std::unique_ptr<Tmyarray>;

// One column of a Tcolumns, with its own length.
struct Tcolumn {
    QString name;
    QString datatype;
    int colnum = 0;    // grid column
    int firstrow = 0;  // grid row of the first non-empty selected cell
    int nall = 0;      // rows from that cell to the last non-empty selected cell
    int n = 0;         // known values among them
    TarrayD vec;       // [1..nall], missing values coded
};
using TcolumnP = std::unique_ptr<Tcolumn>;

// The known values of vec[1..], missing ones dropped, in their order, as a 1-based vector.
TarrayD knownValues(const TarrayD& vec);
// The known values of a column's vec[1..nall], missing ones dropped, in grid order.
TarrayD knownValues(const Tcolumn& c);

// The selected columns, each with its own length (filled by the main window's getcolumns).
struct Tcolumns {
    std::vector<TcolumnP> columnlist;
    QStringList rownames;
    QStringList rowsymbols;
    QStringList group1names, group2names;
    TarrayI group1nums, group2nums;
    TarrayCol rowcolors;
    int firstrow = 0;
    int firstcol = 0;
    int numrows = 0;
    int numcolumns = 0;
    int numgroups = 0;  // 0..2
    int numgroups1 = 0, numgroups2 = 0;
};
using TcolumnsP = std::unique_ptr<Tcolumns>;

// A bit set of the elements 0..4095 in 16 parts of 256 bits (512 bytes, a value type).
struct setofbyte16 {
    std::uint64_t bits[64];
};
void clearset16(setofbyte16& s);
void addset16(setofbyte16& s, int e);
bool inset16(int e, const setofbyte16& s);
