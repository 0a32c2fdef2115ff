/*
 * Turns script source into a tree that an evaluator can walk, in one pass. Lexer::next() hands out
 * a token at a time, with names lower-cased so that matching ignores case, and Parser holds a
 * window of two tokens over it, which is enough lookahead for this grammar. Parser's methods
 * mirror the grammar and call each other recursively: declarations lead to types and expressions,
 * statements to expressions, and each returns the node it built. Top-level declarations and
 * statements gather in source order in the main block, while routines go to a list of their own in
 * the Program. Errors are thrown as ScriptError and end the parse, so the depth counters need no
 * repair afterwards.
 */
#include "scripting/interp/scriptparser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>

#include "scripting/interp/scripttext.h"

namespace script {

namespace {

// Keys are lower case because Lexer::next() looks up the lower-cased spelling. A word listed here
// cannot name a variable or routine, though memberIdent() still accepts it after a dot. Words that
// matter in just one place (on, name, out, set, cdecl, stdcall) are left out on purpose of the
// grammar: they arrive as plain identifiers, and the parser recognises them by their text.
const std::map<std::string, Tok>& reservedWords() {
    static const std::map<std::string, Tok> words = {
        {"and", Tok::And},
        {"array", Tok::Array},
        {"as", Tok::As},
        {"begin", Tok::Begin},
        {"break", Tok::Break},
        {"case", Tok::Case},
        {"const", Tok::Const},
        {"continue", Tok::Continue},
        {"div", Tok::Div},
        {"do", Tok::Do},
        {"downto", Tok::Downto},
        {"else", Tok::Else},
        {"end", Tok::EndKw},
        {"except", Tok::Except},
        {"exit", Tok::Exit},
        {"external", Tok::External},
        {"finally", Tok::Finally},
        {"for", Tok::For},
        {"function", Tok::Function},
        {"if", Tok::If},
        {"in", Tok::In},
        {"is", Tok::Is},
        {"mod", Tok::Mod},
        {"nil", Tok::Nil},
        {"not", Tok::Not},
        {"of", Tok::Of},
        {"or", Tok::Or},
        {"procedure", Tok::Procedure},
        {"program", Tok::Program},
        {"raise", Tok::Raise},
        {"repeat", Tok::Repeat},
        {"shl", Tok::Shl},
        {"shr", Tok::Shr},
        {"then", Tok::Then},
        {"to", Tok::To},
        {"try", Tok::Try},
        {"until", Tok::Until},
        {"var", Tok::Var},
        {"while", Tok::While},
        {"xor", Tok::Xor},
        // Constructs of the Pascal family that this language does not have.
        {"uses", Tok::Unsupported},
        {"with", Tok::Unsupported},
        {"goto", Tok::Unsupported},
        {"label", Tok::Unsupported},
        {"type", Tok::Unsupported},
        {"record", Tok::Unsupported},
        {"class", Tok::Unsupported},
        {"unit", Tok::Unsupported},
    };
    return words;
}

// The cast to unsigned char is needed: a byte above 127 may be a negative char, and passing a
// negative value other than EOF to isalpha is undefined behaviour. The same holds for the other
// character tests of the lexer.
bool identStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool identChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Decimal digits whose value fits in 64 unsigned bits.
bool unsignedLiteral(const std::string& digits, std::uint64_t& v) {
    // The digits are accumulated with overflow-checked steps, so the limit is exact:
    // 18446744073709551615 passes, while for 18446744073709551616 the last step adds 6 to
    // 18446744073709551610, overflows and returns false. After a false result v holds a partial
    // value that must not be used. An empty text also gives false.
    v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        if (__builtin_mul_overflow(v, std::uint64_t(10), &v) ||
            __builtin_add_overflow(v, std::uint64_t(c - '0'), &v))
            return false;
    }
    return !digits.empty();
}

}  // namespace

Lexer::Lexer(const std::string& source) : src_(source) {}

// Skips blanks and comments, then reads the longest token that starts at the current position. At
// the end of the source it returns an End token, and does so again on further calls because the
// position no longer moves. The position, the line and the start of the line live in members,
// reached here through references, so each call resumes where the previous one stopped.
Token Lexer::next() {
    const std::string& src = src_;
    std::size_t& i = i_;
    int& line = line_;
    std::size_t& lineStart = lineStart_;
    const std::size_t n = src.size();
    // Every line feed that is stepped over has to pass through here, inside comments too, or later
    // line and column numbers drift. Columns are counted from lineStart in bytes: with a line feed
    // at offset 9, lineStart becomes 10 and a token at offset 12 gets column 3.
    auto newline = [&](std::size_t at) {
        ++line;
        lineStart = at + 1;
    };
    {
        // Blanks and comments.
        while (i < n) {
            const char c = src[i];
            if (c == '\n') {
                newline(i);
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i;
            } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
                while (i < n && src[i] != '\n') ++i;
            } else if (c == '{') {
                // The opening line is kept because an unterminated comment is noticed at the end
                // of the source, far from the brace that caused it. Comments of this kind do not
                // nest: the first closing brace ends them.
                const int startLine = line;
                ++i;
                while (i < n && src[i] != '}') {
                    if (src[i] == '\n') newline(i);
                    ++i;
                }
                if (i >= n) throw ScriptError("Unterminated comment", startLine);
                ++i;
            } else if (c == '(' && i + 1 < n && src[i + 1] == '*') {
                const int startLine = line;
                // Both opening characters are skipped before the search starts, so the star of the
                // opening cannot also serve in the closing pair: the three characters (*) open a
                // comment and leave it open. The test on i + 1 keeps the look at the second
                // closing character inside the source.
                i += 2;
                while (i + 1 < n && !(src[i] == '*' && src[i + 1] == ')')) {
                    if (src[i] == '\n') newline(i);
                    ++i;
                }
                if (i + 1 >= n) throw ScriptError("Unterminated comment", startLine);
                i += 2;
            } else {
                break;
            }
        }
        Token t;
        // The position is taken after blanks and comments and before the token is read, so it
        // marks the token's first character.
        t.line = line;
        t.col = int(i - lineStart) + 1;
        if (i >= n) {
            t.kind = Tok::End;
            return t;
        }
        const char c = src[i];
        if (identStart(c)) {
            std::size_t j = i;
            while (j < n && identChar(src[j])) ++j;
            // Both spellings are kept: raw as written, for the default entry name of an external
            // routine, and text in lower case, for comparing names and finding reserved words.
            t.raw = src.substr(i, j - i);
            t.text = text::lowerText(t.raw);
            const auto& words = reservedWords();
            const auto w = words.find(t.text);
            t.kind = w == words.end() ? Tok::Ident : w->second;
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
            std::size_t j = i;
            if (c == '$') {
                ++j;
                std::uint64_t v = 0;
                const std::size_t digits = j;
                while (j < n && std::isxdigit(static_cast<unsigned char>(src[j]))) {
                    const char h = char(std::tolower(static_cast<unsigned char>(src[j])));
                    // The test comes before the shift by one hex digit: a value up to
                    // 0x0fffffffffffffff can be multiplied by 16 and take another digit without
                    // leaving 64 bits. Leading zeros therefore cost nothing, and sixteen
                    // significant digits are the most that fit.
                    if (v > 0x0fffffffffffffffULL) throw ScriptError("Number too large", line);
                    v = v * 16 + std::uint64_t(h <= '9' ? h - '0' : h - 'a' + 10);
                    ++j;
                }
                if (j == digits) throw ScriptError("Invalid number", line);
                t.kind = Tok::Integer;
                // The 64 bits are stored as they are and the flag tells how to read them:
                // $FFFFFFFFFFFFFFFF is kept as -1 with unsignedInt set, and $7FFFFFFFFFFFFFFF as a
                // plain signed integer.
                t.ival = std::int64_t(v);
                t.unsignedInt = v > 0x7fffffffffffffffULL;
            } else {
                while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
                bool real = false;
                // A point followed by a digit (not "1..5", not "a[1].x").
                if (j + 1 < n && src[j] == '.' &&
                    std::isdigit(static_cast<unsigned char>(src[j + 1]))) {
                    real = true;
                    ++j;
                    while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
                }
                if (j < n && (src[j] == 'e' || src[j] == 'E')) {
                    // The exponent is looked at through k, and j moves on when a digit is really
                    // there. So 1e+5 is one real number, while in 2e the number ends after the 2
                    // and the letter starts the next token.
                    std::size_t k = j + 1;
                    if (k < n && (src[k] == '+' || src[k] == '-')) ++k;
                    if (k < n && std::isdigit(static_cast<unsigned char>(src[k]))) {
                        real = true;
                        j = k;
                        while (j < n && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
                    }
                }
                const std::string text = src.substr(i, j - i);
                double v = 0;
                bool isInt = false;
                std::int64_t iv = 0;
                if (!Value::parseNumber(text, v, isInt, iv))
                    throw ScriptError("Invalid number: " + text, line);
                std::uint64_t u = 0;
                // The flag real records how the literal was written, so 1e3 and 2.0 stay reals
                // even though their values are whole. Plain digits become a signed integer where
                // they fit, then an unsigned one, and a longer row of digits falls through to a
                // real.
                if (!real && isInt) {
                    t.kind = Tok::Integer;
                    t.ival = iv;
                } else if (!real && unsignedLiteral(text, u)) {
                    // 9223372036854775808 .. 18446744073709551615: a UInt64.
                    t.kind = Tok::Integer;
                    t.ival = std::int64_t(u);
                    t.unsignedInt = true;
                } else {
                    t.kind = Tok::Real;
                    t.rval = v;
                }
            }
            i = j;
        } else if (c == '\'' || c == '#') {
            // 'text' with '' for a quote, #n for the character of code n, joined: 'a'#9'b'.
            std::string s;
            // Pieces that touch are joined into one token; a blank between them ends it. A doubled
            // quote puts one quote into the text, so 'it''s' yields it's, and two quotes alone
            // yield an empty text.
            while (i < n && (src[i] == '\'' || src[i] == '#')) {
                if (src[i] == '\'') {
                    ++i;
                    while (true) {
                        // A quoted piece must close on the line where it starts, so a forgotten
                        // quote is reported there and does not swallow the lines below.
                        if (i >= n || src[i] == '\n')
                            throw ScriptError("Unterminated string", line);
                        if (src[i] == '\'') {
                            if (i + 1 < n && src[i + 1] == '\'') {
                                s += '\'';
                                i += 2;
                                continue;
                            }
                            ++i;
                            break;
                        }
                        s += src[i++];
                    }
                } else {
                    ++i;
                    std::size_t j = i;
                    long code = 0;
                    // At most six digits are read, which keeps code at 999999 or less, well within
                    // a long, and still lets numbers just above 65535 be seen and refused below.
                    while (j < n && std::isdigit(static_cast<unsigned char>(src[j])) && j - i < 6) {
                        code = code * 10 + (src[j] - '0');
                        ++j;
                    }
                    // A 16-bit character; a pair of surrogates written #55357#56832 is the one
                    // character they make, a half alone the replacement character.
                    if (j == i || code > 65535) throw ScriptError("Invalid character code", line);
                    i = j;
                    const bool high = code >= 0xD800 && code <= 0xDBFF;
                    // A high half looks ahead for a second #n without moving i. Only when that one
                    // is a low half are the two combined: #55357#56832 is 0xD83D and 0xDE00,
                    // giving 0x10000 + 0xF400 + 0x200 = 0x1F600. Otherwise i still stands on the
                    // second #, and the outer loop reads it as a character of its own.
                    if (high && i + 1 < n && src[i] == '#') {
                        std::size_t k = i + 1;
                        long low = 0;
                        while (k < n && std::isdigit(static_cast<unsigned char>(src[k])) &&
                               k - i - 1 < 6) {
                            low = low * 10 + (src[k] - '0');
                            ++k;
                        }
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            text::appendCodePoint(
                                s, char32_t(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)));
                            i = k;
                            continue;
                        }
                    }
                    text::appendCodePoint(s, char32_t(code));
                }
            }
            t.kind = Tok::String;
            t.text = s;
        } else {
            // Two-character symbols are tried before single ones, or := would come out as a colon
            // and an equals sign. The length found here both cuts the token's text and moves the
            // position on.
            auto two = [&](char a, char b) { return c == a && i + 1 < n && src[i + 1] == b; };
            std::size_t len = 1;
            if (two(':', '=')) {
                t.kind = Tok::Assign;
                len = 2;
            } else if (two('<', '>')) {
                t.kind = Tok::NotEq;
                len = 2;
            } else if (two('<', '=')) {
                t.kind = Tok::LessEq;
                len = 2;
            } else if (two('>', '=')) {
                t.kind = Tok::GreaterEq;
                len = 2;
            } else if (two('.', '.')) {
                t.kind = Tok::DotDot;
                len = 2;
            } else {
                switch (c) {
                    case '+':
                        t.kind = Tok::Plus;
                        break;
                    case '-':
                        t.kind = Tok::Minus;
                        break;
                    case '*':
                        t.kind = Tok::Star;
                        break;
                    case '/':
                        t.kind = Tok::Slash;
                        break;
                    case '=':
                        t.kind = Tok::Eq;
                        break;
                    case '<':
                        t.kind = Tok::Less;
                        break;
                    case '>':
                        t.kind = Tok::Greater;
                        break;
                    case '(':
                        t.kind = Tok::LParen;
                        break;
                    case ')':
                        t.kind = Tok::RParen;
                        break;
                    case '[':
                        t.kind = Tok::LBracket;
                        break;
                    case ']':
                        t.kind = Tok::RBracket;
                        break;
                    case ',':
                        t.kind = Tok::Comma;
                        break;
                    case ';':
                        t.kind = Tok::Semicolon;
                        break;
                    case ':':
                        t.kind = Tok::Colon;
                        break;
                    case '.':
                        t.kind = Tok::Dot;
                        break;
                    default: {
                        // A control character or a byte of a multi-byte UTF-8 sequence is shown by
                        // its number, such as #195, because alone it would make the message
                        // unreadable or badly encoded.
                        std::string shown(1, c);
                        if (static_cast<unsigned char>(c) < 32 ||
                            static_cast<unsigned char>(c) > 126)
                            shown = "#" + std::to_string(static_cast<unsigned char>(c));
                        throw ScriptError("Illegal character in input: " + shown, line);
                    }
                }
            }
            t.text = src.substr(i, len);
            i += len;
        }
        return t;
    }
}

// Reads the whole source at once, so a lexical error anywhere in it throws and no tokens are
// returned. On success the last token is End, and it is present even for an empty source.
std::vector<Token> tokenize(const std::string& source) {
    std::vector<Token> out;
    Lexer lexer(source);
    do {
        out.push_back(lexer.next());
    } while (out.back().kind != Tok::End);
    return out;
}

// Gives a token as error messages show it. Names and reserved words appear in lower case, because
// text holds the lower-cased spelling; a string appears with its quotes and # codes already
// resolved.
std::string tokenText(const Token& t) {
    switch (t.kind) {
        case Tok::End:
            return "end of file";
        case Tok::String:
            return "'" + t.text + "'";
        case Tok::Integer:
            // An unsigned literal is stored as a signed bit pattern, so without the cast
            // 18446744073709551615 would be shown as -1.
            return t.unsignedInt ? std::to_string(std::uint64_t(t.ival)) : std::to_string(t.ival);
        case Tok::Real:
            return Value::formatReal(t.rval);
        default:
            return "'" + t.text + "'";
    }
}

namespace {

// The deepest nesting of statements and expressions a script may have (the parser and the
// evaluator recurse on it).
constexpr int maxNesting = 200;

// Recursive-descent parser for one source text. Between calls toks_ holds at least two tokens, the
// current one first, and a parsing method is entered with the current token on the first token of
// its construct and leaves it just behind the last. Names are not resolved here: whether a bare
// name is a variable or a call without arguments stays open in the tree.
class Parser {
public:
    // Tokens are read as the parser needs them, so that a script refused early (nested too
    // deeply, say) is refused without reading the rest of it.
    explicit Parser(const std::string& source) : lexer_(source) { fill(2); }

    std::unique_ptr<Program> program() {
        auto prog = std::make_unique<Program>();
        // addRoutine() reaches the program under construction through this pointer, so it has to
        // be set before the first routine is read.
        prog_ = prog.get();
        auto main = node(NodeKind::Block);
        if (is(Tok::Program)) {
            next();
            expectIdent();
            expect(Tok::Semicolon);
        }
        while (!is(Tok::End)) {
            if (is(Tok::Var)) {
                next();
                varSection(main->kids);
            } else if (is(Tok::Const)) {
                next();
                constSection(main->kids);
            } else if (is(Tok::Procedure) || is(Tok::Function)) {
                routine();
            } else if (is(Tok::Begin)) {
                // The main block, or a compound statement among the top-level statements.
                main->kids.push_back(compound());
                if (is(Tok::Dot)) break;  // "end." ends the program; the rest is ignored
                if (!is(Tok::End)) expect(Tok::Semicolon);
            } else if (is(Tok::Semicolon)) {
                next();
            } else {
                main->kids.push_back(statement());
                // The semicolon also guarantees progress. On a stray token such as else,
                // statement() returns an empty statement and consumes nothing; expect() then
                // throws, where the loop would otherwise spin on the same token.
                if (!is(Tok::End)) expect(Tok::Semicolon);
            }
        }
        prog->main = std::move(main);
        return prog;
    }

private:
    void fill(std::size_t count) {
        while (toks_.size() < count) {
            // Past the end the window is padded with copies of End and the lexer is not asked
            // again. That keeps peek() valid on the last token without a bounds check.
            if (!toks_.empty() && toks_.back().kind == Tok::End) {
                toks_.push_back(toks_.back());
            } else {
                toks_.push_back(lexer_.next());
            }
        }
    }
    const Token& cur() const { return toks_.front(); }
    bool is(Tok k) const { return cur().kind == k; }
    // Steps to the following token and returns the one stepped over. The reference points to
    // last_, which the next call overwrites, so callers must use or copy it before they step
    // again. End is put back in place and not removed, so the parser cannot run off the end of the
    // source.
    const Token& next() {
        last_ = std::move(toks_.front());
        if (last_.kind == Tok::End) {
            toks_.front() = last_;
        } else {
            toks_.pop_front();
            fill(2);
        }
        return last_;
    }

    // The position reported is that of the current token. Checks should therefore run before
    // next() steps past the token at fault.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(what, cur().line, cur().col);
    }

    [[noreturn]] void expected(const std::string& what) const {
        fail(what + " expected but " + tokenText(cur()) + " found");
    }

    void expect(Tok k) {
        if (!is(k)) {
            // The cases need no break, because expected() does not return. A token kind without a
            // case here is reported as just "Token", so callers that want a clearer message test
            // for it themselves, as routine() does for begin.
            switch (k) {
                case Tok::Semicolon:
                    expected("';'");
                case Tok::RParen:
                    expected("')'");
                case Tok::RBracket:
                    expected("']'");
                case Tok::Colon:
                    expected("':'");
                case Tok::Assign:
                    expected("':='");
                case Tok::Eq:
                    expected("'='");
                case Tok::Then:
                    expected("'THEN'");
                case Tok::Do:
                    expected("'DO'");
                case Tok::Of:
                    expected("'OF'");
                case Tok::Until:
                    expected("'UNTIL'");
                case Tok::EndKw:
                    expected("'END'");
                case Tok::DotDot:
                    expected("'..'");
                default:
                    expected("Token");
            }
        }
        next();
    }

    std::string expectIdent() {
        if (!is(Tok::Ident)) expected("Identifier");
        return next().text;
    }

    // A name after a dot may be a reserved word (TAnimationType.In).
    std::string memberIdent() {
        // Reserved words pass because their text begins with a letter. Strings have to be excluded
        // by kind, since their text is their content: a.'abc' would otherwise be taken for the
        // member abc. Numbers and End carry no text, and symbols do not begin with a letter.
        if (!is(Tok::Ident) &&
            !(cur().kind != Tok::String && !cur().text.empty() && identStart(cur().text[0])))
            expected("Identifier");
        return next().text;
    }

    // The node takes the line of the current token, so it should be made before next() steps over
    // the keyword or operator it stands for.
    NodeP node(NodeKind k) const {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->line = cur().line;
        return n;
    }

    // Counts one level for as long as the object lives, so early returns release it too. Levels
    // add up faster than brackets: in x := ((1)) each pair of parentheses costs one level for the
    // expression and one for the factor. A top-level assignment starts its right side at level 3,
    // so 98 nested pairs reach 199 and pass, and a 99th reaches 201 and fails.
    struct Depth {
        explicit Depth(Parser& p) : p_(p) {
            if (++p_.depth_ > maxNesting) p_.fail("Statements or expressions nested too deeply");
        }
        ~Depth() { --p_.depth_; }
        Parser& p_;
    };

    void checkUnsupported() const {
        if (is(Tok::Unsupported)) fail("'" + cur().text + "' is not supported by this language");
    }

    // ---- Declarations ----

    NodeP typeSpec() {
        Depth depth(*this);
        auto t = node(NodeKind::TypeSpec);
        // An array node is named "array", holds its bounds as pairs of low and high in kids and
        // its element type in typeNode. array[1..3, 0..4] of byte has four kids; an open array has
        // none. As array is a reserved word, a type with that name is certain to be an array node,
        // and other methods rely on this.
        if (is(Tok::Array)) {
            next();
            t->name = "array";
            if (is(Tok::LBracket)) {
                next();
                while (true) {
                    t->kids.push_back(expression());
                    expect(Tok::DotDot);
                    t->kids.push_back(expression());
                    if (!is(Tok::Comma)) break;
                    next();
                }
                expect(Tok::RBracket);
                // The limit applies to one pair of brackets; arrays of arrays are nested nodes,
                // each checked separately.
                if (t->kids.size() > 4) fail("Arrays have one or two dimensions");
            }
            expect(Tok::Of);
            t->typeNode = typeSpec();
            return t;
        }
        checkUnsupported();
        if (is(Tok::Ident) && cur().text == "set" && peek() == Tok::Of)
            fail("A set type (set of ...) is not supported by this language");
        t->name = expectIdent();
        return t;
    }

    // Top-level sections end where the statements begin: "x := 1" after "var y;" is a statement.
    Tok peek() const { return toks_[1].kind; }
    // One token of lookahead decides whether the section goes on. After var, an identifier
    // followed by a comma, colon, semicolon or equals sign is a further declaration; the semicolon
    // counts because varSection() lets a variable have no type. After const, just the colon and
    // the equals sign continue the section.
    bool declarationFollows(bool isConst) const {
        if (!is(Tok::Ident)) return false;
        const Tok k = peek();
        if (isConst) return k == Tok::Eq || k == Tok::Colon;
        return k == Tok::Comma || k == Tok::Colon || k == Tok::Semicolon || k == Tok::Eq;
    }

    void varSection(std::vector<NodeP>& out) {
        if (!is(Tok::Ident)) expected("Identifier");
        // Names are gathered first, since their common type follows them. Type and initial value
        // are both optional; the value, if present, becomes the declaration's only child.
        do {
            std::vector<NodeP> decls;
            while (true) {
                auto d = node(NodeKind::VarDecl);
                d->name = expectIdent();
                decls.push_back(std::move(d));
                if (!is(Tok::Comma)) break;
                next();
            }
            NodeP type;
            if (is(Tok::Colon)) {
                next();
                type = typeSpec();
            }
            NodeP init;
            if (is(Tok::Eq)) {
                if (decls.size() != 1) fail("Only one variable can be initialized");
                next();
                init = expression();
            }
            expect(Tok::Semicolon);
            // Each declaration owns its nodes, so a, b: array[1..n] of byte needs a copy of the
            // type for each name. The initial value can be moved inside the loop because the check
            // above has limited it to a single name; with two, the second would get an empty
            // pointer.
            for (auto& d : decls) {
                if (type) d->typeNode = cloneType(*type);
                if (init) d->kids.push_back(std::move(init));
                out.push_back(std::move(d));
            }
        } while (declarationFollows(false));
    }

    static NodeP cloneType(const Node& t) {
        // Type nodes hold names and the expressions of array bounds, cloned here whole (every
        // field the parser sets: a Binary node without its operators would be read past them).
        auto c = std::make_unique<Node>();
        c->kind = t.kind;
        c->line = t.line;
        c->op = t.op;
        c->down = t.down;
        c->call = t.call;
        c->name = t.name;
        c->ops = t.ops;
        c->value = t.value;
        // Children are followed without a null test. That holds because a type contains just types
        // and expressions, and the expression methods put no null among the children. A field
        // newly set by the parser on such nodes must be copied here as well.
        for (const auto& k : t.kids) c->kids.push_back(cloneType(*k));
        if (t.elseBranch) c->elseBranch = cloneType(*t.elseBranch);
        if (t.typeNode) c->typeNode = cloneType(*t.typeNode);
        return c;
    }

    void constSection(std::vector<NodeP>& out) {
        if (!is(Tok::Ident)) expected("Identifier");
        // The value is kept as an expression in kids, not computed, so a constant may be written
        // in terms of others. A type is optional and is stored next to it.
        do {
            auto d = node(NodeKind::ConstDecl);
            d->name = expectIdent();
            if (is(Tok::Colon)) {
                next();
                d->typeNode = typeSpec();
                if (d->typeNode->name == "array")
                    fail("A typed array constant is not supported by this language");
            }
            expect(Tok::Eq);
            d->kids.push_back(expression());
            expect(Tok::Semicolon);
            out.push_back(std::move(d));
        } while (declarationFollows(true));
    }

    // Reads a heading and then either an external clause or local var and const sections followed
    // by a begin block. A heading with neither is refused, so there are no forward declarations.
    // The routine is entered in the program at the very end, which means that a syntax error in
    // its body is reported before a duplicate name.
    void routine() {
        auto r = std::make_unique<Routine>();
        r->isFunction = is(Tok::Function);
        r->line = cur().line;
        next();
        // The spelling as written has to be saved before expectIdent() steps over the token and
        // returns the lower-cased name.
        routineRaw_ = cur().raw;
        r->name = expectIdent();
        if (is(Tok::LParen)) {
            next();
            if (!is(Tok::RParen)) {
                while (true) {
                    bool byRef = false;
                    if (is(Tok::Var)) {
                        byRef = true;
                        next();
                    } else if (is(Tok::Const)) {
                        // A const parameter is recorded like a plain value parameter: byRef stays
                        // false and nothing else marks it.
                        next();
                    } else if (is(Tok::Ident) && cur().text == "out" && peek() == Tok::Ident) {
                        // The word is refused only when another name follows, so a parameter that
                        // is itself called out remains possible, as in (out: integer).
                        fail("An out parameter is not supported by this language");
                    }
                    std::vector<std::string> names{expectIdent()};
                    while (is(Tok::Comma)) {
                        next();
                        names.push_back(expectIdent());
                    }
                    std::string type, element;
                    int arrayDims = 0;
                    if (is(Tok::Colon)) {
                        next();
                        const NodeP spec = typeSpec();
                        type = spec->name;
                        const Node* t = spec.get();
                        // Walks down the nested array types and adds up their dimensions; an open
                        // array has no bounds and counts as one. For array of array[1..3, 0..4] of
                        // double the levels give 1 and 2, so arrayDims is 3, and the walk stops at
                        // double, which becomes element. The bounds themselves are not kept. A
                        // type that is no array leaves arrayDims at 0 and element empty.
                        for (; t && t->name == "array"; t = t->typeNode.get())
                            arrayDims += std::max<int>(1, int(t->kids.size() / 2));
                        if (t && arrayDims > 0) element = t->name;
                    }
                    if (is(Tok::Eq))
                        fail("A default value of a parameter is not supported by this language");
                    for (auto& nm : names)
                        r->params.push_back({nm, byRef, type, arrayDims, element});
                    if (!is(Tok::Semicolon)) break;
                    next();
                }
            }
            expect(Tok::RParen);
        }
        // The result type may be missing, in which case resultType stays empty. For a procedure
        // the colon is not accepted and fails at the semicolon below.
        if (r->isFunction && is(Tok::Colon)) {
            next();
            r->resultType = typeSpec()->name;
        }
        expect(Tok::Semicolon);
        callingConvention();
        if (is(Tok::External)) {
            externalClause(*r);
            addRoutine(std::move(r));
            return;
        }
        while (true) {
            if (is(Tok::Var)) {
                next();
                varSection(r->decls);
            } else if (is(Tok::Const)) {
                next();
                constSection(r->decls);
            } else if (is(Tok::Procedure) || is(Tok::Function)) {
                fail("Nested procedures and functions are not supported");
            } else {
                break;
            }
        }
        if (!is(Tok::Begin)) expected("'BEGIN'");
        ++routineDepth_;
        r->body = compound();
        --routineDepth_;
        expect(Tok::Semicolon);
        addRoutine(std::move(r));
    }

    void addRoutine(std::unique_ptr<Routine> r) {
        // Names are already in lower case here, so Foo and FOO collide. The error carries the line
        // of the heading, because the current token is by now behind the whole routine.
        for (const auto& other : prog_->routines)
            if (other->name == r->name)
                throw ScriptError("Identifier redeclared: " + r->name, r->line);
        prog_->routines.push_back(std::move(r));
    }

    // "cdecl;" or "stdcall;" after a heading: one calling convention on this platform.
    void callingConvention() {
        // The words are read and dropped; nothing in the tree records them. They are looked for
        // before and after the external clause, since both orders are accepted.
        while (is(Tok::Ident) && (cur().text == "cdecl" || cur().text == "stdcall")) {
            next();
            expect(Tok::Semicolon);
        }
    }

    // external 'library' [name 'entry']; the entry defaults to the routine's name as written.
    void externalClause(Routine& r) {
        next();
        if (!is(Tok::String)) expected("Library name");
        r.isExternal = true;
        r.library = next().text;
        r.entry = routineRaw_;
        if (is(Tok::Ident) && cur().text == "name") {
            next();
            if (!is(Tok::String)) expected("Routine name");
            r.entry = next().text;
        }
        expect(Tok::Semicolon);
        callingConvention();
    }

    // ---- Statements ----

    NodeP compound() {
        Depth depth(*this);
        auto b = node(NodeKind::Block);
        expect(Tok::Begin);
        statementList(b->kids);
        // statementList() stops at the first token that is neither part of a statement nor a
        // semicolon, so the usual cause of a missing end here is a forgotten separator. For begin
        // a b end the message is therefore that ';' was expected but 'b' found.
        if (!is(Tok::EndKw)) expected("';'");
        next();
        return b;
    }

    bool endsList() const {
        return is(Tok::EndKw) || is(Tok::Until) || is(Tok::Else) || is(Tok::End);
    }

    // try statements except handlers end | try statements finally statements end. The
    // handlers are "on [name:] class do statement" separated by semicolons, with an else part,
    // or statements that handle every exception.
    NodeP tryStatement() {
        // Children are laid out by kind. The protected block comes first in both; TryFinally has
        // the final block second. TryExcept has either OnHandler nodes, with an optional else part
        // in elseBranch, or a single Block that handles everything, so the kind of the second
        // child tells the two forms apart.
        auto s = node(NodeKind::TryExcept);
        next();
        auto body = node(NodeKind::Block);
        statementList(body->kids);
        s->kids.push_back(std::move(body));
        if (is(Tok::Finally)) {
            s->kind = NodeKind::TryFinally;
            auto fin = node(NodeKind::Block);
            next();
            statementList(fin->kids);
            s->kids.push_back(std::move(fin));
            expect(Tok::EndKw);
            return s;
        }
        if (!is(Tok::Except)) expected("'EXCEPT' or 'FINALLY'");
        next();
        // Raised for handlers and the else part but not for the protected block, so a bare raise
        // directly in an outermost try block is refused. A try nested inside a handler keeps the
        // outer count.
        ++exceptDepth_;
        if (handlerFollows()) {
            while (handlerFollows()) {
                auto h = node(NodeKind::OnHandler);
                next();
                // The first name is a class unless a colon follows, which turns it into the
                // variable: on E: EAbort do gives name "e" and class "eabort". The class goes into
                // value because name is taken by the variable, which stays empty if there is none.
                std::string cls = expectIdent();
                if (is(Tok::Colon)) {
                    next();
                    h->name = cls;
                    cls = expectIdent();
                }
                h->value = Value::string(cls);
                expect(Tok::Do);
                h->kids.push_back(statement());
                s->kids.push_back(std::move(h));
                // A semicolon may be followed by another handler, by else or by end, so the loop
                // condition is tested again after it. An else directly behind an if statement in a
                // handler belongs to that if, because statement() takes it first.
                if (!is(Tok::Semicolon)) break;
                next();
            }
            if (is(Tok::Else)) {
                auto e = node(NodeKind::Block);
                next();
                statementList(e->kids);
                s->elseBranch = std::move(e);
            }
        } else {
            auto all = node(NodeKind::Block);
            statementList(all->kids);
            s->kids.push_back(std::move(all));
        }
        --exceptDepth_;
        expect(Tok::EndKw);
        return s;
    }

    // "on" is no reserved word: "on E: ..." and "on EClass do" start a handler.
    bool handlerFollows() const {
        return is(Tok::Ident) && cur().text == "on" && peek() == Tok::Ident;
    }

    void statementList(std::vector<NodeP>& out) {
        while (true) {
            // A semicolon separates statements, so one before the closing word is followed by an
            // empty statement: begin a; end gives two children. The list therefore holds at least
            // one node, and the evaluator has to accept Empty.
            out.push_back(statement());
            if (!is(Tok::Semicolon)) break;
            next();
        }
    }

    NodeP statement() {
        Depth depth(*this);
        checkUnsupported();
        switch (cur().kind) {
            case Tok::Begin:
                return compound();
            case Tok::If: {
                auto s = node(NodeKind::If);
                next();
                s->kids.push_back(expression());
                expect(Tok::Then);
                s->kids.push_back(statement());
                // The children are the condition, the statement and, if present, the else
                // statement. The innermost call sees an else first, so in if a then if b then x
                // else y the else belongs to the test of b.
                if (is(Tok::Else)) {
                    next();
                    s->kids.push_back(statement());
                }
                return s;
            }
            case Tok::While: {
                auto s = node(NodeKind::While);
                next();
                s->kids.push_back(expression());
                expect(Tok::Do);
                // Raised around the body alone, which is where break and continue may stand.
                // Routines are read just from the top level, where the count is 0, so a routine
                // body cannot break out of a loop around it.
                ++loopDepth_;
                s->kids.push_back(statement());
                --loopDepth_;
                return s;
            }
            case Tok::Repeat: {
                auto s = node(NodeKind::Repeat);
                next();
                // The condition is written last but has to be the first child, as it is for while.
                // The empty slot reserves its place before the statements are appended and is
                // filled once until has been read.
                s->kids.push_back(nullptr);
                ++loopDepth_;
                statementList(s->kids);
                --loopDepth_;
                expect(Tok::Until);
                s->kids[0] = expression();
                return s;
            }
            case Tok::For: {
                auto s = node(NodeKind::For);
                next();
                s->name = expectIdent();
                expect(Tok::Assign);
                // Start value, end value and body become children 0, 1 and 2, while the loop
                // variable is kept by name and the direction in down. The variable must be a plain
                // identifier; a member or an array element fails at the := above.
                s->kids.push_back(expression());
                if (is(Tok::Downto)) {
                    s->down = true;
                    next();
                } else if (is(Tok::To)) {
                    next();
                } else {
                    expected("'TO' or 'DOWNTO'");
                }
                s->kids.push_back(expression());
                expect(Tok::Do);
                ++loopDepth_;
                s->kids.push_back(statement());
                --loopDepth_;
                return s;
            }
            case Tok::Case:
                return caseStatement();
            case Tok::Try:
                return tryStatement();
            case Tok::Raise: {
                auto s = node(NodeKind::Raise);
                next();
                // These are the tokens that can follow a complete statement. Seeing one means that
                // raise has no operand and re-raises the current exception, which makes sense just
                // while one is being handled; the node then has no children.
                if (is(Tok::Semicolon) || endsList() || is(Tok::Except) || is(Tok::Finally)) {
                    if (exceptDepth_ == 0)
                        fail("Re-raising an exception is only allowed in an exception handler");
                } else {
                    s->kids.push_back(expression());
                }
                return s;
            }
            case Tok::Break:
            case Tok::Continue: {
                if (loopDepth_ == 0)
                    fail(std::string(is(Tok::Break) ? "BREAK" : "CONTINUE") + " outside a loop");
                auto s = node(is(Tok::Break) ? NodeKind::Break : NodeKind::Continue);
                next();
                return s;
            }
            case Tok::Exit: {
                auto s = node(NodeKind::Exit);
                next();
                return s;
            }
            case Tok::Semicolon:
            case Tok::EndKw:
            case Tok::Until:
            case Tok::Else:
            case Tok::End:
            case Tok::Except:
            case Tok::Finally:
                // The token is left in place, since it belongs to the enclosing construct, which
                // checks it. This covers a semicolon after another, begin end, and an if with
                // nothing between then and else.
                return node(NodeKind::Empty);
            case Tok::Ident:
            case Tok::Array:
            case Tok::LParen: {
                // Whether this is an assignment or a call shows only behind the target, which may
                // span several lines, so the line of its first token is saved for the node.
                auto line = cur().line;
                NodeP target = is(Tok::LParen) ? parenthesized() : designator();
                if (is(Tok::Assign)) {
                    // A name, an indexed element or a member without an argument list can be
                    // assigned to. A call such as f(x) := 1 and a parenthesised sum are refused
                    // here.
                    if (target->kind != NodeKind::Name && target->kind != NodeKind::Index &&
                        !(target->kind == NodeKind::Member && !target->call))
                        fail("Left side cannot be assigned to");
                    auto s = node(NodeKind::Assign);
                    s->line = line;
                    next();
                    s->kids.push_back(std::move(target));
                    s->kids.push_back(expression());
                    return s;
                }
                // A bare name or member is a call without arguments, so it may stand alone. An
                // indexing or an operator expression does nothing as a statement, and the message
                // asks for the := that would complete it.
                if (target->kind != NodeKind::Name && target->kind != NodeKind::Call &&
                    target->kind != NodeKind::Member)
                    expected("':='");
                auto s = node(NodeKind::CallStmt);
                s->line = line;
                s->kids.push_back(std::move(target));
                return s;
            }
            default:
                expected("Statement");
        }
    }

    NodeP caseStatement() {
        auto s = node(NodeKind::Case);
        next();
        s->kids.push_back(expression());
        expect(Tok::Of);
        // The test at the top lets a semicolon stand before else or end, and accepts a case with
        // no branches at all.
        while (!is(Tok::Else) && !is(Tok::EndKw)) {
            auto b = node(NodeKind::CaseBranch);
            while (true) {
                // In a branch the labels come first and the statement is the last child: 1, 3..5:
                // a gives the literal 1, a Range of 3 and 5, and the call of a. Neither .. nor the
                // colon is an operator, so expression() stops in front of them.
                auto lo = expression();
                if (is(Tok::DotDot)) {
                    auto r = node(NodeKind::Range);
                    next();
                    r->kids.push_back(std::move(lo));
                    r->kids.push_back(expression());
                    b->kids.push_back(std::move(r));
                } else {
                    b->kids.push_back(std::move(lo));
                }
                if (!is(Tok::Comma)) break;
                next();
            }
            expect(Tok::Colon);
            b->kids.push_back(statement());
            s->kids.push_back(std::move(b));
            if (!is(Tok::Semicolon)) break;
            next();
        }
        if (is(Tok::Else)) {
            auto e = node(NodeKind::Block);
            next();
            statementList(e->kids);
            s->elseBranch = std::move(e);
        }
        expect(Tok::EndKw);
        return s;
    }

    // ---- Expressions ----

    static bool relational(Tok k) {
        // The three operator tests define the precedence, from loosest to tightest: relational,
        // additive with or and xor, multiplicative with and, shl, shr and as. Moving a token
        // between them changes how existing scripts group.
        return k == Tok::Eq || k == Tok::NotEq || k == Tok::Less || k == Tok::Greater ||
               k == Tok::LessEq || k == Tok::GreaterEq || k == Tok::In || k == Tok::Is;
    }
    static bool additive(Tok k) {
        return k == Tok::Plus || k == Tok::Minus || k == Tok::Or || k == Tok::Xor;
    }
    static bool multiplicative(Tok k) {
        return k == Tok::Star || k == Tok::Slash || k == Tok::Div || k == Tok::Mod ||
               k == Tok::And || k == Tok::Shl || k == Tok::Shr || k == Tok::As;
    }

    // One precedence level: a chain of operands joined by its operators, read in a loop and
    // kept flat (one node), so that a sum of thousands of terms needs no deep recursion.
    template <typename Operand>
    NodeP chain(bool (*isOp)(Tok), Operand operand, bool once) {
        NodeP a = (this->*operand)();
        // A lone operand is returned as it is, without a node around it. Otherwise ops[i] stands
        // between kids[i] and kids[i + 1], so there is one child more than operators: a - b + c
        // has three children with Minus and Plus, and has to be evaluated from left to right.
        if (!isOp(cur().kind)) return a;
        auto n = std::make_unique<Node>();
        n->kind = NodeKind::Binary;
        n->line = cur().line;
        n->kids.push_back(std::move(a));
        do {
            n->ops.push_back(next().kind);
            n->kids.push_back((this->*operand)());
        } while (!once && isOp(cur().kind));
        return n;
    }

    NodeP expression() {
        Depth depth(*this);
        // Just one relational operator is taken, so a < b < c leaves the second one for the
        // caller, which rejects it. Since and binds tighter, x > 0 and y > 0 reads as x > (0 and
        // y) and fails at the second >; the comparisons need parentheses.
        return chain(relational, &Parser::simpleExpression, true);
    }

    NodeP simpleExpression() { return chain(additive, &Parser::term, false); }

    NodeP term() { return chain(multiplicative, &Parser::factor, false); }

    NodeP factor() {
        Depth depth(*this);
        checkUnsupported();
        switch (cur().kind) {
            case Tok::Integer: {
                auto n = node(NodeKind::Literal);
                // The reference is to last_, so the value must be taken before another call of
                // next().
                const Token& t = next();
                n->value = t.unsignedInt ? Value::unsignedInteger(std::uint64_t(t.ival))
                                         : Value::integer(t.ival);
                return n;
            }
            case Tok::Real: {
                auto n = node(NodeKind::Literal);
                n->value = Value::real(next().rval);
                return n;
            }
            case Tok::String: {
                auto n = node(NodeKind::Literal);
                n->value = Value::string(next().text);
                return n;
            }
            case Tok::LParen:
                return parenthesized();
            case Tok::Not:
            case Tok::Minus:
            case Tok::Plus: {
                auto n = node(NodeKind::Unary);
                // The operand is a factor, so a prefix operator binds tighter than the binary
                // ones: -a * b is (-a) * b, and not a = b is (not a) = b. A negative number is no
                // literal of its own but a Minus node over a positive one.
                n->op = next().kind;
                n->kids.push_back(factor());
                return n;
            }
            case Tok::Ident: {
                // The lexer delivers these two as identifiers, so they must be caught before
                // designator() would make plain names of them.
                if (cur().text == "true" || cur().text == "false") {
                    auto n = node(NodeKind::Literal);
                    n->value = Value::boolean(next().text == "true");
                    return n;
                }
                return designator();
            }
            case Tok::Array:
                return designator();
            case Tok::Nil: {
                auto n = node(NodeKind::Literal);
                next();
                n->value = Value::nil();
                return n;
            }
            case Tok::LBracket:
                return setLiteral();
            default:
                expected("Expression");
        }
    }

    // [a, b, c..d]; [] is the empty set.
    NodeP setLiteral() {
        // A bracket is a set just where an operand may begin; directly behind a name or a closing
        // parenthesis, selectors() takes it as an index. The children are single values and Range
        // nodes in written order, with duplicates kept.
        auto n = node(NodeKind::SetLiteral);
        next();
        if (!is(Tok::RBracket)) {
            while (true) {
                auto lo = expression();
                if (is(Tok::DotDot)) {
                    auto r = node(NodeKind::Range);
                    next();
                    r->kids.push_back(std::move(lo));
                    r->kids.push_back(expression());
                    n->kids.push_back(std::move(r));
                } else {
                    n->kids.push_back(std::move(lo));
                }
                if (!is(Tok::Comma)) break;
                next();
            }
        }
        expect(Tok::RBracket);
        return n;
    }

    // name or name(args), then its selections. Each selection counts as one level of nesting.
    NodeP designator() {
        const int line = cur().line;
        std::string name;
        // The word array is reserved, so it cannot come through expectIdent(). In an expression it
        // must be followed by parentheses and yields an ordinary Call named "array" whose
        // arguments are its children.
        if (is(Tok::Array)) {
            next();
            name = "array";
            if (!is(Tok::LParen)) expected("'('");
        } else {
            name = expectIdent();
        }
        NodeP n;
        if (is(Tok::LParen)) {
            // Parentheses make a Call even when empty, so f() and f differ in the tree: the latter
            // is a Name.
            n = node(NodeKind::Call);
            n->line = line;
            n->name = name;
            next();
            if (!is(Tok::RParen)) {
                while (true) {
                    n->kids.push_back(expression());
                    if (!is(Tok::Comma)) break;
                    next();
                }
            }
            expect(Tok::RParen);
        } else {
            n = node(NodeKind::Name);
            n->line = line;
            n->name = name;
        }
        return selectors(std::move(n));
    }

    // (expression), then selections as after a name: (Sender as TButton).Caption.
    NodeP parenthesized() {
        next();
        NodeP e = expression();
        expect(Tok::RParen);
        // Parentheses leave no node of their own; they show in the shape of the tree, as (a - b) -
        // c keeps its inner Binary node where a - b - c is one flat node.
        return selectors(std::move(e));
    }

    // Any number of [i] or [i, j] indexings and .member or .member(args) selections of n.
    NodeP selectors(NodeP n) {
        int selections = 0;
        while (is(Tok::LBracket) || is(Tok::Dot)) {
            // The loop itself does not recurse, but each selection wraps the previous node, so
            // a.b.c is as deep as nested parentheses for whoever walks the tree. Hence the count
            // is added to the current depth: at level 3, 197 selections pass and the next one
            // fails.
            if (depth_ + ++selections > maxNesting)
                fail("Statements or expressions nested too deeply");
            if (is(Tok::Dot)) {
                auto m = node(NodeKind::Member);
                next();
                m->name = memberIdent();
                // Child 0 is the object and the arguments follow it. The call flag keeps m() apart
                // from m, which have the same children, and it decides whether the member can be
                // assigned to.
                m->kids.push_back(std::move(n));
                if (is(Tok::LParen)) {
                    m->call = true;
                    next();
                    if (!is(Tok::RParen)) {
                        while (true) {
                            m->kids.push_back(expression());
                            if (!is(Tok::Comma)) break;
                            next();
                        }
                    }
                    expect(Tok::RParen);
                }
                n = std::move(m);
                continue;
            }
            auto ix = node(NodeKind::Index);
            next();
            ix->kids.push_back(std::move(n));
            while (true) {
                ix->kids.push_back(expression());
                if (!is(Tok::Comma)) break;
                next();
            }
            expect(Tok::RBracket);
            // Child 0 is the array, so three children mean two indices. The form a[1][2] makes two
            // nested Index nodes with two children each and is not affected by this limit.
            if (ix->kids.size() > 3) fail("Arrays have one or two dimensions");
            n = std::move(ix);
        }
        return n;
    }

    Lexer lexer_;
    std::deque<Token> toks_;  // the current token and the next
    Token last_;              // the token next() stepped over
    // Current nesting, maintained by Depth and read by selectors().
    int depth_ = 0;
    // Number of loop bodies around the current token; break and continue need at least one.
    int loopDepth_ = 0;
    int routineDepth_ = 0;
    int exceptDepth_ = 0;     // inside an except part: a bare raise re-raises
    std::string routineRaw_;  // the name of the routine being read, as written
    // Not owned: points into the program that program() is building and will hand to its caller.
    Program* prog_ = nullptr;
};

}  // namespace

// Parses a complete script and gives the caller ownership of the tree. On a lexical or syntax
// error ScriptError leaves this function and the partly built tree is freed. An empty source is
// valid and yields a main block without children.
std::unique_ptr<Program> parseProgram(const std::string& source) {
    Parser p(source);
    return p.program();
}

}  // namespace script
