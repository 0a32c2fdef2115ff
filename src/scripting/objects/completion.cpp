#include <QRegularExpression>

#include "scripting/objects/members.h"
#include "scripting/scriptobjects.h"

QStringList scriptCompletions(const QString& textBeforeCursor) {
    using namespace scriptobjects;
    // A name, the members selected after it (".TextSettings.Font"), and the dot just typed.
    static const QRegularExpression tail(
        "(?:^|[^A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_]*)((?:\\.[A-Za-z_][A-Za-z0-9_]*)*)\\.$");
    const auto m = tail.match(textBeforeCursor);
    // Nothing after a number ("1.") or a keyword ("end."); a word the editor cannot place
    // gets the message routines.
    if (!m.hasMatch()) return {};
    const QString name = m.captured(1);
    const QStringList path = m.captured(2).split('.', Qt::SkipEmptyParts);
    static const QStringList keywords = {"end", "begin", "then", "else", "do", "of", "nil"};
    if (path.isEmpty() && keywords.contains(name, Qt::CaseInsensitive)) return {};
    // The class of the name: the output window, a class or enumeration named itself, or the
    // last declaration (name: TClass) or construction (name := TClass.Create) before the cursor.
    // A class name gets its constructor and class methods.
    QString cls;
    if (name.compare("scriptoutputForm", Qt::CaseInsensitive) == 0) {
        cls = "TscriptoutputForm";
    } else {
        for (const QString& c : ScriptObjects::classNames())
            if (name.compare(c, Qt::CaseInsensitive) == 0)
                return path.isEmpty() ? QStringList{"ClassName()", "ClassNameIs()", "ClassParent",
                                                    "Create()", "InheritsFrom()"}
                                      : QStringList{};
        for (const Enumeration& e : enumerations())
            if (name.compare(QLatin1String(e.type), Qt::CaseInsensitive) == 0)
                return path.isEmpty() ? ScriptObjects::members(name) : QStringList{};
        const QString classes = ScriptObjects::classNames().join('|');
        const QRegularExpression typed(
            "\\b" + QRegularExpression::escape(name) + "\\s*(?::|:=)\\s*(" + classes + ")\\b",
            QRegularExpression::CaseInsensitiveOption);
        auto it = typed.globalMatch(textBeforeCursor);
        while (it.hasNext()) cls = it.next().captured(1);
    }
    if (path.isEmpty()) {
        if (!cls.isEmpty()) return ScriptObjects::members(cls);
        return {"ShowMessage()", "MessageDlg()"};
    }
    // A part of an object: Font, TextSettings, TextSettings.Font, Position, Margins, Fill. Of a
    // name whose class the editor cannot tell, the part's name alone decides.
    static const std::pair<const char*, const char*> parts[] = {
        {"Font", "TFont"},
        {"TextSettings", "TTextSettings"},
        {"Position", "TPosition"},
        {"Margins", "TBounds"},
        {"Padding", "TBounds"},
        {"TouchTargetExpansion", "TBounds"},
        {"Fill", "TBrush"},
        {"Size", "TControlSize"},
        {"Children", "TFmxChildrenList"},
        {"Controls", "TControlList"},
        {"RotationCenter", "TPosition"},
        {"Scale", "TPosition"},
        {"Caret", "TCaret"},
        {"Constraints", "TSizeConstraints"},
        {"FormFactor", "TFormFactor"},
        {"SystemStatusBar", "TFormSystemStatusBar"},
        {"Border", "TFormBorder"},
        // A script window's controls, dialogs and interpreter.
        {"TMSFMXMemo1", "TTMSFMXMemo"},
        {"Panel1", "TPanel"},
        {"runSpeedButton", "TSpeedButton"},
        {"openSpeedButton", "TSpeedButton"},
        {"saveSpeedButton", "TSpeedButton"},
        {"copySpeedButton", "TSpeedButton"},
        {"pasteSpeedButton", "TSpeedButton"},
        {"undoSpeedButton", "TSpeedButton"},
        {"redoSpeedButton", "TSpeedButton"},
        {"closeSpeedButton", "TSpeedButton"},
        {"OpenDialog1", "TOpenDialog"},
        {"SaveDialog1", "TSaveDialog"},
        {"Scripter", "TatScripter"},
    };
    for (const QString& segment : path) {
        QString next;
        for (const auto& [part, partClass] : parts)
            if (segment.compare(QLatin1String(part), Qt::CaseInsensitive) == 0) next = partClass;
        if (next.isEmpty()) return {};
        // The part must be one of the class it is taken of (a form's Position is no part).
        if (!cls.isEmpty()) {
            int k = 0;
            while (k < kindCount && cls.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive))
                ++k;
            const Member* member =
                k < kindCount ? findMember(Kind(k), segment.toLower().toStdString()) : nullptr;
            if (!member || member->kind != MK::ReadOnly) return {};
        }
        cls = next;
    }
    return ScriptObjects::members(cls);
}
