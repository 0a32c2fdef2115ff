// The report control: a read-only, scrollable view of report markup. It keeps the markup as its
// text and draws it through a QTextDocument built by its own small reader of the markup:
//   <b> <i> <sup> <sub>             bold, italic, superscript, subscript (closed by </b> ...)
//   <br> (also <br/>, </br>)         line break
//   <ind x="N">                      continue at the tab stop N pixels from the left; where a
//                                    line's text passes it, the stop N moves right in the whole
//                                    report to a space after that text, so that a column stays
//                                    aligned past its widest caption
//   <font color=".." size=".." face="..">   colour ("claBrown", "clRed", "red", "#A52A2A"),
//                                    point size and family; unknown colours draw black
//   <p align="center|left|right">   paragraph alignment, </p> ends the paragraph
//   <hr>                             horizontal rule
//   <a href="..">                    a link (web addresses open in the browser)
//   &lt; &gt; &amp; &quot; &nbsp;   entities (readEntity of core/reporttext.h, as in the clipboard
//                                    text); runs of blanks are kept as typed
// Other tags are ignored. A "<" that no later ">" closes is shown as text, as the clipboard text
// (htmltotext) keeps it.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;
class QTextDocument;

class THTMLText : public QWidget {
    Q_OBJECT
public:
    explicit THTMLText(QWidget* parent = nullptr);
    ~THTMLText() override;

    // Replaces the whole report.
    void setText(const QString& markup);
    // The markup exactly as set.
    const QString& Text() const { return markup; }

    // The rendered report.
    QTextDocument* document() const;

    // How the report lies on the control as it is laid out now (for the test driver's check of
    // every report at its window's size). Lines are given by their text, tabs as TABs.
    struct Fit {
        int pageWidth = 0;          // the text area without its scroll bar
        int widestLine = 0;         // right end of the widest line, in the same pixels
        QStringList brokenRows;     // rows with tab stops laid out on more than one line
        QStringList widerThanPage;  // lines that reach past the page (shown by scrolling)
        QStringList outOfReach;     // lines that reach where no scrolling shows them
    };
    Fit fit() const;

private:
    QString markup;
    QTextBrowser* view = nullptr;
};

// Builds the document of a report from its markup (the document is cleared first).
void renderReportMarkup(const QString& markup, QTextDocument& document);
