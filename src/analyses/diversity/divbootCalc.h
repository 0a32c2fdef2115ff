// Bootstrap intervals of the diversity indices of one sample: B random samples of the sample's
// own number of individuals are drawn from its taxon proportions (multinomial draws built from
// conditional binomial deviates on ran1), their indices computed, and the sorted replicates
// turned into a lower and an upper bound per index, as percentiles or centred on the sample's
// own value.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

#include "analyses/diversity/diversityCalc.h"
#include "core/progress.h"

namespace diversity {

// A binomial deviate: the number of successes in n trials of probability pp, from ran1.
// Means np above 30 (p = min(pp, 1 - pp)) use the BTPE algorithm of Kachitvichyanukul and
// Schmeiser (1988, Comm. ACM 31:216), two uniforms per trial; smaller means sequential inversion
// of the distribution function. pp >= 0.9999999 gives n and pp <= 0.0000001 gives 0.
long long Random_Binomial2(long long n, double pp);

// The bound types of the type list, in item order.
enum class BootType { Percentiles = 0, Centered = 1 };
const QStringList& bootTypeNames();

// Replicate counts the window accepts: the lower percentile position floor(0.025 B) names a
// replicate from B = 40 on; a million replicates are held in memory at most.
inline constexpr int minBoot = 40;
inline constexpr int maxBoot = 1000000;

// Lower and upper bounds of the thirteen indices, in Index order (Individuals: N in both).
// NaN where a bound has no value (Fisher's alpha not found for a bound's number of taxa).
struct Bounds {
    std::array<double, nindices> lower;
    std::array<double, nindices> upper;
    Bounds() {
        lower.fill(NAN);
        upper.fill(NAN);
    }
};

// The working arrays of one bootstrap, kept between samples so that the replicate loop
// allocates nothing.
struct BootWork {
    std::vector<long long> c;    // replicate counts [1..S]
    TarrayD cp;                  // conditional probabilities of the draws [1..S]
    std::array<TarrayD, 9> rep;  // replicate values [1..B] of the resampled indices
    TarrayD lnfact;              // ln c! for c = 0..min(N, tableSize)
    TarrayD lnc;                 // ln c for c = 1..min(N, tableSize)
    static constexpr long long tableSize = 1 << 20;
};

// The bounds of the sample x[1..S] with indices s (computeone), from B >= 1 replicates. The
// replicate loop reports progress every progressInterval replicates.
Bounds bootstrapone(const TarrayD& x, const SampleIndices& s, int B, BootType type, BootWork& work,
                    const Progress& progress = {});

}  // namespace diversity
