// The kinds of objects scripts work with (the classes they make, the output window and the parts
// of a control), the enumerations of their members with the values scripts compare against, the
// framework's cursors and virtual keys, and its scoped enumerations as scripts reach them
// (TAlignLayout.Client).
#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <utility>
#include <vector>

namespace scriptobjects {

enum Kind {
    kForm,
    kButton,
    kEdit,
    kLabel,
    kCheckBox,
    kOutput,
    kFont,
    kPosition,
    kMargins,
    kTextSettings,
    kFill,
    kSize,
    // The controls of a script window (a TscriptForm): its editor, its button panel and the
    // panel's buttons.
    kMemo,
    kPanel,
    kSpeedButton
};
inline const char* const classNameOf[] = {
    "TscriptForm", "TButton",   "TEdit",       "TLabel",        "TCheckBox", "TscriptoutputForm",
    "TFont",       "TPosition", "TBounds",     "TTextSettings", "TBrush",    "TControlSize",
    "TTMSFMXMemo", "TPanel",    "TSpeedButton"};
constexpr int classCount = 5;  // the classes scripts can make (not the output window, the parts)
constexpr int kindCount = kSpeedButton + 1;
// What the buttons of a script window do (TscriptForm's handlers).
enum WindowAction { waRun, waOpen, waSave, waCopy, waPaste, waUndo, waRedo, waClose };

// The enumerations of the members, with the values scripts compare against. Where the
// framework's scoped enumeration and an older constant name the same thing they share the
// value (poScreenCenter = TFormPosition.ScreenCenter).
enum Alignment { taLeftJustify, taRightJustify, taCenter };
enum CheckState { cbUnchecked, cbChecked, cbGrayed };
enum Position {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
// bsDialog, a fixed frame without minimise and maximise buttons, comes after the framework's
// five styles.
enum BorderStyle { bsNone, bsSingle, bsSizeable, bsToolWindow, bsSizeToolWin, bsDialog };
enum CloseAction { caNone, caHide, caFree, caMinimize };
enum FontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum AlignLayout {
    alNone,
    alTop,
    alLeft,
    alRight,
    alBottom,
    alMostTop,
    alMostBottom,
    alMostLeft,
    alMostRight,
    alClient,
    alContents,
    alCenter,
    alVertCenter,
    alHorzCenter,
    alHorizontal,
    alVertical,
    alScale,
    alFit,
    alFitLeft,
    alFitRight
};
enum TextAlign { txCenter, txLeading, txTrailing };
enum StyledSetting { stFamily, stSize, stStyle, stFontColor, stOther };
enum ShiftState { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
enum BorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
enum WindowState { wsNormal, wsMinimized, wsMaximized };
enum AnchorKind { akLeft, akTop, akRight, akBottom };
enum DragMode { dmManual, dmAutomatic };
enum DragOperation { doNone, doMove, doCopy, doLink };
enum MouseButton { mbLeft, mbRight, mbMiddle };
enum TextTrimming { ttNone, ttCharacter, ttWord };
enum EditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum FormStyle { fsNormal, fsPopup, fsStayOnTop };
enum BrushKind { bkNone, bkSolid, bkGradient, bkBitmap, bkResource };
enum FormOrientation { foPortrait, foLandscape, foInvertedPortrait, foInvertedLandscape };
enum HelpType { htKeyword, htContext };
enum BiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum ImeMode {
    imDontCare,
    imDisable,
    imClose,
    imOpen,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
constexpr int clDefault = -1;  // the platform's own colour of a control

// The framework's cursors (TCursor) with the window system's shapes.
struct CursorShape {
    const char* name;
    int value;
    Qt::CursorShape shape;
};
inline const CursorShape cursorShapes[] = {
    {"crDefault", 0, Qt::ArrowCursor},
    {"crNone", -1, Qt::BlankCursor},
    {"crArrow", -2, Qt::ArrowCursor},
    {"crCross", -3, Qt::CrossCursor},
    {"crIBeam", -4, Qt::IBeamCursor},
    {"crSizeNESW", -6, Qt::SizeBDiagCursor},
    {"crSizeNS", -7, Qt::SizeVerCursor},
    {"crSizeNWSE", -8, Qt::SizeFDiagCursor},
    {"crSizeWE", -9, Qt::SizeHorCursor},
    {"crUpArrow", -10, Qt::UpArrowCursor},
    {"crHourGlass", -11, Qt::WaitCursor},
    {"crDrag", -12, Qt::DragMoveCursor},
    {"crNoDrop", -13, Qt::ForbiddenCursor},
    {"crHSplit", -14, Qt::SplitHCursor},
    {"crVSplit", -15, Qt::SplitVCursor},
    {"crMultiDrag", -16, Qt::DragCopyCursor},
    {"crSQLWait", -17, Qt::WaitCursor},
    {"crNo", -18, Qt::ForbiddenCursor},
    {"crAppStart", -19, Qt::BusyCursor},
    {"crHelp", -20, Qt::WhatsThisCursor},
    {"crHandPoint", -21, Qt::PointingHandCursor},
    {"crSizeAll", -22, Qt::SizeAllCursor},
    {"crSize", -22, Qt::SizeAllCursor},
};

struct Enumerator {
    const char* name;
    std::int64_t value;
};
struct Enumeration {
    const char* type;
    std::vector<Enumerator> values;
};

// The framework's scoped enumerations (TAlignLayout.Client) and its colour record.
const std::vector<Enumeration>& enumerations();

// The framework's virtual key code of a key (vkReturn = 13, 'A' = 65), 0 for one it has none.
int virtualKey(int key);

inline const std::pair<const char*, int> virtualKeys[] = {
    {"vkBack", 8},  {"vkTab", 9},     {"vkReturn", 13}, {"vkShift", 16}, {"vkControl", 17},
    {"vkMenu", 18}, {"vkEscape", 27}, {"vkSpace", 32},  {"vkPrior", 33}, {"vkNext", 34},
    {"vkEnd", 35},  {"vkHome", 36},   {"vkLeft", 37},   {"vkUp", 38},    {"vkRight", 39},
    {"vkDown", 40}, {"vkInsert", 45}, {"vkDelete", 46}, {"vkF1", 112},   {"vkF2", 113},
    {"vkF3", 114},  {"vkF4", 115},    {"vkF5", 116},    {"vkF6", 117},   {"vkF7", 118},
    {"vkF8", 119},  {"vkF9", 120},    {"vkF10", 121},   {"vkF11", 122},  {"vkF12", 123},
};

}  // namespace scriptobjects
