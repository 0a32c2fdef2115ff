// The About window: the program's name and version, what it is and how to cite it.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class THTMLText;

class TaboutForm : public QWidget {
    Q_OBJECT
public:
    explicit TaboutForm(QWidget* owner);
    void execute();

    THTMLText* HTMLText = nullptr;
    QLabel* pictureLabel = nullptr;
    QPushButton* closeButton = nullptr;

    // The text the window shows (report markup).
    static QString aboutText();

protected:
    void closeEvent(QCloseEvent* event) override;
};
