// The help window: an offline page listing every menu command with a line on what it does.
#pragma once

#include <QWidget>

class THTMLText;

class ThelpForm : public QWidget {
    Q_OBJECT
public:
    explicit ThelpForm(QWidget* owner);
    // Shows the window with the page (the built-in command list; nothing is fetched).
    void execute();

    THTMLText* WebBrowser = nullptr;
};
