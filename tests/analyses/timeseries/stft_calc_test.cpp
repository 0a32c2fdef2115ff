// The sonogram against a direct FFT of every window, on the Nile flows at Aswan 1871-1970
// (R's datasets::Nile), and the sonogram image.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "analyses/timeseries/stftCalc.h"
#include "seriesfixture.h"

namespace {

std::vector<double> nileFlows() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/nile.tsv");
    f.open(QIODevice::ReadOnly);
    std::vector<double> v;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) v.push_back(lines[i].split('\t')[2].toDouble());
    return v;
}

}  // namespace

// Reference (NumPy 1.24 / SciPy 1.10), the fft forward being scaled by 1/(2n), n = 4L:
//   x = scipy.signal.detrend(nile); N = 100; L = 32; h = L//2; r = np.arange(1, L+1)
//   th = 2*np.pi*(r-1)/(L-1); w = {'rect': 1, 'hann': 0.5-0.5*cos(th),
//        'bh': 0.35875-0.48829*cos(th)+0.14128*cos(2*th)-0.01168*cos(3*th)}
//   buf = zeros(4L); buf[r-1] = w[r-1]*x[t-h+r-1] for 1 <= t-h+r <= N
//   P = abs(np.fft.fft(buf))**2/(8L)**2, at bins 0, 1, 5, 17, 63
TEST(Sonogram, ClassicalWindowsMatchDirectTransform) {
    const TcolumnsP cs = tsfixture::columns({nileFlows()});
    const series::EvenSeries s = series::detrendedColumn(*cs);
    ASSERT_TRUE(s.error.isEmpty());
    ASSERT_EQ(s.n, 100);
    struct Case {
        stft::WindowKind kind;
        int t;
        double p[5];
    };
    const Case cases[] = {
        {stft::winRectangle,
         1,
         {14.5383588892, 13.8405191434, 4.55066498996, 4.62797146583, 0.849757817261}},
        {stft::winRectangle,
         50,
         {84.8557623291, 75.6490964278, 0.285702162589, 27.4968266326, 17.2252749258}},
        {stft::winRectangle,
         100,
         {24.7822438058, 24.5547581308, 17.2954748829, 2.91584678615, 0.277716723907}},
        {stft::winHanning,
         1,
         {5.68397152924, 5.56283467879, 3.18777324762, 0.758415891865, 2.4551977275}},
        {stft::winHanning,
         50,
         {26.9633561435, 24.9732925039, 2.19874356865, 8.86964392802, 3.01128097068}},
        {stft::winHanning,
         100,
         {2.38767951789, 2.45597561317, 3.55830412215, 1.19509394812, 0.262007718029}},
        {stft::winBlackmanHarris,
         1,
         {3.09299197135, 3.03385938225, 1.86834503881, 0.229907115401, 1.94861902109}},
        {stft::winBlackmanHarris,
         50,
         {12.964208578, 12.3084765522, 3.40753731842, 4.28533854578, 1.42942602599}},
        {stft::winBlackmanHarris,
         100,
         {0.267711248647, 0.302547231448, 0.957438929565, 0.76158559513, 0.207111349634}},
    };
    const int bins[] = {0, 1, 5, 17, 63};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.kind << " t " << c.t);
        const stft::Sonogram g = stft::sonogram(s.vec, s.n, c.kind, 32);
        ASSERT_EQ(g.bins, 64);
        for (int b = 0; b < 5; ++b)
            EXPECT_NEAR(g.at(c.t, bins[b]), c.p[b], 1e-9 * c.p[0]) << bins[b];
    }
}

TEST(Sonogram, MultitapersLeaveTheTopBinEmpty) {
    const TcolumnsP cs = tsfixture::columns({nileFlows()});
    const series::EvenSeries s = series::detrendedColumn(*cs);
    const stft::Sonogram g = stft::sonogram(s.vec, s.n, stft::winMultitaper4, 32);
    ASSERT_EQ(g.bins, 64);
    double vmin = 0, vmax = 0;
    const TarrayDD image = stft::sonogramImage(g, vmin, vmax);
    ASSERT_EQ(image.size(), 65u);
    for (int t = 1; t <= 100; ++t) {
        EXPECT_EQ(g.at(t, 63), 0.0);
        EXPECT_GT(g.at(t, 0), 0.0);
        EXPECT_EQ(image[1][std::size_t(t)], -8.0);  // the highest frequency is the first row
    }
    EXPECT_EQ(vmin, -8.0);
    EXPECT_EQ(vmax, 0.0);
}

TEST(Sonogram, ImageOfKnownPowers) {
    // Powers 4, 1, 0 and 1/1024 of the largest: log2 ratios 0, -2, floor -8, floor -8; the
    // lowest bin in the last row.
    stft::Sonogram g;
    g.n = 2;
    g.L = 1;
    g.bins = 2;
    g.power = {4, 1, 0, 4.0 / 1024};
    double vmin = 0, vmax = 0;
    const TarrayDD m = stft::sonogramImage(g, vmin, vmax);
    EXPECT_EQ(m[2][1], 0.0);
    EXPECT_EQ(m[1][1], -2.0);
    EXPECT_EQ(m[2][2], -8.0);
    EXPECT_EQ(m[1][2], -8.0);
    EXPECT_EQ(vmin, -8.0);
    EXPECT_EQ(vmax, 0.0);
    // Nothing positive at all: the floor throughout, no division by a zero maximum.
    g.power = {0, 0, 0, 0};
    const TarrayDD z = stft::sonogramImage(g, vmin, vmax);
    EXPECT_EQ(z[1][1], -8.0);
    EXPECT_EQ(vmax, -8.0);
}

TEST(Sonogram, ScaledSeriesGiveScaledPowersAndTheSameImage) {
    // The Nile flows times powers of ten: each power is the unscaled one (checked against the
    // direct transform above) times the factor squared where that is a normal double, and
    // undefined ("?") where it leaves the double range; the image, which shows ratios of
    // powers, is the unscaled one. At x 1E-170 and x 1E-300 every power used to be 0 and the
    // image blank; at x 1E155 the largest power was infinite.
    const series::EvenSeries plain = series::detrendedColumn(*tsfixture::columns({nileFlows()}));
    const double factors[] = {1e-150, 1e150, 1e-170, 1e155, 1e-300, 1e300};
    for (stft::WindowKind kind : {stft::winHanning, stft::winMultitaper3}) {
        const stft::Sonogram g0 = stft::sonogram(plain.vec, plain.n, kind, 32);
        double min0 = 0, max0 = 0;
        const TarrayDD image0 = stft::sonogramImage(g0, min0, max0);
        for (double factor : factors) {
            SCOPED_TRACE(testing::Message() << "window " << kind << " x " << factor);
            std::vector<double> v = nileFlows();
            for (double& x : v) x *= factor;
            const series::EvenSeries s = series::detrendedColumn(*tsfixture::columns({v}));
            ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
            const stft::Sonogram g = stft::sonogram(s.vec, s.n, kind, 32);
            for (int t : {1, 50, 100})
                for (int f : {0, 1, 5, 17, 62}) {
                    const double expected = g0.at(t, f) * factor * factor;
                    if (std::isnormal(expected))
                        EXPECT_NEAR(g.at(t, f), expected, 1e-12 * expected) << t << " " << f;
                    else
                        EXPECT_TRUE(std::isnan(g.at(t, f))) << t << " " << f;
                }
            double vmin = 0, vmax = 0;
            const TarrayDD image = stft::sonogramImage(g, vmin, vmax);
            EXPECT_EQ(vmin, min0);
            EXPECT_EQ(vmax, max0);
            for (int row = 1; row <= 64; row += 7)
                for (int t = 1; t <= 100; t += 9)
                    EXPECT_NEAR(image[std::size_t(row)][std::size_t(t)],
                                image0[std::size_t(row)][std::size_t(t)], 1e-10);
        }
    }
}
