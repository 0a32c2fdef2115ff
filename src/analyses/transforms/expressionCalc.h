// The expression evaluator's parser: a table-driven shift-reduce parser that evaluates while it
// reduces (there is no syntax tree; the text is parsed again for every cell). Plain C++ without
// Qt, so that it can be fuzzed on its own.
//
// Grammar, highest precedence last:
//   expression := term { ("+" | "-") term }        left-associative
//   term       := modterm { ("*" | "/") modterm }  left-associative
//   modterm    := power { "MOD" power }            MOD binds tighter than * and /
//   power      := signed [ "^" power ]             right-associative: 2^3^2 = 2^9
//   signed     := [ "-" ] primary                  one minus, tighter than ^: -2^2 = 4
//   primary    := number | variable | "(" expression ")" | function "(" expression ")"
// The missing code passes through every operation. Values are Extended (long double).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace expression {

enum TokenTypes {
    Plus,
    Minus,
    Times,
    Divide,
    Expo,
    OParen,
    CParen,
    Num,
    Func,
    EOL,
    Bad,
    ERR,
    Modu
};

struct TokenRec {
    std::uint8_t TokState = 0;
    long double TokValue = 0;
    char TokFuncName[6] = {0, 0, 0, 0, 0, 0};  // upper-cased name of a Func token
};

// The value of a variable whose name (letters, digits, "_" and "%") has been upper-cased;
// false when there is no such variable.
using VariableLookup = std::function<bool(const std::string& name, long double& value)>;

// Syntax error codes (TokenError).
enum ParseErrors {
    errNone = 0,
    errStackOverflow = 1,
    errExpectedExpression = 3,
    errExpectedOperator = 4,
    errExpectedOpeningParenthesis = 5,
    errExpectedOperatorOrClosing = 6,
    errBadNumber = 7,
};

// The message of a syntax error: its text followed by " - aborting".
std::string parseErrorMessage(int code);

class TMathParser {
public:
    static constexpr int ParserStackSize = 15;

    std::string FInput;               // the expression being parsed
    VariableLookup MathParserGetVar;  // variables; none without it
    bool ParseError = false;          // the last Parse failed
    long double ParseValue = 0;       // its value
    int TokenError = errNone;         // syntax error code of the last Parse, 0 = none
    bool MathError = false;           // a math error in the last Parse (no message)

    // Parses and evaluates FInput; sets ParseError, ParseValue, TokenError and MathError.
    void Parse();

private:
    TokenRec CurrToken;
    TokenRec Stack[ParserStackSize + 1];  // [1..15]
    int StackTop = 0;
    TokenTypes TokenType = EOL;
    std::size_t Position = 0;  // 0-based index of the next character of FInput

    TokenTypes NextToken();
    bool IsFunc(const char* S);
    bool IsVar(long double& Value);
    void Push(const TokenRec& Token);
    void Pop(TokenRec& Token);
    void Shift(int State);
    void Reduce(int Reduction);
    int GotoState(int Production) const;
    // Checks a computed value: non-finite results are math errors.
    void Result(long double v);
};

}  // namespace expression
