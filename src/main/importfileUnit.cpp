/*
 * Asks how a text file is laid out and then loads it into the main grid. execute() reads and
 * decodes the file and keeps its lines in slist, so a file that can't be read is refused before
 * the questions appear. The OK button parses those lines with the chosen layout and passes the
 * result to the owner, which has to be the main form for anything to be loaded. Both buttons and
 * the keyboard end in close(), which also deletes the window.
 */
#include "main/importfileUnit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "main/fileUnit.h"
#include "main/formats/textcodec.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/openform.h"

TimportfileForm::TimportfileForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("importfileForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Import text file");
    resize(449, 295);
    // Has to come before the layout code below, which places the groups held in radios.
    radios.build(this);

    auto* separators = new QGroupBox("Separator", this);
    separators->setObjectName("separatorGroup");
    auto* sl = new QVBoxLayout(separators);
    // The buttons share one parent, so Qt lets just one of them be checked at a time.
    auto radio = [separators, sl](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, separators);
        r->setObjectName(name);
        sl->addWidget(r);
        return r;
    };
    tabRadio = radio("tabRadio", "Tab");
    whitespaceRadio = radio("whitespaceRadio", "Whitespace");
    commaRadio = radio("commaRadio", "Comma");
    tabRadio->setChecked(true);

    okButton = new QPushButton("Import", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    // As in a dialog, Return on a button with the focus presses that button.
    okButton->setAutoDefault(true);
    cancelButton->setAutoDefault(true);

    // The layout questions side by side as in the import settings, the separator below them
    // beside the buttons, so that the window keeps the settings' width.
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(radios.rowsGroup);
    groups->addWidget(radios.columnsGroup);
    layout->addLayout(groups, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(separators);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch(1);
    buttons->addWidget(okButton, 0, Qt::AlignBottom);
    buttons->addWidget(cancelButton, 0, Qt::AlignBottom);
    foot->addWidget(panel, 1);
    layout->addLayout(foot);

    connect(okButton, &QPushButton::clicked, this, &TimportfileForm::okButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &TimportfileForm::cancelButtonClick);
}

TimportfileForm::~TimportfileForm() {
    slist.clear();
}

bool TimportfileForm::execute(const QString& fname) {
    QByteArray bytes;
    QString error;
    formats::TextLines text;
    if (readDataFile(fname, bytes, error)) {
        text = formats::loadTextLines(bytes);
        error = text.error;
    }
    // Catches both a failed read and a failed decoding, since the decoder's error replaces the
    // empty one of a successful read.
    if (!error.isEmpty()) {
        refuse(error);
        // A window made for this file alone goes again.
        if (!isVisible()) close();
        return false;
    }
    // Set only after success, so a failed call on a visible window keeps the lines and name of its
    // earlier file.
    slist = text.lines;
    filename = fname;
    show();
    raise();
    return true;
}

formats::ImportLayout TimportfileForm::importLayout() const {
    formats::ImportLayout layout;
    layout.firstCol = radios.firstColumn();
    layout.firstRow = radios.firstRow();
    // Tab is the fallback when neither of the other two is checked.
    layout.separator = whitespaceRadio->isChecked() ? formats::Separator::Whitespace
                       : commaRadio->isChecked()    ? formats::Separator::Comma
                                                    : formats::Separator::Tab;
    return layout;
}

void TimportfileForm::okButtonClick() {
    // Parsing finishes before the grid is touched, so a refused import leaves the table as it was.
    formats::ReadResult result = formats::importText(slist, importLayout());
    if (!result.ok()) {
        refuse(result.error);
    } else if (auto* main = qobject_cast<TmainForm*>(parentWidget())) {
        main->loadGridContent(std::move(result.content));
        main->startDocument(filename, false);
    }
    // Closes after an error too; another try starts with a new execute().
    close();
}

void TimportfileForm::cancelButtonClick() {
    close();
}

void TimportfileForm::keyPressEvent(QKeyEvent* event) {
    // A key that no control with the focus took (the radio buttons leave Return and Escape).
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // click() sends the same signal as the mouse, so both ways run okButtonClick().
            okButton->click();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            cancelButton->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TimportfileForm::closeEvent(QCloseEvent* event) {
    // With WA_DeleteOnClose Qt deletes the window only later, from the event loop; until then the
    // property marks it as closed.
    setProperty(closedProperty, true);
    QWidget::closeEvent(event);
}
