// The form definition parser: plain C++ from text to a tree of nodes.
#include "FormDefinition.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace formlib {

namespace {

// Only letters and the underscore may start an identifier, so "2abc" reads as a number and a value
// that starts with a digit is never taken for an identifier.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// After the first character, digits, underscores and dots are also allowed, so "a.b_1" is read as
// one identifier.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
// The carriage return counts as a blank, so a definition with CRLF line ends parses like one with
// LF ends: the '\r' left at the end of each line is skipped.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Reads the text one line at a time; pos_ is the read position inside lineText_, and each Read
// method advances it past what it took.
class TParser {
public:
    TParser(const std::string& text, const std::string& formName) : text_(text), formName_(formName) {}

    // Builds the tree with a stack of the nodes still waiting for their "end": a property goes to
    // the innermost open node, and a kind line adds a child to it and opens that child.
    TDefNode Parse() {
        std::vector<TDefNode*> open;
        TDefNode root;
        bool rootSeen = false;
        bool rootClosed = false;
        while (NextLine()) {
            std::string first = ReadIdentifier();
            if (first.empty()) Fail("expected a kind, a property or 'end'");
            SkipBlanks();
            // Once the form's own "end" has been read, any further line that holds more than
            // blanks or a comment is an error.
            if (rootClosed) Fail("text after the form's 'end'");
            if (Peek() == '=') {
                if (open.empty()) Fail("property '" + first + "' outside the form");
                ++pos_;
                TDefProperty property;
                property.name = first;
                property.line = line_;
                ReadValues(property);
                // Properties keep their order, and a repeated name is kept as a second entry
                // rather than merged, which lets "Line = ..." lines add up.
                open.back()->properties.push_back(std::move(property));
            } else if (first == "end") {
                ExpectLineEnd();
                if (open.empty()) Fail("'end' without a control");
                open.pop_back();
                // The root's "end" empties the stack; rootClosed then turns any later item into an
                // error.
                if (open.empty()) rootClosed = true;
            } else {
                std::string name = ReadIdentifier();
                if (name.empty()) Fail("expected the name of the " + first);
                ExpectLineEnd();
                TDefNode node;
                node.kind = first;
                node.name = name;
                node.line = line_;
                if (!rootSeen) {
                    if (first != "form") Fail("the definition must start with 'form'");
                    // From here on, errors name the form by the name written in the definition
                    // instead of the name passed to the parser.
                    formName_ = name;
                    root = std::move(node);
                    rootSeen = true;
                    open.push_back(&root);
                } else {
                    if (open.empty()) Fail("text after the form's 'end'");
                    open.back()->children.push_back(std::move(node));
                    // The pointer into children stays valid because only the node on top of the
                    // stack ever gets children appended, and every pointer below it points into a
                    // vector that does not grow until that node is popped.
                    open.push_back(&open.back()->children.back());
                }
            }
        }
        if (!rootSeen) Fail("the definition has no form");
        // An unclosed control is reported at the line where it was opened; the innermost one is
        // named.
        if (!open.empty()) FailAt(open.back()->line, "missing 'end' of " + open.back()->name);
        return root;
    }

private:
    // Moves to the next line that holds more than blanks or a comment; false at the end of the text.
    bool NextLine() {
        // Every '\n' ends a line, blank and comment lines included, so line_ matches the line
        // number in the text; text ending in '\n' yields one last empty line, which is skipped.
        while (next_ <= text_.size() && !finished_) {
            size_t end = text_.find('\n', next_);
            if (end == std::string::npos) {
                end = text_.size();
                finished_ = true;
            }
            lineText_ = text_.substr(next_, end - next_);
            next_ = end + 1;
            ++line_;
            pos_ = 0;
            SkipBlanks();
            // A '#' starts a comment only as the first non-blank character; elsewhere on a line it
            // is an unexpected character.
            if (!AtLineEnd() && Peek() != '#') return true;
        }
        return false;
    }

    char Peek() const { return pos_ < lineText_.size() ? lineText_[pos_] : '\0'; }
    bool AtLineEnd() const { return pos_ >= lineText_.size(); }

    void SkipBlanks() {
        while (pos_ < lineText_.size() && IsBlank(lineText_[pos_])) ++pos_;
    }

    void ExpectLineEnd() {
        SkipBlanks();
        if (!AtLineEnd()) Fail("unexpected text '" + lineText_.substr(pos_) + "'");
    }

    // Returns an empty string without moving past the blanks' end when no identifier starts here,
    // which is how callers detect a missing kind or name.
    std::string ReadIdentifier() {
        SkipBlanks();
        size_t start = pos_;
        if (!IsIdentifierStart(Peek())) return {};
        while (pos_ < lineText_.size() && IsIdentifierChar(lineText_[pos_])) ++pos_;
        return lineText_.substr(start, pos_ - start);
    }

    // Values are separated by blanks or commas, so "biSystemMenu biMinimize" and "biSystemMenu,
    // biMinimize" give the same two values; with '[' they must end with ']' on the same line, and
    // "[]" gives none.
    void ReadValues(TDefProperty& property) {
        SkipBlanks();
        if (AtLineEnd()) Fail("property '" + property.name + "' has no value");
        bool bracket = false;
        if (Peek() == '[') {
            bracket = true;
            ++pos_;
        }
        for (;;) {
            SkipBlanks();
            if (bracket && Peek() == ']') {
                ++pos_;
                // Nothing but blanks may follow the closing bracket.
                ExpectLineEnd();
                return;
            }
            if (AtLineEnd()) {
                if (bracket) Fail("missing ']'");
                return;
            }
            property.values.push_back(ReadValue());
            SkipBlanks();
            if (Peek() == ',') ++pos_;
        }
    }

    TDefValue ReadValue() {
        TDefValue value;
        char c = Peek();
        if (c == '"') {
            value.kind = TDefValue::Kind::String;
            value.text = ReadString();
        } else if (c == '$') {
            ++pos_;
            size_t start = pos_;
            while (pos_ < lineText_.size() && std::isxdigit(static_cast<unsigned char>(lineText_[pos_])))
                ++pos_;
            std::string digits = lineText_.substr(start, pos_ - start);
            // At most eight hex digits are read, so the value always fits in 32 bits and strtoull
            // cannot overflow; "$0000FF" gives 255.
            if (digits.empty() || digits.size() > 8) Fail("bad hexadecimal value '$" + digits + "'");
            value.kind = TDefValue::Kind::Integer;
            value.integer = static_cast<long long>(std::strtoull(digits.c_str(), nullptr, 16));
            CheckValueEnd();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = pos_;
            if (c == '-') ++pos_;
            while (pos_ < lineText_.size() && std::isdigit(static_cast<unsigned char>(lineText_[pos_])))
                ++pos_;
            std::string digits = lineText_.substr(start, pos_ - start);
            // A minus sign needs digits after it: "-5" gives -5, while "-" or "-x" fails here.
            if (digits == "-") Fail("bad number '-'");
            errno = 0;
            value.integer = std::strtoll(digits.c_str(), nullptr, 10);
            // errno is cleared first so that only this strtoll call can set ERANGE, as it does for
            // a number beyond the long long range such as twenty nines.
            if (errno == ERANGE) Fail("number out of range '" + digits + "'");
            value.kind = TDefValue::Kind::Integer;
            CheckValueEnd();
        } else if (IsIdentifierStart(c)) {
            value.kind = TDefValue::Kind::Identifier;
            value.text = ReadIdentifier();
            CheckValueEnd();
        } else {
            Fail(std::string("unexpected character '") + c + "'");
        }
        return value;
    }

    // A value must be followed by a blank, a comma, ']' or the line end, so "12px" fails with
    // unexpected text 'px' instead of quietly reading 12.
    void CheckValueEnd() {
        char c = Peek();
        if (!AtLineEnd() && !IsBlank(c) && c != ',' && c != ']') {
            Fail("unexpected text '" + lineText_.substr(pos_) + "'");
        }
    }

    std::string ReadString() {
        ++pos_;  // the opening quote
        std::string text;
        for (;;) {
            if (AtLineEnd()) Fail("unterminated string");
            char c = lineText_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (AtLineEnd()) Fail("unterminated string");
            char escape = lineText_[pos_++];
            switch (escape) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            default:
                Fail(std::string("unknown escape '\\") + escape + "'");
            }
        }
        CheckValueEnd();
        return text;
    }

    // Errors always carry the line being read, and they name the form as in EFormDefinitionError's
    // documented message.
    [[noreturn]] void Fail(const std::string& message) const { FailAt(line_, message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const {
        throw EFormDefinitionError("Form " + formName_ + ", line " + std::to_string(line) + ": " + message);
    }

    const std::string& text_;
    std::string formName_;
    size_t next_ = 0;
    bool finished_ = false;
    int line_ = 0;
    std::string lineText_;
    size_t pos_ = 0;
};

}  // namespace

TDefNode ParseFormDefinition(const std::string& text, const std::string& formName) {
    // The parser keeps a reference to text, which is valid here because the temporary lives until
    // Parse returns.
    return TParser(text, formName).Parse();
}

}  // namespace formlib
