// Where a control's text sits and how it fits (TextAlign, VertTextAlign, Trimming, WordWrap), and
// the button, check box and label that draw their text so.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "scripting/objects/enumerations.h"

namespace scriptobjects {

// Where a control's text sits and how it fits: TextAlign across, VertTextAlign up and down,
// Trimming and WordWrap.
struct TextLook {
    int across = txLeading;
    int down = txCenter;
    int trimming = ttNone;
    bool wrap = false;
};
int alignmentOf(const TextLook& t);

// A button, check box and label that place their text as the script says (the platform's own
// drawing serves the settings it has itself).
class ScriptButton : public QPushButton {
public:
    TextLook look{txCenter, txCenter};

protected:
    void paintEvent(QPaintEvent* e) override;
};
class ScriptCheckBox : public QCheckBox {
public:
    TextLook look;

protected:
    void paintEvent(QPaintEvent* e) override;
};
class ScriptLabel : public QLabel {
public:
    int trimming = ttNone;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace scriptobjects
