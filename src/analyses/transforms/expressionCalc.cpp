/*
 * Evaluates an arithmetic expression in one pass from left to right, keeping pending operands and
 * operators on a small stack. Parse looks at the state on top of the stack and at one token of
 * look-ahead, then either shifts that token or reduces the topmost entries to one value. NextToken
 * and Reduce both leave their outcome in CurrToken, so a token must be pushed before the next one
 * is read. Syntax errors end the loop at once, whereas an arithmetic error is only noted and the
 * rest of the text is still checked.
 */
#include "analyses/transforms/expressionCalc.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "core/arrays.h"

namespace expression {

namespace {

// Widening a double to long double is exact, so a missing code read from a cell still compares
// equal to this constant.
constexpr long double missingValue = missing;

bool isMissingValue(long double v) {
    return v == missingValue;
}

// Handles the ASCII letters only and does not depend on the locale.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
bool isLetter(char c) {
    const char u = upper(c);
    return u >= 'A' && u <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rounds half to the even integer (the run-time library's Round).
long double roundEven(long double a) {
    // The distance from the floor decides, also below zero: 2.5 gives 2, 3.5 gives 4, and -2.5 has
    // floor -3, which is odd, so it gives -2.
    const long double f = std::floor(a);
    const long double d = a - f;
    if (d > 0.5L) return f + 1;
    if (d < 0.5L) return f;
    return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

}  // namespace

std::string parseErrorMessage(int code) {
    const char* text = "";
    switch (code) {
        case errStackOverflow:
            text = "Parser stack overflow";
            break;
        case errExpectedExpression:
            text = "Expected expression";
            break;
        case errExpectedOperator:
            text = "Expected operator";
            break;
        case errExpectedOpeningParenthesis:
            text = "Expected opening parenthesis";
            break;
        case errExpectedOperatorOrClosing:
            text = "Expected operator or closing parenthesis.";
            break;
        case errBadNumber:
            text = "Invalid number";
            break;
        default:
            break;
    }
    return std::string(text) + " - aborting";
}

// Compares the whole word of letters, digits and underscores, so "SQRT" is not taken for SQR, nor
// "SIN2" for SIN. Position moves only on a match, which lets the caller try one name after another
// from the same place.
bool TMathParser::IsFunc(const char* S) {
    std::size_t p = Position;
    std::string name;
    while (p < FInput.size() && (isLetter(FInput[p]) || isDigit(FInput[p]) || FInput[p] == '_'))
        name += upper(FInput[p++]);
    if (name != S) return false;
    // Five characters are enough for the longest names, ROUND and TRUNC; the sixth byte holds the
    // terminator.
    std::strncpy(CurrToken.TokFuncName, S, 5);
    CurrToken.TokFuncName[5] = 0;
    Position = p;
    return true;
}

// Reads a name as IsFunc does but also accepts "%". Position stays put when the lookup fails or
// none is set.
bool TMathParser::IsVar(long double& Value) {
    std::size_t p = Position;
    std::string name;
    while (p < FInput.size() &&
           (isLetter(FInput[p]) || isDigit(FInput[p]) || FInput[p] == '_' || FInput[p] == '%'))
        name += upper(FInput[p++]);
    bool found = false;
    if (MathParserGetVar) found = MathParserGetVar(name, Value);
    if (found) Position = p;
    return found;
}

// Reads one token from Position and leaves a number's or variable's value, or a function's name,
// in CurrToken. Only blanks are skipped; a tab is Bad. At the end of the text each further call
// returns EOL again.
TokenTypes TMathParser::NextToken() {
    while (Position < FInput.size() && FInput[Position] == ' ') ++Position;
    if (Position >= FInput.size()) return EOL;
    const char ch = FInput[Position];
    // Parse turns this token into a math error when it stands where an operand is due.
    if (ch == '!') {
        ++Position;
        return ERR;
    }
    if (isDigit(ch) || ch == '.') {
        std::string number;
        bool point = false;
        // A second point ends the number: "1.2.3" reads as 1.2 followed by .3, which Parse then
        // refuses for want of an operator.
        while (Position < FInput.size() &&
               (isDigit(FInput[Position]) || (FInput[Position] == '.' && !point))) {
            if (FInput[Position] == '.') point = true;
            number += FInput[Position++];
        }
        if (number == ".") return Bad;
        if (Position < FInput.size() && upper(FInput[Position]) == 'E') {
            number += 'E';
            ++Position;
            if (Position < FInput.size() && (FInput[Position] == '+' || FInput[Position] == '-'))
                number += FInput[Position++];
            // At most four exponent digits are taken; a fifth starts a new number and so leads to
            // a syntax error.
            for (int k = 0; k < 4 && Position < FInput.size() && isDigit(FInput[Position]); ++k)
                number += FInput[Position++];
        }
        if (number[0] == '.') number.insert(number.begin(), '0');
        // The whole text must convert, to a finite number; the conversion ignores the locale.
        long double v = 0;
        const char* begin = number.data();
        const char* end = begin + number.size();
        const auto [stop, ec] = std::from_chars(begin, end, v);
        const char last = number.back();
        // "2E" and "2E+" fail here for lack of exponent digits, and "1E9999" because it is out of
        // range. Setting TokenError stops the loop in Parse before the token is used.
        if (ec != std::errc() || stop != end || last == 'E' || last == '+' || last == '-' ||
            !std::isfinite(v)) {
            MathError = true;
            TokenError = errBadNumber;
            return Bad;
        }
        CurrToken.TokValue = v;
        return Num;
    }
    if (ch == '%' || isLetter(ch)) {
        static const char* const functions[] = {"ABS",   "ATAN", "ASIN", "COS", "EXP",  "LN",
                                                "ROUND", "SIN",  "SQRT", "SQR", "TRUNC"};
        // Functions and MOD are tried before variables, so a variable named SIN cannot be reached.
        // The order within the table does not matter, since IsFunc compares whole words.
        for (const char* f : functions)
            if (IsFunc(f)) return Func;
        if (IsFunc("MOD")) return Modu;
        long double v = 0;
        if (IsVar(v)) {
            CurrToken.TokValue = v;
            return Num;
        }
        // An unknown word does not advance Position. That cannot loop, because no state shifts a
        // Bad token.
        return Bad;
    }
    ++Position;
    switch (ch) {
        case '(':
            return OParen;
        case ')':
            return CParen;
        case '*':
            return Times;
        case '+':
            return Plus;
        case '-':
            return Minus;
        case '/':
            return Divide;
        case '^':
            return Expo;
        default:
            return Bad;
    }
}

void TMathParser::Push(const TokenRec& Token) {
    // State 0 takes one of the 15 places. Each open parenthesis takes one, and the innermost value
    // and its closing parenthesis need two more, so 12 nested pairs around a number fit and a
    // thirteenth overflows.
    if (StackTop == ParserStackSize) {
        TokenError = errStackOverflow;
        return;
    }
    Stack[++StackTop] = Token;
}

void TMathParser::Pop(TokenRec& Token) {
    // The parse table never pops an empty stack; a guard all the same.
    if (StackTop < 1) {
        TokenError = errExpectedExpression;
        Token = TokenRec();
        return;
    }
    Token = Stack[StackTop--];
}

// Pushes the look-ahead token under its new state, then reads the next one. The order matters:
// NextToken overwrites the value and name in CurrToken.
void TMathParser::Shift(int State) {
    CurrToken.TokState = std::uint8_t(State);
    Push(CurrToken);
    TokenType = NextToken();
}

// Gives the state to enter after a reduction, from the state uncovered once the operands are
// popped. Productions of the same grammar level share a group. A term, for instance, becomes state
// 2 at the start of an expression, 21 after a plus and 22 after a minus, so that the parser
// remembers which operation is pending.
int TMathParser::GotoState(int Production) const {
    const int s = Stack[StackTop].TokState;
    switch (Production) {
        case 1:
        case 2:
        case 3:
            if (s == 0) return 1;
            if (s == 9) return 19;
            if (s == 20) return 28;
            break;
        case 4:
        case 5:
        case 6:
            if (s == 0 || s == 9 || s == 20) return 2;
            if (s == 12) return 21;
            if (s == 13) return 22;
            break;
        case 7:
        case 8:
        case 100:
            if (s == 0 || s == 9 || s == 12 || s == 13 || s == 20) return 3;
            if (s == 14) return 23;
            if (s == 15) return 24;
            if (s == 16) return 25;
            if (s == 40) return 80;
            break;
        case 9:
        case 10:
            return 4;
        case 12:
            // State 5 is a pending minus sign, so its operand goes to 17, where it is negated
            // before any "^" is considered.
            if (s == 5) return 17;
            return 6;
        case 14:
        case 15:
        case 16:
            return 8;
        default:
            break;
    }
    return -1;  // no such state: the parse loop stops with a syntax error
}

// Substitutes 0 for a non-finite value so that the parse can go on; MathError still makes the
// whole expression fail.
void TMathParser::Result(long double v) {
    if (!std::isfinite(v)) {
        MathError = true;
        v = 0;
    }
    CurrToken.TokValue = v;
}

// Pops the entries of one production, computes its value in CurrToken and pushes that under the
// state from GotoState. The look-ahead stays in TokenType. Overwriting CurrToken loses no operand,
// because numbers and functions are shifted only in states entered by a shift, right after
// NextToken filled it.
void TMathParser::Reduce(int Reduction) {
    TokenRec Token1, Token2;
    switch (Reduction) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 7:
        case 100: {
            // The right operand is on top, the operator below it and the left operand last: for 8
            // - 3, b is 3 and a is 8.
            Pop(Token1);
            Pop(Token2);
            Pop(CurrToken);
            const long double a = CurrToken.TokValue, b = Token1.TokValue;
            // Tested before the arithmetic, so a missing value divided by 0 is missing and not a
            // math error.
            if (isMissingValue(a) || isMissingValue(b)) {
                CurrToken.TokValue = missingValue;
                break;
            }
            switch (Reduction) {
                case 1:
                    Result(a + b);
                    break;
                case 2:
                    Result(a - b);
                    break;
                case 4:
                    Result(a * b);
                    break;
                case 5:
                    if (b == 0)
                        MathError = true;
                    else
                        Result(a / b);
                    break;
                case 7:
                    // A negative base with a fractional exponent gives not a number, and 0 to a
                    // negative power gives infinity; Result turns both into math errors.
                    Result(std::pow(a, b));
                    break;
                case 100: {
                    // Both operands are rounded first: 7.6 MOD 2.5 is 8 MOD 2 = 0, and a divisor
                    // of 0.4 rounds to 0 and is an error. The remainder takes the sign of the
                    // dividend, so -7 MOD 3 is -1.
                    const long double ra = roundEven(a), rb = roundEven(b);
                    // Beyond the 64-bit range there is no integer remainder.
                    constexpr long double limit = 9.2e18L;
                    if (rb == 0 || std::fabs(ra) > limit || std::fabs(rb) > limit) {
                        MathError = true;
                        break;
                    }
                    const long long ia = (long long)ra, ib = (long long)rb;
                    Result(ib == -1 ? 0.0L : (long double)(ia % ib));
                    break;
                }
            }
            break;
        }
        // These productions only rename the top entry: the value is popped and pushed again under
        // another state. A lone number passes through states 10, 8, 6, 4, 3, 2 and 1 in this way.
        case 3:
        case 6:
        case 8:
        case 10:
        case 12:
        case 15:
            Pop(CurrToken);
            break;
        case 9:
            Pop(CurrToken);
            Pop(Token1);
            // The missing code must keep its sign, or later operations would no longer recognise
            // it.
            if (!isMissingValue(CurrToken.TokValue)) CurrToken.TokValue = -CurrToken.TokValue;
            break;
        // Drops both parentheses and keeps the value between them.
        case 14:
            Pop(Token1);
            Pop(CurrToken);
            Pop(Token1);
            break;
        case 16: {
            // Pops the closing parenthesis, the argument, the opening parenthesis and last the
            // function token, whose name was stored when it was shifted.
            Pop(Token1);
            Pop(CurrToken);
            Pop(Token1);
            Pop(Token2);
            const long double a = CurrToken.TokValue;
            if (isMissingValue(a)) break;
            const std::string f = Token2.TokFuncName;
            if (f == "ABS") {
                Result(std::fabs(a));
            } else if (f == "ATAN") {
                Result(std::atan(a));
            } else if (f == "ASIN") {
                if (a < -1 || a > 1)
                    MathError = true;
                else
                    Result(std::asin(a));
            } else if (f == "COS" || f == "SIN") {
                if (std::fabs(a) > 9e18L)
                    MathError = true;
                else
                    Result(f == "COS" ? std::cos(a) : std::sin(a));
            } else if (f == "EXP") {
                // The bound holds for both signs, so EXP(-12000) is a math error and not 0.
                if (std::fabs(a) > 11356)
                    MathError = true;
                else
                    Result(std::exp(a));
            } else if (f == "LN") {
                if (a <= 0)
                    MathError = true;
                else
                    Result(std::log(a));
            } else if (f == "ROUND" || f == "TRUNC") {
                // ROUND goes half to even and TRUNC towards zero: ROUND(2.5) is 2 and TRUNC(-2.7)
                // is -2.
                if (std::fabs(a) > 1e9L)
                    MathError = true;
                else
                    Result(f == "ROUND" ? roundEven(a) : std::trunc(a));
            } else if (f == "SQRT") {
                if (a < 0)
                    MathError = true;
                else
                    Result(std::sqrt(a));
            } else if (f == "SQR") {
                // The square of 1e2466 is 1e4932, close to the largest 80-bit extended value.
                if (std::fabs(a) > 1e2466L)
                    MathError = true;
                else
                    Result(a * a);
            } else {
                // Reached only if a name is added to the table in NextToken without a branch here.
                MathError = true;
            }
            break;
        }
        default:
            break;
    }
    const int state = GotoState(Reduction);
    // Must be tested before the cast, which would turn -1 into state 255.
    if (state < 0) {
        TokenError = errExpectedExpression;
        return;
    }
    CurrToken.TokState = std::uint8_t(state);
    Push(CurrToken);
}

// Resets all results and the stack first, so one parser can evaluate many texts in turn. FInput
// and MathParserGetVar have to be set before the call.
void TMathParser::Parse() {
    Position = 0;
    StackTop = 0;
    TokenError = errNone;
    MathError = false;
    CurrToken = TokenRec();
    Push(CurrToken);  // state 0
    TokenType = NextToken();
    bool done = false;
    // MathError is not tested here: after a division by zero the rest is still parsed, so a later
    // syntax error gets its code.
    while (!done && TokenError == errNone) {
        switch (Stack[StackTop].TokState) {
            // In these states an operand must follow: at the start, after an opening parenthesis
            // or after a binary operator. A minus here is a sign and not a subtraction.
            case 0:
            case 9:
            case 12:
            case 13:
            case 14:
            case 15:
            case 16:
            case 20:
            case 40:
                if (TokenType == Num) {
                    Shift(10);
                } else if (TokenType == Func) {
                    Shift(11);
                } else if (TokenType == Minus) {
                    Shift(5);
                } else if (TokenType == OParen) {
                    Shift(9);
                } else if (TokenType == ERR) {
                    MathError = true;
                    done = true;
                } else {
                    TokenError = errExpectedExpression;
                }
                break;
            // A complete expression outside parentheses. This is the only state that accepts the
            // end of the text, with state 0 and the result alone on the stack.
            case 1:
                if (TokenType == EOL)
                    done = true;
                else if (TokenType == Plus)
                    Shift(12);
                else if (TokenType == Minus)
                    Shift(13);
                else
                    TokenError = errExpectedOperator;
                break;
            case 2:
                if (TokenType == Times)
                    Shift(14);
                else if (TokenType == Divide)
                    Shift(15);
                else
                    Reduce(3);
                break;
            case 3:
                if (TokenType == Modu)
                    Shift(40);
                else
                    Reduce(6);
                break;
            case 4:
                // Shifting before reducing makes powers group from the right: in 2^3^2 the 3 waits
                // for its own exponent, giving 2^9 = 512.
                if (TokenType == Expo)
                    Shift(16);
                else
                    Reduce(8);
                break;
            // After a minus sign a second minus is refused, so "--2" is a syntax error while
            // "-(-2)" is valid.
            case 5:
                if (TokenType == Num)
                    Shift(10);
                else if (TokenType == Func)
                    Shift(11);
                else if (TokenType == OParen)
                    Shift(9);
                else
                    TokenError = errExpectedExpression;
                break;
            case 6:
                Reduce(10);
                break;
            case 8:
                Reduce(12);
                break;
            case 10:
                Reduce(15);
                break;
            case 11:
                if (TokenType == OParen)
                    Shift(20);
                else
                    TokenError = errExpectedOpeningParenthesis;
                break;
            case 17:
                Reduce(9);
                break;
            // An expression inside parentheses: 19 after a plain one, 28 after a function's. The
            // closing state, 27 or 29, decides whether Reduce drops the parentheses or applies the
            // function.
            case 19:
            case 28:
                if (TokenType == Plus)
                    Shift(12);
                else if (TokenType == Minus)
                    Shift(13);
                else if (TokenType == CParen)
                    Shift(Stack[StackTop].TokState == 19 ? 27 : 29);
                else
                    TokenError = errExpectedOperatorOrClosing;
                break;
            // The right operand of a plus or minus is held back while "*" or "/" follows. In 2+3*4
            // state 21 holds 3 and shifts the "*"; the product 12 returns to state 21, and only
            // then is 2 added, giving 14.
            case 21:
            case 22:
                if (TokenType == Times)
                    Shift(14);
                else if (TokenType == Divide)
                    Shift(15);
                else
                    Reduce(Stack[StackTop].TokState == 21 ? 1 : 2);
                break;
            // A complete right operand is on top in the states from here on, or a closing
            // parenthesis, so they reduce whatever the next token is.
            case 23:
                Reduce(4);
                break;
            case 24:
                Reduce(5);
                break;
            case 25:
                Reduce(7);
                break;
            case 27:
                Reduce(14);
                break;
            case 29:
                Reduce(16);
                break;
            case 80:
                Reduce(100);
                break;
            default:
                TokenError = errExpectedExpression;
                break;
        }
    }
    // Either kind of error discards the value; TokenError tells a syntax error from a purely
    // arithmetic one.
    if (MathError || TokenError != errNone) {
        ParseError = true;
        ParseValue = 0;
    } else {
        ParseError = false;
        ParseValue = Stack[StackTop].TokValue;
    }
}

}  // namespace expression
