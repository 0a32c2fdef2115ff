// The mixed-measure window: which lists it offers, what it returns, and the road from the
// window's question to the computation.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/mixeddist.h"
#include "kit/measurechooser.h"
#include "support/testkit.h"

// Checks the window that asks for one similarity measure per kind of variable, and the way its
// answer reaches the distance computation. The column type names go to counttypes, which counts
// them and leaves enabled only the lists that apply; measures() then returns the chosen list
// positions. chooseMixedMeasures wraps this in a modal run that passes through the installed
// dialog handler, and its result is handed to distmixed.
class MixeddistForm : public VornTest {};

TEST_F(MixeddistForm, ControlsAndLists) {
    TmixeddistForm form;
    EXPECT_EQ(form.windowTitle(), "Similarity measures for mixed data");
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "Continuous or unspecified variables");
    EXPECT_TRUE(form.findChild<QLabel*>("Label4")->font().bold());
    EXPECT_EQ(form.findChild<QPushButton*>("closeButton")->text(), "Close");
    const auto* cont = form.findChild<QComboBox*>("contCombo");
    ASSERT_NE(cont, nullptr);
    // Positions matter as much as names, because the chosen index itself is returned as the
    // measure's number.
    EXPECT_EQ(cont->count(), 18);
    EXPECT_EQ(cont->itemText(0), "Gower");
    EXPECT_EQ(cont->itemText(17), "Tajima-Nei");
    const auto* ord = form.findChild<QComboBox*>("ordinalCombo");
    EXPECT_EQ(ord->itemText(3), "Hamming");
    EXPECT_EQ(ord->itemText(4), "Chord");
    EXPECT_EQ(form.findChild<QComboBox*>("nominalCombo")->count(), 4);
    const auto* bin = form.findChild<QComboBox*>("binaryCombo");
    EXPECT_EQ(bin->itemText(0), "Jaccard");
    EXPECT_EQ(bin->itemText(6), "Hamming/p-distance");
    for (const QComboBox* c : form.findChildren<QComboBox*>()) EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(form.numcont + form.numord + form.numnom + form.numbin, 0);
}

TEST_F(MixeddistForm, CounttypesDisablesAbsentTypes) {
    TmixeddistForm form;
    // The match is case-sensitive: of these three entries only the two spelled "Ordinal" are
    // counted.
    form.counttypes({"Ordinal", "Ordinal", "ordinal"});
    EXPECT_EQ(form.numord, 2);
    EXPECT_FALSE(form.contCombo->isEnabled());
    EXPECT_TRUE(form.ordinalCombo->isEnabled());
    EXPECT_FALSE(form.nominalCombo->isEnabled());
    EXPECT_FALSE(form.binaryCombo->isEnabled());
    form.ordinalCombo->setCurrentIndex(2);
    const MixedMeasures m = form.measures();
    EXPECT_EQ(m.ordmeasure, 2);
    // A disabled list still yields its index, here the initial 0.
    EXPECT_EQ(m.contmeasure, 0);
}

TEST_F(MixeddistForm, ChoiceFromTheModalWindowDrivesTheComputation) {
    // While the window is run modally, choose Bray-Curtis for the continuous columns and close
    // it, as a user would: the dialog layer hands the window to this handler.
    struct ChoosingHandler : RecordingDialogHandler {
        bool seen = false;
        // This replaces the modal loop, so the choice and the closing click must both happen
        // before it returns; a dialog of another class is turned down with false.
        bool execDialog(QDialog& dialog) override {
            auto* form = qobject_cast<TmixeddistForm*>(&dialog);
            if (!form) return false;
            seen = true;
            EXPECT_TRUE(form->contCombo->isEnabled());
            EXPECT_FALSE(form->ordinalCombo->isEnabled());
            form->contCombo->setCurrentIndex(2);
            form->closeButton->click();
            return true;
        }
    };
    auto handler = std::make_unique<ChoosingHandler>();
    // Ownership moves into setDialogHandler, so a plain pointer is kept to read the flag; it is
    // valid only until the previous handler is put back.
    ChoosingHandler* choosing = handler.get();
    auto previous = setDialogHandler(std::move(handler));
    Tmyarray a;
    // Data are indexed from 1: the empty first row and the leading 0 of each row are padding,
    // which leaves the rows (1, 10, 1) and (3, 10, 0).
    a.arr = {{}, {0, 1, 10, 1}, {0, 3, 10, 0}};
    a.datatypes = {"-", "-", "Binary"};
    QWidget owner;
    const MixedMeasures choice = chooseMixedMeasures(a.datatypes, &owner);
    EXPECT_TRUE(choosing->seen);
    setDialogHandler(std::move(previous));
    EXPECT_EQ(choice.contmeasure, 2);
    EXPECT_EQ(choice.binmeasure, 0);
    EXPECT_EQ(owner.findChildren<TmixeddistForm*>().size(), 0);  // released after the call

    TarrayDD d;
    int err = 0;
    // Two rows and three columns go in. Bray-Curtis gives (2 + 0) / (4 + 20) = 2/24, and each
    // measure is weighted by its number of columns, so the result is (2 x 0.0833 + 1 x 1) / 3,
    // about 0.389.
    distmixed(a, d, 2, 3, a.datatypes, err, choice);
    EXPECT_EQ(err, 0);
    // Bray-Curtis 2/24 on the two continuous columns, Jaccard 1 on the binary one.
    EXPECT_NEAR(d[1][2], (2 * (2.0 / 24) + 1) / 3, 1e-15);
}
