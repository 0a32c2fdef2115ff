// The graphics basket: copies of graphs put in from any graph window's settings ("Put in
// basket"), shown one at a time or merged, saved to and loaded from a basket file. The window is
// made at start-up and lives for the whole run; closing it hides it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "graphics/graphUnit.h"

class QListWidget;
class QPushButton;

class TbasketForm : public QWidget {
    Q_OBJECT
public:
    explicit TbasketForm(QWidget* owner);
    ~TbasketForm() override;

    // Appends an item with gr's thumbnail and name and keeps a copy of gr; the caller keeps gr.
    void add(const grcontext* gr);

    void showButtonClick();
    void mergeButtonClick();
    void deleteButtonClick();
    void saveButtonClick();
    void loadButtonClick();

    QListWidget* bitmapList;
    QPushButton* showButton;
    QPushButton* deleteButton;
    QPushButton* mergeButton;
    QPushButton* loadButton;
    QPushButton* saveButton;
    QPushButton* closeButton;

    // The basket copies, entry i for selector item i. The basket owns them and everything they
    // hold, so a copy outlives the window it came from.
    std::vector<grcontextP> basket;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The basket window of the run, made on first use (at start-up in the program).
extern QPointer<TbasketForm> basketForm;
TbasketForm* startupBasketForm(QWidget* owner);
