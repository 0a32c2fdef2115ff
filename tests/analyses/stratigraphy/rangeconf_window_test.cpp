// The range confidence window through its menu command: it reads no selection, computes on
// Compute and shows the report (values from rangeconf_reference.R).
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/stratigraphy/rangeconfUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"

using RangeconfWindow = MainFormTest;

TEST_F(RangeconfWindow, ComputesOnTheButtonFromTheTypedValues) {
    form().menuAction("Stratigraphy>Range confidence interval")->trigger();
    auto* w = form().findChild<TrangeconfForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->p_HTMLText->Text().isEmpty());
    w->computeButton->click();
    EXPECT_TRUE(w->p_HTMLText->Text().contains("80% conf: (-0.49535, 0)<br>"));

    w->NEdit->setText("8");
    w->x1Edit->setText("10");
    w->x2Edit->setText("25");
    w->computeButton->click();
    EXPECT_TRUE(w->p_HTMLText->Text().contains("80% conf: (6.1225, 10)<br>"))
        << w->p_HTMLText->Text().toStdString();
    w->NEdit->setText("0");
    w->computeButton->click();
    EXPECT_EQ(w->p_HTMLText->Text(), "Invalid value for number of horizons<br>");
}
