// The report control on a very long report: 50 000 lines of bold labels, tab stops and italics
// read from markup into its document.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTextDocument>

#include "benchkit.h"
#include "platform/htmltext.h"

namespace {

QString hugeReport(int lines) {
    QString markup = "<b>Big</b><br>";
    for (int i = 0; i < lines; ++i)
        markup += QString("<b>Row %1</b><ind x=\"100\">%2<ind x=\"200\"><i>p</i> =<br>")
                      .arg(i)
                      .arg(i * 0.5);
    return markup;
}

}  // namespace

static void BM_HugeReportSetText(benchmark::State& state) {
    benchApp();
    const QString markup = hugeReport(int(state.range(0)));
    for (auto _ : state) {
        THTMLText control;
        control.setText(markup);
        benchmark::DoNotOptimize(control.document()->blockCount());
    }
}
BENCHMARK(BM_HugeReportSetText)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
