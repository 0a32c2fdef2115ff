#include "main/formats/arlequinfile.h"

#include "main/formats/textcodec.h"

namespace formats {

namespace {

struct ArlequinProfile {
    bool frequency = false;
    bool genotypic = false;
    bool separator = true;  // LocusSeparator other than NONE
    QChar missing = '?';
};

// The alleles of a data text: every character, or with a separator those at 0, 2, 4, ...
QStringList alleles(const QString& data, bool separator, int count, QChar missing) {
    QStringList out;
    const int step = separator ? 2 : 1;
    for (qsizetype i = 0; i < data.size() && out.size() < count; i += step)
        out << (data[i] == missing ? QStringLiteral("?") : QString(data[i]));
    return out;
}

// "The file ends <where>", the refusal of a file cut short.
QString truncatedMessage(const QString& where) {
    return "The file ends " + where;
}

// A value written in double quotes, without them.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// "sample 2" or, when the sample has a name, "sample 2 ("Population 2")".
QString sampleLabel(int sample, const QString& name) {
    const QString label = QString("sample %1").arg(sample + 1);
    return name.isEmpty() ? label : label + " (\"" + name.left(40) + "\")";
}

QString upperFirst(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

}  // namespace

bool isarlequinFile(const QByteArray& bytes) {
    const QString head = decodeText(bytes.left(256)).text;
    return head.startsWith("[Profile]");
}

QString arltoken(const QString& s, qsizetype& next) {
    qsizetype i = 0;
    while (i < s.size() && isBlankOrTab(s[i])) ++i;
    const qsizetype start = i;
    while (i < s.size() && !isBlankOrTab(s[i]) && s[i] != '=') ++i;
    next = i;
    return s.mid(start, i - start);
}

QString endline(const QString& s, qsizetype n) {
    if (s.size() < n) return QString();
    QString t = s.mid(n);
    const qsizetype hash = t.indexOf('#');
    if (hash >= 0) t.truncate(hash);
    t = t.trimmed();
    if (t.startsWith('=')) t = t.mid(1).trimmed();
    return t;
}

ReadResult readArlequin(const QByteArray& bytes) {
    const TextLines t = loadTextLines(bytes);
    if (!t.error.isEmpty()) return readFailure(t.error);
    const QStringList& lines = t.lines;
    ArlequinProfile profile;
    bool dataFound = false;
    qsizetype i = 1;
    while (i < lines.size()) {
        const QString& line = lines[i++];
        if (line.trimmed() == "[Data]") {
            dataFound = true;
            break;
        }
        qsizetype next = 0;
        const QString key = arltoken(line, next);
        const QString value = endline(line, next);
        if (key == "DataType") {
            profile.frequency = value.toUpper() == "FREQUENCY";
        } else if (key == "GenotypicData") {
            profile.genotypic = value.toInt() == 1;
        } else if (key == "LocusSeparator") {
            profile.separator = value.toUpper() != "NONE";
        } else if (key == "MissingData") {
            // Written quoted, '?': the symbol is the second character.
            if (value.size() >= 2) {
                profile.missing = value[1];
            } else if (value.size() == 1) {
                profile.missing = value[0];
            }
        } else if (key == "NbSamples" || key == "GameticPhase" || key == "RecessiveData") {
            // Checked, not used: the samples are those the file holds, whatever NbSamples says.
            bool ok = false;
            value.toInt(&ok);
            if (!ok) return readFailure("Invalid value \"" + value.left(40) + "\" of " + key);
        }
    }
    // A file cut short is refused, not opened as the part of it that arrived.
    if (!dataFound)
        return readFailure(truncatedMessage("in its profile, before the [Data] section"));

    ReadResult result;
    GridContent& g = result.content;
    g = resetContent();
    for (int c = 4; c < g.cols; ++c) g.set(c, 2, QString::number(c));
    g.set(4, 1, "Group");
    GridBuilder build(g, GridBuilder::ColumnName::GridNumber);

    qsizetype next = 0;
    while (i < lines.size() && arltoken(lines[i], next) != "[[Samples]]") ++i;
    if (i >= lines.size()) return readFailure(truncatedMessage("before its [[Samples]] section"));
    ++i;
    int sample = 0, row = 2;
    // The sample being read: its name, and its size once SampleSize has given it (-1 before);
    // both start again after each SampleData. A name or a size given twice means that the
    // sample before had no (readable) SampleData: its individuals would be lost.
    QString sampleName;
    bool nameGiven = false;
    long long size = -1;
    auto missingSampleData = [&] {
        return readFailure(upperFirst(sampleLabel(sample, sampleName)) + " has no SampleData");
    };
    bool samplesEnded = false;
    while (i < lines.size()) {
        const QString& line = lines[i++];
        const QString key = arltoken(line, next);
        if (key.startsWith("[[")) {
            samplesEnded = true;
            break;
        }
        if (key == "SampleName") {
            if (nameGiven) return missingSampleData();
            sampleName = unquoted(endline(line, next));
            nameGiven = true;
        } else if (key == "SampleSize") {
            if (size >= 0) return missingSampleData();
            const QString value = endline(line, next);
            bool ok = false;
            size = value.toLongLong(&ok);
            if (!ok || size < 0)
                return readFailure("Invalid SampleSize \"" + value.left(40) + "\" of " +
                                   sampleLabel(sample, sampleName));
        } else if (key == "SampleData") {
            // Without its size the sample's individuals could not be told from what follows.
            if (size < 0)
                return readFailure(upperFirst(sampleLabel(sample, sampleName)) +
                                   " has no SampleSize before its SampleData");
            long long n = 0;
            while (n < size) {
                if (i >= lines.size())
                    return readFailure(
                        truncatedMessage(QString("inside sample %1: %2 of its %3 individuals read")
                                             .arg(sample + 1)
                                             .arg(n)
                                             .arg(size)));
                const QString& first = lines[i];
                if (first.trimmed().startsWith('}')) break;
                ++i;
                if (first.trimmed().isEmpty()) continue;
                ++n;
                ++row;
                const QString name = arltoken(first, next);
                if (!build.put(3, row, name) || !build.put(4, row, QString::number(sample)))
                    return readFailure(build.refusal());
                const QString rest = first.mid(next);
                if (profile.frequency) {
                    if (!build.put(5, row, rest.trimmed())) return readFailure(build.refusal());
                    continue;
                }
                // The frequency field, then the data.
                qsizetype p = 0;
                while (p < rest.size() && isBlankOrTab(rest[p])) ++p;
                while (p < rest.size() && !isBlankOrTab(rest[p])) ++p;
                const QString data = rest.mid(p).trimmed().toUpper();
                const int count = profile.separator ? int((data.size() + 1) / 2) : int(data.size());
                const QStringList firstSet =
                    alleles(data, profile.separator, count, profile.missing);
                for (int k = 0; k < firstSet.size(); ++k)
                    if (!build.put(k + 5, row, firstSet[k])) return readFailure(build.refusal());
                if (!profile.genotypic) continue;
                if (i >= lines.size())
                    return readFailure(
                        truncatedMessage(QString("inside sample %1, before the second line of "
                                                 "individual \"%2\"")
                                             .arg(sample + 1)
                                             .arg(name.left(40))));
                // Genotypic data: the second allele set on the next line, after the first set.
                const QString second = lines[i++].trimmed().toUpper();
                const QStringList secondSet =
                    alleles(second, profile.separator, count, profile.missing);
                for (int k = 0; k < secondSet.size(); ++k)
                    if (!build.put(count + k + 5, row, secondSet[k]))
                        return readFailure(build.refusal());
            }
            if (i < lines.size() && lines[i].trimmed().startsWith('}')) ++i;
            ++sample;
            sampleName.clear();
            nameGiven = false;
            size = -1;
        }
    }
    // A sample whose name or size arrived but not its data.
    if (nameGiven || size >= 0) {
        if (samplesEnded) return missingSampleData();
        return readFailure(
            truncatedMessage(QString("inside sample %1, before its SampleData").arg(sample + 1)));
    }
    if (!holdsData(g)) return readFailure(noDataMessage);
    return result;
}

}  // namespace formats
