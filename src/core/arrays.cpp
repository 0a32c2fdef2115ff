/*
 * Gives the numbered group fields of a selection a common access by index, implements the
 * 4096-element bit set and strips missing values from vectors. The accessors return references, so
 * writing through them changes the record itself.
 */
#include "core/arrays.h"

#include <cstring>

// A g outside 1..5 ends at group 6 here and in the three accessors below, so a wrong index goes
// unnoticed.
QStringList& Tmyarray::groupnames(int g) {
    switch (g) {
        case 1:
            return group1names;
        case 2:
            return group2names;
        case 3:
            return group3names;
        case 4:
            return group4names;
        case 5:
            return group5names;
        default:
            return group6names;
    }
}

TarrayI& Tmyarray::groupnums(int g) {
    switch (g) {
        case 1:
            return group1nums;
        case 2:
            return group2nums;
        case 3:
            return group3nums;
        case 4:
            return group4nums;
        case 5:
            return group5nums;
        default:
            return group6nums;
    }
}

int& Tmyarray::numgroupsof(int g) {
    switch (g) {
        case 1:
            return numgroups1;
        case 2:
            return numgroups2;
        case 3:
            return numgroups3;
        case 4:
            return numgroups4;
        case 5:
            return numgroups5;
        default:
            return numgroups6;
    }
}

QString& Tmyarray::groupname(int g) {
    switch (g) {
        case 1:
            return group1name;
        case 2:
            return group2name;
        case 3:
            return group3name;
        case 4:
            return group4name;
        case 5:
            return group5name;
        default:
            return group6name;
    }
}

void clearset16(setofbyte16& s) {
    std::memset(s.bits, 0, sizeof s.bits);
}

// Elements outside 0..4095 are ignored here and answered False by inset16.
void addset16(setofbyte16& s, int e) {
    if (e < 0 || e > 4095) return;
    // The upper bits pick the 64-bit word and the low six the bit: e = 70 sets bit 6 of word 1.
    // The 1 is widened first because an int cannot be shifted that far.
    s.bits[e >> 6] |= std::uint64_t(1) << (e & 63);
}

bool inset16(int e, const setofbyte16& s) {
    if (e < 0 || e > 4095) return false;
    return (s.bits[e >> 6] >> (e & 63)) & 1;
}

TarrayD knownValues(const TarrayD& vec) {
    // Element 0 is the unused slot, so input without known values gives length 1 and sizeOf 0.
    TarrayD v{0.0};
    v.reserve(vec.size());
    for (std::size_t i = 1; i < vec.size(); ++i)
        if (!isMissing(vec[i])) v.push_back(vec[i]);
    return v;
}

TarrayD knownValues(const Tcolumn& c) {
    TarrayD v{0.0};
    v.reserve(std::size_t(c.n) + 1);
    // nall ends the column's rows, and the size test stops earlier if vec is shorter.
    for (int i = 1; i <= c.nall && i < int(c.vec.size()); ++i)
        if (!isMissing(c.vec[std::size_t(i)])) v.push_back(c.vec[std::size_t(i)]);
    return v;
}
