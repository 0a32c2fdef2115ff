// The tokens and the syntax tree of the script language. Names are kept in lower case (the
// language does not distinguish letter case); every node keeps the line it starts on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scripting/interp/scriptvalue.h"

namespace script {

enum class Tok {
    End,
    Ident,
    Integer,
    Real,
    String,
    // punctuation and operators
    Plus,
    Minus,
    Star,
    Slash,
    Eq,
    NotEq,
    Less,
    Greater,
    LessEq,
    GreaterEq,
    Assign,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    // reserved words
    And,
    Array,
    As,
    Begin,
    Break,
    Case,
    Const,
    Continue,
    Div,
    Do,
    Downto,
    Else,
    EndKw,
    Except,
    Exit,
    External,
    Finally,
    For,
    Function,
    If,
    In,
    Is,
    Mod,
    Nil,
    Not,
    Of,
    Or,
    Procedure,
    Program,
    Raise,
    Repeat,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Until,
    Var,
    While,
    Xor,
    // reserved for constructs the language does not offer, so that they give a clear error
    Unsupported
};

struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifiers in lower case; the unquoted text of strings
    std::string raw;   // identifiers as written
    std::int64_t ival = 0;
    bool unsignedInt = false;  // an Integer beyond Int64's range: ival's bits are a UInt64's
    double rval = 0;
    int line = 1;
    int col = 1;
};

// Splits a script into tokens one at a time; next() throws ScriptError (with the line) at a
// character that cannot start a token, an unterminated string or comment, and returns End
// tokens at the end.
class Lexer {
public:
    explicit Lexer(const std::string& source);
    Token next();

private:
    const std::string& src_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
};

// All tokens of a script, the End token last.
std::vector<Token> tokenize(const std::string& source);
// The text of a token for error messages.
std::string tokenText(const Token& t);

// The declared types whose variables, parameters and results keep their type: a value stored
// there is converted to it as a variant is (a number to a text, a real rounded, a whole number
// to a real), and an integer wraps to the type's width (an Integer of 2147483647 plus 1 is
// -2147483648, as compiled code gives it with overflow checking off). None for every other type
// (a Char converts on its own, see the checker) and for no type at all.
enum class Declared : std::uint8_t {
    None,
    ShortInt,
    SmallInt,
    Integer,  // Integer, LongInt
    Int64,    // Int64
    UInt64,   // UInt64, QWord
    Byte,
    Word,
    Cardinal,  // Cardinal, LongWord
    Real,      // Double, Single, Extended, Real, Currency
    String     // string, AnsiString, WideString
};

enum class NodeKind {
    // expressions
    Literal,     // value
    Name,        // name: a variable, a constant or a routine called without arguments
    Call,        // name(args): kids are the arguments
    Index,       // kids[0] indexed by kids[1..]
    Unary,       // op: Minus, Plus, Not; kids[0]
    Binary,      // kids[0] ops[0] kids[1] ops[1] kids[2] ..., from the left (a flat chain of one
                 // precedence level, so that a long sum is no deep tree); after is and as the
                 // checker leaves a Literal holding the class's name (lower case)
    Member,      // kids[0].name, with arguments kids[1..] when call is set; a constructor call when
                 // classRef >= 0 (kids[0] then names the class)
    SetLiteral,  // [kids]: expressions or Range
    RoutineRef,  // a script routine named as an event handler (name, routine)
    Cast,        // TClass(kids[0]): name is the class (lower case)
    // statements
    Block,       // kids in order
    Assign,      // kids[0] (Name or Index) := kids[1]
    CallStmt,    // kids[0] a Call or Name
    If,          // kids[0] cond, kids[1] then, kids[2] else (optional)
    While,       // kids[0] cond, kids[1] body
    Repeat,      // kids[0] cond, kids[1..] body
    For,         // name; kids[0] from, kids[1] to, kids[2] body; down
    Case,        // kids[0] selector; kids[1..] CaseBranch; else branch in elseBranch
    CaseBranch,  // kids[0..n-2] labels (expressions or Range), kids.back() statement
    Range,       // kids[0]..kids[1]
    Break,
    Continue,
    Exit,
    Empty,
    TryExcept,   // kids[0] the guarded Block, kids[1..] OnHandler, or kids[1] a Block that
                 // handles every exception; elseBranch: the handlers' else part (optional)
    TryFinally,  // kids[0] the guarded Block, kids[1] the Block that runs in any case
    OnHandler,   // on name: class do kids[0]; name "" when none; value: the class (lower case)
    Raise,       // raise kids[0]; no kids: the exception being handled, again
    VarDecl,     // name; typeNode (optional)
    ConstDecl,   // name; kids[0] value
    TypeSpec     // name: base type; dims/bounds in kids (pairs lo, hi) for static arrays
};

struct Routine;

struct Node {
    NodeKind kind = NodeKind::Empty;
    int line = 0;
    Tok op = Tok::End;
    bool down = false;  // for .. downto
    bool call = false;  // Member: written with parentheses
    // Assign of the form s := s + a + b ... whose right side calls no routine of the script or
    // the program: the text is appended to in place when s holds one.
    bool append = false;
    // Assign of the form s := a + b ... + s, likewise: the text is put in front in place.
    bool prepend = false;
    std::string name;
    std::vector<Tok> ops;  // Binary
    Value value;
    std::vector<std::unique_ptr<Node>> kids;
    std::unique_ptr<Node> elseBranch;
    std::unique_ptr<Node> typeNode;
    // Resolved by the checker for Call and Name: the routine to call, when it is one.
    const Routine* routine = nullptr;
    int builtin = -1;         // index of an interpreter routine
    int registered = -1;      // index of a routine registered by the program
    int classRef = -1;        // Member: index of a class registered by the program
    int exceptionClass = -1;  // Member: Create of a class of exceptions of the language's own
    // Assign: the declared type of the variable or element assigned; VarDecl and ConstDecl: of
    // the variable or typed constant; Call of Inc or Dec: of its variable; For: of its control
    // variable.
    Declared declared = Declared::None;
};
using NodeP = std::unique_ptr<Node>;

struct Param {
    std::string name;
    bool byRef = false;
    std::string type;  // the declared type in lower case; "" when none
    // An open array (type "array", `array of T`): its dimensions and its elements' type.
    int arrayDims = 0;
    std::string element;
    Declared declared = Declared::None;         // set by the checker
    Declared elementDeclared = Declared::None;  // an open array's elements', likewise
};

// A procedure or function of the script.
struct Routine {
    std::string name;
    bool isFunction = false;
    int line = 0;
    std::vector<Param> params;
    std::vector<NodeP> decls;                  // local VarDecl and ConstDecl nodes
    NodeP body;                                // none for an external routine
    std::string resultType;                    // a function's declared result type in lower case
    Declared resultDeclared = Declared::None;  // set by the checker
    // A routine of a dynamic library: "external 'library' [name 'entry']".
    bool isExternal = false;
    std::string library;
    std::string entry;
};

struct Program {
    std::vector<std::unique_ptr<Routine>> routines;
    NodeP main;  // the top-level declarations and statements in order
};

}  // namespace script
