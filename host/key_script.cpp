// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/key_script.h"

#include <cctype>
#include <cstdlib>

#include "lib/platform/code_page.h"
#include "lib/platform/key_table.h"

namespace astralux::host {

namespace {

// Turns key script text into a list of items in one pass from left to right, taking one plain
// character or one whole brace item a turn. The byte offset drives the loop, while line and column
// are carried along for the items and the messages. Problems go through fail, which throws, so a
// caller gets the complete list or none of it. Command words and key names are compared in upper
// case; the arguments keep theirs.
std::string upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char, which a byte beyond ASCII can
    // be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] void fail(int line, int column, const std::string& what) {
    throw ScriptError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

}  // namespace

std::vector<ScriptItem> parseKeyScript(const std::string& text) {
    std::vector<ScriptItem> items;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            column = 1;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\t') {
            ++i;
            ++column;
            continue;
        }
        ScriptItem item;
        item.line = line;
        item.column = column;
        // The closing brace of an item is consumed with the item, so one met here stands alone.
        if (c == '}') fail(line, column, "'}' without '{' (type it as {}})");
        if (c != '{') {
            // A character beyond ASCII is the key that types it: its code
            // page code, or the bell when the machine has no such character.
            const platform::Utf8Character typed = platform::firstUtf8Character(std::string_view(text).substr(i));
            if (!typed.character) fail(line, column, "not UTF-8 text");
            if (*typed.character < 128) {
                item.codes = std::string(1, c);
            } else if (const auto code = platform::codeOfUnicode(*typed.character)) {
                item.codes = std::string(1, static_cast<char>(*code));
            } else {
                item.bell = true;
            }
            items.push_back(item);
            // The offset moves by bytes and the column by characters: a two-byte letter adds 2 to
            // i and 1 to column.
            i += typed.length;
            ++column;
            continue;
        }
        // A brace item: the name runs to the first '}' after at least one character.
        const std::size_t close = text.find('}', i + 2);
        // Because the search began at i + 2, {}} closes at its second '}' and has the body "}".
        if (close == std::string::npos) fail(line, column, "'{' without '}'");
        const std::string body = text.substr(i + 1, close - i - 1);
        // Besides catching a forgotten '}', this keeps the line count right, as the brace path
        // below does not count newlines.
        if (body.find('\n') != std::string::npos) fail(line, column, "'{' without '}' on its line");
        // Splits at the first space: {until Main Menu} gives the word UNTIL and the argument "Main
        // Menu". Without a space the word is the whole body.
        const std::string word = upper(body.substr(0, body.find(' ')));
        const std::string argument = body.find(' ') == std::string::npos ? "" : body.substr(body.find(' ') + 1);
        if (word == "WAIT") {
            char* end = nullptr;
            const double seconds = std::strtod(argument.c_str(), &end);
            // Written as a negation so that "nan", which strtod accepts, fails along with negative
            // numbers. Infinity passes here and fails the upper limit below.
            if (argument.empty() || *end != '\0' || !(seconds >= 0))
                fail(line, column, "{WAIT n} needs a number of seconds");
            if (seconds > kLongestWaitSeconds)
                fail(line, column, "{WAIT n} waits at most " + std::to_string(kLongestWaitSeconds) + " seconds");
            item.kind = ScriptItem::Kind::Wait;
            item.seconds = seconds;
        } else if (word == "UNTIL") {
            if (argument.empty()) fail(line, column, "{UNTIL text} needs a text");
            item.kind = ScriptItem::Kind::Until;
            item.text = argument;
        } else if (word == "SNAP") {
            bool good = !argument.empty();
            for (char ch : argument)
                if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.')) good = false;
            if (!good) fail(line, column, "{SNAP name} needs a name of letters, digits, '-', '_' or '.'");
            item.kind = ScriptItem::Kind::Snap;
            item.text = argument;
        } else {
            // The lookup takes the whole body, not just the word before a space, so {F1 2} is not
            // read as {F1}.
            const std::string name = upper(body);
            const platform::NamedKey* key = platform::findNamedKey(name);
            if (name == "{" || name == "}") {
                item.codes = name;
            } else if (key) {
                item.codes = std::string(key->codes());
            } else {
                fail(line, column, "unknown key {" + body + "}");
            }
        }
        items.push_back(item);
        // Both braces count: {F1} adds 4 columns.
        column += static_cast<int>(close - i + 1);
        i = close + 1;
    }
    return items;
}

}  // namespace astralux::host
