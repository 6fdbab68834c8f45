/*
 * Parses the engine's line-based script text and applies each command to an EngineScript.
 * applyScriptText splits the text at newlines and skips blank and # lines. tokenize turns each
 * remaining line into bare words and quoted texts, and applyCommand checks the argument counts and
 * numbers, then writes the matching script fields. Each error is thrown as BadLine and caught per
 * line, so its message carries the line number. The changes go to a copy that replaces the
 * caller's script only when every line parses.
 */
#include "ScriptText.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace qvtest {
namespace {

// quoted tells a quoted text from a bare word, so a quoted "nothing" is text and not the none
// word.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown for any error within one line and caught only in applyScriptText.
class BadLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// pos points at the opening quote on entry and just past the closing quote on return. The escapes
// are \\, \", \n, \r, \t, \0 and \x with exactly two hex digits, so \x41 gives byte 0x41. A
// backslash at the end of the line or a missing closing quote counts as unterminated text.
std::string unescape(std::string_view line, std::size_t& pos) {
    std::string out;
    ++pos;  // opening quote
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size()) break;
        char e = line[pos++];
        switch (e) {
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '0':
            out += '\0';
            break;
        case 'x': {
            // Each digit is checked against the line's end, so a short \x4 at the end of the line
            // fails instead of reading past it.
            int hi = pos < line.size() ? hexDigit(line[pos]) : -1;
            int lo = pos + 1 < line.size() ? hexDigit(line[pos + 1]) : -1;
            if (hi < 0 || lo < 0) throw BadLine("\\x needs two hex digits");
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default:
            throw BadLine(std::string("unknown escape \\") + e);
        }
    }
    throw BadLine("unterminated text");
}

// Blanks, tabs and carriage returns separate words, so a CRLF ending leaves no stray \r token. A
// quote starts a text that may hold blanks and ends at its closing quote even when no blank
// follows it.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        char c = line[pos];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++pos;
        } else if (c == '"') {
            tokens.push_back({unescape(line, pos), true});
        } else {
            std::size_t end = line.find_first_of(" \t\r", pos);
            if (end == std::string_view::npos) end = line.size();
            tokens.push_back({std::string(line.substr(pos, end - pos)), false});
            pos = end;
        }
    }
    return tokens;
}

// Accepts an optional sign and then decimal or 0x hex. The whole word must be the number, and its
// value must lie in min..max. For example, 0x3E9 gives 1001, 0x fails because strtoll stops at the
// x, and 99999999999 is out of int32 range.
std::int64_t number(const Token& token, std::int64_t min, std::int64_t max) {
    const std::string& s = token.text;
    if (token.quoted || s.empty()) throw BadLine("number expected");
    std::size_t digits = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    int base = 10;
    if (s.compare(digits, 2, "0x") == 0 || s.compare(digits, 2, "0X") == 0) base = 16;
    // errno is cleared first because strtoll only sets it on overflow.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(s.c_str(), &end, base);
    // end equal to the start of the digits catches a sign with no digits after it.
    if (errno != 0 || *end != '\0' || end == s.c_str() + digits) throw BadLine("bad number " + s);
    if (value < min || value > max) throw BadLine("number out of range " + s);
    return value;
}

std::int32_t int32(const Token& token) {
    return static_cast<std::int32_t>(number(token, INT32_MIN, INT32_MAX));
}

// A negative value fails here, which is why handle -1 is rejected.
std::uint32_t uint32(const Token& token) { return static_cast<std::uint32_t>(number(token, 0, UINT32_MAX)); }

const std::string& quotedText(const Token& token) {
    if (!token.quoted) throw BadLine("quoted text expected");
    return token.text;
}

// A quoted text, or the given bare word meaning none.
std::optional<std::string> textOr(const Token& token, std::string_view noneWord) {
    if (token.quoted) return token.text;
    if (token.text == noneWord) return std::nullopt;
    throw BadLine("quoted text or " + std::string(noneWord) + " expected");
}

// t always has at least one token, because applyScriptText skips lines with no non-blank
// character. The message counts arguments without the command word.
void expectCount(const std::vector<Token>& t, std::size_t count) {
    if (t.size() != count) throw BadLine(t[0].text + " takes " + std::to_string(count - 1) + " arguments");
}

bool yesOrNo(const std::vector<Token>& t) {
    expectCount(t, 2);
    if (t[1].quoted || (t[1].text != "yes" && t[1].text != "no")) throw BadLine("yes or no expected");
    return t[1].text == "yes";
}

// keyArguments receives how many key numbers follow the name: two for get_info (type and code),
// one for set_option (code) and none otherwise. The number returned is what setResults switches
// on.
std::int32_t functionKey(const std::string& name, std::size_t& keyArguments) {
    static const struct {
        const char* name;
        std::int32_t key;
        std::size_t arguments;
    } functions[] = {{"get_info", 1, 2}, {"clear_options", 2, 0}, {"set_option", 3, 1},
                     {"precheck", 4, 0}, {"execute", 5, 0},       {"get_message", 6, 0}};
    for (const auto& f : functions) {
        if (name == f.name) {
            keyArguments = f.arguments;
            return f.key;
        }
    }
    throw BadLine("unknown function " + name);
}

// For example, result get_info 2 0x3E9 -1 2 sets the list {-1, 2} for type 2 and code 1001. At
// least one value must follow the key numbers.
void applyResult(const std::vector<Token>& t, EngineScript& script) {
    if (t.size() < 2) throw BadLine("result needs a function");
    std::size_t keyArguments = 0;
    std::int32_t function = functionKey(t[1].text, keyArguments);
    if (t.size() < 3 + keyArguments) throw BadLine("result needs at least one value");
    std::int32_t infoType = 0, optionCode = 0;
    if (keyArguments == 2) {
        infoType = int32(t[2]);
        optionCode = int32(t[3]);
    } else if (keyArguments == 1) {
        optionCode = int32(t[2]);
    }
    std::vector<std::int32_t> results;
    for (std::size_t i = 2 + keyArguments; i < t.size(); ++i) results.push_back(int32(t[i]));
    script.setResults(function, infoType, optionCode, std::move(results));
}

void applyCommand(const std::vector<Token>& t, EngineScript& script) {
    const std::string& command = t[0].text;
    if (t[0].quoted) throw BadLine("command expected");
    if (command == "result") {
        applyResult(t, script);
    } else if (command == "info") {
        expectCount(t, 4);
        // info stores the quoted bytes as given, while info_text appends one NUL.
        script.infoBytes[{int32(t[1]), int32(t[2])}] = quotedText(t[3]);
    } else if (command == "info_text") {
        expectCount(t, 4);
        script.infoBytes[{int32(t[1]), int32(t[2])}] = quotedText(t[3]) + '\0';
    } else if (command == "info_size") {
        expectCount(t, 3);
        std::uint32_t size = uint32(t[2]);
        std::string bytes;
        // Stored little-endian under info type 2, so 40960 becomes the bytes 00 A0 00 00.
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((size >> (8 * i)) & 0xFF);
        script.infoBytes[{2, int32(t[1])}] = bytes;
    } else if (command == "message") {
        expectCount(t, 3);
        script.messages[int32(t[1])] = textOr(t[2], "nothing");
    } else if (command == "uninstall") {
        expectCount(t, 2);
        script.uninstallText = textOr(t[1], "nothing");
    } else if (command == "handle") {
        expectCount(t, 2);
        script.handle = uint32(t[1]);
    } else if (command == "status") {
        expectCount(t, 3);
        // The word null stands for a null pointer. For error, retry is allowed only as an optional
        // third argument.
        script.steps.push_back({false, int32(t[1]), textOr(t[2], "null"), false});
    } else if (command == "error") {
        if (t.size() != 3 && t.size() != 4) throw BadLine("error takes 2 or 3 arguments");
        bool retry = false;
        if (t.size() == 4) {
            if (t[3].quoted || t[3].text != "retry") throw BadLine("retry expected");
            retry = true;
        }
        script.steps.push_back({true, int32(t[1]), textOr(t[2], "null"), retry});
    } else if (command == "stop_result") {
        expectCount(t, 2);
        script.stopResult = int32(t[1]);
    } else if (command == "stop_ends_callbacks") {
        script.stopEndsCallbacks = yesOrNo(t);
    } else if (command == "record_apartment") {
        script.recordApartment = yesOrNo(t);
    } else {
        throw BadLine("unknown command " + command);
    }
}

}  // namespace

// The loop runs while start <= size, so a last line without a newline is still read. After a
// trailing newline, the empty extra line is skipped.
ScriptError applyScriptText(std::string_view text, EngineScript& script) {
    EngineScript changed = script;
    std::int32_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        try {
            applyCommand(tokenize(line), changed);
        } catch (const BadLine& e) {
            return {lineNumber, "line " + std::to_string(lineNumber) + ": " + e.what()};
        }
    }
    script = std::move(changed);
    return {};
}

}  // namespace qvtest
