// The EFA common allometric component window: the common allometric component of the
// normalised elliptic Fourier coefficients of one closed outline per selected row (groups from
// group column 1) and the residual shape components, with their eigenvalues, a scatter plot
// and a table of scores, the outline deformed along a component and a scree plot. Computes
// when "Compute" is pressed.
#pragma once

#include "analyses/geometry/efaCACCalc.h"
#include "analyses/geometry/efaoutlineUnit.h"

// The selection, the modes controls, the scatter, deformation and scree pages and the scores come
// from TefaOutlineBase.
class TefaCACForm : public TefaOutlineBase {
    Q_OBJECT
public:
    explicit TefaCACForm(QWidget* owner);
    ~TefaCACForm() override;

    // Takes and checks the selection and shows the window; nothing is computed yet.
    void execute() override;
    void recompute() override;
    void drawScatter() override;
    void drawDeformation() override;
    void drawScree() override;

    // The last complete analysis.
    efacac::Analysis result;

private:
    void fillaxislists();
    void fillscoretable();
    // Scores of every row on list entry index (0: the CAC, k: RSC k).
    TarrayD componentScores(int index) const;
};
