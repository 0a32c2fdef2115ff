/*
 * Holds the table that ties the enumeration names a script can write to their numeric values, and
 * translates Qt key codes into Windows virtual key codes. The two parts share no state. The table
 * is read by walking it: the editor's completion, for one, looks for a type name in it to decide
 * what to offer after a dot. The key translation is a pure function of its argument and covers a
 * fixed set of keys, with 0 for the rest.
 */
#include "scripting/objects/enumerations.h"

#include "scripting/objects/easing.h"

namespace scriptobjects {

// Returns types in the order written below, each with its members as pairs of name and value.
// Member names are unique only within their type: "None" stands under TAlignLayout,
// TDragOperation, TBrushKind and others with a constant of its own in each, so a name has to be
// looked up together with its type.
const std::vector<Enumeration>& enumerations() {
    // Built on the first call and kept until the program ends. scriptCompletions stops at the
    // first type whose name matches in any letter case, so two type names must not differ by case
    // alone. The TAlphaColors values carry the opacity in the top byte and reach 0xFFFFFFFF, which
    // a signed 32-bit integer cannot hold. The animation rows use the constants that easedTime
    // switches on, so a change of order in that header reaches both.
    static const std::vector<Enumeration> list = {
        {"TAlignLayout",
         {{"None", alNone},
          {"Top", alTop},
          {"Left", alLeft},
          {"Right", alRight},
          {"Bottom", alBottom},
          {"MostTop", alMostTop},
          {"MostBottom", alMostBottom},
          {"MostLeft", alMostLeft},
          {"MostRight", alMostRight},
          {"Client", alClient},
          {"Contents", alContents},
          {"Center", alCenter},
          {"VertCenter", alVertCenter},
          {"HorzCenter", alHorzCenter},
          {"Horizontal", alHorizontal},
          {"Vertical", alVertical},
          {"Scale", alScale},
          {"Fit", alFit},
          {"FitLeft", alFitLeft},
          {"FitRight", alFitRight}}},
        {"TFormPosition",
         {{"Designed", poDesigned},
          {"Default", poDefault},
          {"DefaultPosOnly", poDefaultPosOnly},
          {"DefaultSizeOnly", poDefaultSizeOnly},
          {"ScreenCenter", poScreenCenter},
          {"DesktopCenter", poDesktopCenter},
          {"MainFormCenter", poMainFormCenter},
          {"OwnerFormCenter", poOwnerFormCenter}}},
        {"TFmxFormBorderStyle",
         {{"None", bsNone},
          {"Single", bsSingle},
          {"Sizeable", bsSizeable},
          {"ToolWindow", bsToolWindow},
          {"SizeToolWin", bsSizeToolWin}}},
        {"TTextAlign", {{"Center", txCenter}, {"Leading", txLeading}, {"Trailing", txTrailing}}},
        {"TStyledSetting",
         {{"Family", stFamily},
          {"Size", stSize},
          {"Style", stStyle},
          {"FontColor", stFontColor},
          {"Other", stOther}}},
        {"TCloseAction",
         {{"caNone", caNone}, {"caHide", caHide}, {"caFree", caFree}, {"caMinimize", caMinimize}}},
        {"TFontStyle",
         {{"fsBold", fsBold},
          {"fsItalic", fsItalic},
          {"fsUnderline", fsUnderline},
          {"fsStrikeOut", fsStrikeOut}}},
        {"TWindowState",
         {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}},
        {"TBorderIcon",
         {{"biSystemMenu", biSystemMenu},
          {"biMinimize", biMinimize},
          {"biMaximize", biMaximize},
          {"biHelp", biHelp}}},
        {"TAnchorKind",
         {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}},
        {"TDragMode", {{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}},
        {"TDragOperation",
         {{"None", doNone}, {"Move", doMove}, {"Copy", doCopy}, {"Link", doLink}}},
        {"TMouseButton", {{"mbLeft", mbLeft}, {"mbRight", mbRight}, {"mbMiddle", mbMiddle}}},
        {"TTextTrimming", {{"None", ttNone}, {"Character", ttCharacter}, {"Word", ttWord}}},
        {"TEditCharCase",
         {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}}},
        {"TFormStyle", {{"Normal", fsNormal}, {"Popup", fsPopup}, {"StayOnTop", fsStayOnTop}}},
        {"TBrushKind",
         {{"None", bkNone},
          {"Solid", bkSolid},
          {"Gradient", bkGradient},
          {"Bitmap", bkBitmap},
          {"Resource", bkResource}}},
        {"TFormOrientation",
         {{"Portrait", foPortrait},
          {"Landscape", foLandscape},
          {"InvertedPortrait", foInvertedPortrait},
          {"InvertedLandscape", foInvertedLandscape}}},
        {"TVirtualKeyboardType",
         {{"Default", 0},
          {"NumbersAndPunctuation", 1},
          {"NumberPad", 2},
          {"PhonePad", 3},
          {"Alphabet", 4},
          {"URL", 5},
          {"NamePhonePad", 6},
          {"EmailAddress", 7},
          {"DecimalNumberPad", 8}}},
        {"TReturnKeyType",
         {{"Default", 0}, {"Done", 1}, {"Go", 2}, {"Next", 3}, {"Search", 4}, {"Send", 5}}},
        {"TControlType", {{"Styled", 0}, {"Platform", 1}}},
        {"TCanvasQuality", {{"SystemDefault", 0}, {"HighPerformance", 1}, {"HighQuality", 2}}},
        {"THelpType", {{"htKeyword", htKeyword}, {"htContext", htContext}}},
        {"TBiDiMode",
         {{"bdLeftToRight", bdLeftToRight},
          {"bdRightToLeft", bdRightToLeft},
          {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
          {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly}}},
        {"TImeMode",
         {{"imDontCare", imDontCare},
          {"imDisable", imDisable},
          {"imClose", imClose},
          {"imOpen", imOpen},
          {"imSAlpha", imSAlpha},
          {"imAlpha", imAlpha},
          {"imHira", imHira},
          {"imSKata", imSKata},
          {"imKata", imKata},
          {"imChinese", imChinese},
          {"imSHanguel", imSHanguel},
          {"imHanguel", imHanguel}}},
        {"TAlphaColors",
         {{"Null", 0x00000000},
          {"Black", 0xFF000000},
          {"White", 0xFFFFFFFF},
          {"Red", 0xFFFF0000},
          {"Green", 0xFF008000},
          {"Lime", 0xFF00FF00},
          {"Blue", 0xFF0000FF},
          {"Navy", 0xFF000080},
          {"Yellow", 0xFFFFFF00},
          {"Orange", 0xFFFFA500},
          {"Purple", 0xFF800080},
          {"Fuchsia", 0xFFFF00FF},
          {"Aqua", 0xFF00FFFF},
          {"Teal", 0xFF008080},
          {"Gray", 0xFF808080},
          {"Silver", 0xFFC0C0C0},
          {"Brown", 0xFFA52A2A}}},
        // The animations' curves (easing.h).
        {"TAnimationType", {{"In", atIn}, {"Out", atOut}, {"InOut", atInOut}}},
        {"TInterpolationType",
         {{"Linear", itLinear},
          {"Quadratic", itQuadratic},
          {"Cubic", itCubic},
          {"Quartic", itQuartic},
          {"Quintic", itQuintic},
          {"Sinusoidal", itSinusoidal},
          {"Exponential", itExponential},
          {"Circular", itCircular},
          {"Elastic", itElastic},
          {"Back", itBack},
          {"Bounce", itBounce}}},
    };
    // A reference to the one shared list, so callers may keep pointers to its entries instead of
    // copying them.
    return list;
}

// A scoped enumeration as scripts reach it: TAlignLayout.Client is a member of the constant
int virtualKey(int key) {
    // Qt numbers letters and digits by their capital ASCII codes, as Windows does, so they pass
    // unchanged: Key_A is 65 in both. Other printable keys must not pass this way, because Qt's
    // code for a full stop, 46, is the Windows code for Delete.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both systems number these keys in one unbroken run, so an offset is enough: F1 gives 112, F5
    // gives 116 and F24 gives 135. F25 and above fall through to 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own. Both give 9, so the result alone does not tell
        // the direction.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        // Key_Enter is the one on the numeric keypad; it becomes the same 13 as the main Return
        // key.
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        // On macOS Qt by default reports the Command key as Key_Control, so there 17 stands for
        // Command.
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        // From here to Down the results run from 33 to 40, but Qt orders these keys differently,
        // with Home and End first and the page keys last, so one offset cannot serve them all as
        // it does the function keys.
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            // No code for this key. Punctuation ends up here too, so a caller has to take 0 as
            // "not translated" and not as a key.
            return 0;
    }
}

}  // namespace scriptobjects
