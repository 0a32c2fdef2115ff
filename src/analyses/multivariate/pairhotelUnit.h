// The paired Hotelling's test window.
#pragma once

#include "analyses/multivariate/pairhotelCalc.h"
#include "platform/baseform.h"

class THTMLText;

class TpairhotelForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpairhotelForm(QWidget* owner);
    ~TpairhotelForm() override;

    void execute() override;

    TmyarrayP arr;
    // Size of the whole selection taken, rows of other groups included; set even when the test
    // then refuses it.
    int M = 0, N = 0;
    THTMLText* hotellingText = nullptr;
};
