/*
 * Asks for one similarity measure per type of variable in a modal dialog and returns the choices
 * as list positions. measureOptionsFor is the entry that decides whether to ask at all;
 * chooseMixedMeasures then builds the dialog, enables the lists that apply, runs it and reads the
 * result. There is no cancel path: whatever the lists show when the dialog ends is returned.
 */
#include "kit/measurechooser.h"

#include "platform/dialogs.h"
#include "platform/labels.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mixeddist.h"

namespace {

QLabel* namedBoldLabel(const QString& name, const QString& text, QWidget* parent) {
    QLabel* label = boldLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* measureCombo(const QString& name, MixedType type, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Items keep the order of mixedMeasureItems, because measures() reports the row as the
    // measure. Sorting the list or adding a heading row would change which measure is meant.
    for (const MixedMeasureItem& item : mixedMeasureItems(type)) combo->addItem(item.name);
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

TmixeddistForm::TmixeddistForm(QWidget* owner) : QDialog(owner) {
    setObjectName("mixeddistForm");
    setWindowTitle("Similarity measures for mixed data");
    setFixedSize(283, 276);

    continuousLabel = namedBoldLabel("Label1", "Continuous or unspecified variables", this);
    contCombo = measureCombo("contCombo", MixedType::Continuous, this);
    ordinalLabel = namedBoldLabel("Label2", "Ordinal variates", this);
    ordinalCombo = measureCombo("ordinalCombo", MixedType::Ordinal, this);
    nominalLabel = namedBoldLabel("Label3", "Nominal variates", this);
    nominalCombo = measureCombo("nominalCombo", MixedType::Nominal, this);
    binaryLabel = namedBoldLabel("Label4", "Binary variates", this);
    binaryCombo = measureCombo("binaryCombo", MixedType::Binary, this);
    closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("closeButton");
    // As the default button, it is also pressed by Enter.
    closeButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    // The layout order puts each label directly above its list. The casts give the braced list the
    // single element type it needs.
    for (QWidget* w : {static_cast<QWidget*>(continuousLabel), static_cast<QWidget*>(contCombo),
                       static_cast<QWidget*>(ordinalLabel), static_cast<QWidget*>(ordinalCombo),
                       static_cast<QWidget*>(nominalLabel), static_cast<QWidget*>(nominalCombo),
                       static_cast<QWidget*>(binaryLabel), static_cast<QWidget*>(binaryCombo)})
        layout->addWidget(w);
    // The stretch takes up spare height, so the button stays at the bottom of the fixed-size
    // window.
    layout->addStretch(1);
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);

    connect(closeButton, &QPushButton::clicked, this, &TmixeddistForm::closeButtonClick);
}

void TmixeddistForm::counttypes(const QStringList& datatypes) {
    // The :: is required: without it the name finds this member, which hides the free function.
    const MixedTypeCounts c = ::counttypes(datatypes);
    numcont = c.numcont;
    numord = c.numord;
    numnom = c.numnom;
    numbin = c.numbin;
    // A list whose type does not occur is only disabled. It keeps row 0, so measures() still
    // returns 0 for that type.
    contCombo->setEnabled(numcont > 0);
    ordinalCombo->setEnabled(numord > 0);
    nominalCombo->setEnabled(numnom > 0);
    binaryCombo->setEnabled(numbin > 0);
}

MixedMeasures TmixeddistForm::measures() const {
    MixedMeasures m;
    m.contmeasure = contCombo->currentIndex();
    m.ordmeasure = ordinalCombo->currentIndex();
    m.nommeasure = nominalCombo->currentIndex();
    m.binmeasure = binaryCombo->currentIndex();
    return m;
}

void TmixeddistForm::closeButtonClick() {
    // Closing a dialog ends its modal loop but does not delete it here, so the lists can still be
    // read afterwards.
    close();
}

MixedMeasures chooseMixedMeasures(const QStringList& datatypes, QWidget* owner) {
    // The form lives on the stack, so it outlasts ExecDialog and is destroyed on return, after
    // measures() has copied the rows out.
    TmixeddistForm form(owner);
    form.counttypes(datatypes);
    ExecDialog(form);
    return form.measures();
}

MeasureOptions measureOptionsFor(SimilarityIndex index, const QStringList& datatypes,
                                 QWidget* owner) {
    MeasureOptions options;
    // For other indices no dialog opens, and mixed keeps its default value.
    if (index == SimilarityIndex::Mixed) options.mixed = chooseMixedMeasures(datatypes, owner);
    return options;
}
