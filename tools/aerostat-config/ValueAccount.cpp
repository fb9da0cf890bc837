// Sections:
// - Numbers as written: plain decimals and integers, hexadecimal.
// - Advice: what to write instead.
// - One account for each kind of setting.

#include "tools/aerostat-config/ValueAccount.h"

#include "config/IniReader.h"
#include "config/KeyNames.h"
#include "config/LetterCase.h"
#include "config/NumberConversion.h"
#include "config/PadButtons.h"
#include "config/Settings.h"
#include "tools/aerostat-config/PlayerNames.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace {

// ---- Numbers as written ----

// The numbers players write are scanned by hand: a regular expression matcher recurses once a
// character and overflows the stack on a value of megabytes.

std::size_t skipSign(std::string_view text, std::size_t at) {
    // Only one leading sign is skipped, so in "+-5" the second sign stays where the digit scan
    // stops, and every caller then rejects the value.
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at;
}

// Digits with at most one point among or around them, and an optional exponent: "65.0", "-.5",
// "2.", "1e3".
bool isPlainDecimal(std::string_view text) {
    // Traces: "-.5" gives first 1 and end 1 with no digits; the point gives 1 digit and end 3, the
    // text's size, so it is true. "." alone has no digits, so it is false.
    const std::size_t first = skipSign(text, 0);
    std::size_t end = skipDigits(text, first);
    std::size_t digits = end - first;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
    // An exponent is only looked at after at least one digit, so "e5" fails. An exponent without
    // digits clears the count: for "1e", the scan ends at 2, which is the exponent's start, so
    // digits becomes 0 and the text is rejected.
    if (digits > 0 && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t exponent = skipSign(text, end + 1);
        end = skipDigits(text, exponent);
        digits = end > exponent ? digits : 0;
    }
    return digits > 0 && end == text.size();
}

bool isPlainInteger(std::string_view text) {
    const std::size_t first = skipSign(text, 0);
    const std::size_t end = skipDigits(text, first);
    // end > first demands at least one digit, so "-" or "" is false.
    return end > first && end == text.size();
}

bool isHexadecimal(std::string_view text) {
    // Only the prefix is checked. "0x" with nothing after it still counts as hexadecimal, and
    // decimalOfHexadecimal then gives "".
    const std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    return text.substr(digits).starts_with("0x") || text.substr(digits).starts_with("0X");
}

// "0xBA" as the decimal code a player should write instead, or "" when no hex digits follow.
std::string decimalOfHexadecimal(std::string_view text) {
    // The callers check the prefix first, so the first x or X is the one in it. For example,
    // "-0x1A" starts its digits at 3, parses "1A" as 26, and gives "-26". from_chars stops at the
    // first character that is not a hex digit. It reports an error only when no digit comes first
    // or the value overflows int64_t, and both give "".
    const std::size_t digits = text.find_first_of("xX") + 1;
    int64_t code = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + text.size(), code, 16);
    return result.ec == std::errc{} ? std::to_string(text.starts_with('-') ? -code : code) : "";
}

// ---- Advice ----

bool isQuoted(std::string_view text) {
    // Either quote mark is accepted, but both ends must carry the same one. A lone quote character
    // fails the size test.
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front();
}

std::string_view unquoted(std::string_view text) {
    return isQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

// "0,9" as the number a decimal comma meant: "use a point: 0.9".
std::string pointAdvice(std::string_view written) {
    // Exactly one comma is needed, so "1,000,5" gets no advice. The pointed text must then be a
    // plain decimal: "0,9" becomes "0.9" and gets advice, while "," becomes "." and gets none.
    if (std::count(written.begin(), written.end(), ',') != 1) {
        return "";
    }
    std::string pointed(written);
    pointed[pointed.find(',')] = '.';
    return isPlainDecimal(pointed) ? "use a point: " + pointed : "";
}

// A ";" right after a value that would read whole without it does not start a comment.
std::string gluedCommentAdvice(std::string_view written, bool (*readsWhole)(std::string_view)) {
    // Only the first ";" counts. For "1.5;x", the part "1.5" reads whole as a decimal, so the
    // value gets the advice about the space.
    const std::size_t semicolon = written.find(';');
    return semicolon != std::string_view::npos && readsWhole(written.substr(0, semicolon))
               ? "a comment needs a space before its \";\""
               : "";
}

bool isOnOffWord(std::string_view text) {
    return text == "true" || text == "false";
}

bool isButtonPair(std::string_view text) {
    return readPadCombo(text).problem == PadComboProblem::none;
}

std::string quotesAdvice(std::string_view written) {
    return isQuoted(written) ? "remove the quotes" : "";
}

// "write 117 (F6), or aerostat-config set iSpawnKey F6" for a key's name.
std::string keyNameAdvice(std::string_view written) {
    // A code of 0 from keyCodeOfName is taken to mean the name matched no key. A name with a space
    // is quoted so that it stays one argument of the set command. Only the description's text
    // before its first comma goes in the parentheses, or all of it when it has no comma.
    const int32_t code = keyCodeOfName(written);
    if (code == 0) {
        return "";
    }
    const std::string name(written);
    const std::string argument = name.find(' ') == std::string::npos ? name : inQuotes(name);
    const std::string description = describeKeyCode(code);
    return "write " + std::to_string(code) + " (" + description.substr(0, description.find(',')) +
           "), or aerostat-config set " + keySpawnKey + " " + argument;
}

// "R1 is RB; PlayStation Cross is A: write RB+A".
std::string playStationAdvice(std::string_view combo) {
    const PlayStationCombo meant = fromPlayStationNames(combo);
    if (meant.names.empty()) {
        return "";
    }
    // The PlayStation names are always given. The ": write hold+press" part is added only when the
    // translated combo reads without a problem.
    std::string advice = meant.names;
    const PadComboReading reading = readPadCombo(meant.combo);
    if (reading.problem == PadComboProblem::none) {
        advice += ": write ";
        advice += reading.hold->name;
        advice += '+';
        advice += reading.press->name;
    }
    return advice;
}

// The first advice that applies; "" when none does.
std::string firstAdvice(std::initializer_list<std::string> advice) {
    // The order of the arguments is their priority. Every argument is built before the call, and
    // this function only picks the first one that is not empty.
    for (const std::string& text : advice) {
        if (!text.empty()) {
            return text;
        }
    }
    return "";
}

// ---- One account for each kind ----

// A value not read as written: "fRotationSpeed=\"0,9\" reads as 0.0: use a point: 0.9".
ValueRemark readsAs(const SettingRule& rule, const std::string& value, const std::string& reading,
                    const std::string& advice) {
    // true marks the remark as a problem. The advice is also kept apart from the text so callers
    // can offer it on its own.
    return {settingInQuotes(rule, value) + " reads as " + reading + ": " + advice, true, advice};
}

void accountNumber(const SettingRule& rule, const std::string& value, ValueAccount& account) {
    // The reading comes from the same conversion the loader uses. The plain-decimal test looks at
    // the value without its comment. A problem remark is added before the note on the number's
    // effect, and both can be present.
    const float number = stringToFloat(value);
    account.reading = formatFloat(number);
    const std::string_view written = valueWithoutComment(value);
    if (!isPlainDecimal(written)) {
        account.remarks.push_back(
            readsAs(rule, value, account.reading,
                    firstAdvice({pointAdvice(written), gluedCommentAdvice(written, isPlainDecimal),
                                 "write a plain decimal number"})));
    }
    const std::string effect = rule.numberEffect(number);
    if (!effect.empty()) {
        account.remarks.push_back({settingInQuotes(rule, value) + ": " + effect, false, ""});
    }
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Anything but a value beginning with "true" reads as false: the words for off are read as
// meant, the others not.
void accountOnOff(const SettingRule& rule, const std::string& value, ValueAccount& account) {
    // A value that is exactly "true" or "false" needs no remark. A value that reads as true
    // without being exactly "true" is a problem. For example, "true;x" gets the advice about the
    // space before a comment, because "true" alone is an on/off word; any other such value gets
    // the four-letters advice.
    const bool on = readsAsTrue(value);
    account.reading = on ? "true" : "false";
    const std::string_view written = valueWithoutComment(value);
    if (written == "true" || written == "false") {
        return;
    }
    if (on) {
        account.remarks.push_back(
            readsAs(rule, value, account.reading,
                    firstAdvice({gluedCommentAdvice(written, isOnOffWord),
                                 "only its first four letters are looked at"})));
        return;
    }
    // The words for off are compared after one pair of quotes is removed and ASCII letters are
    // lowered. So "NO", "'Off'" and "False" get a note, not a problem.
    const std::string meaning = lowerAscii(std::string(unquoted(written)));
    if (isOneOf(meaning, {"false", "no", "off", "0", "n", "disable", "disabled"})) {
        account.remarks.push_back({settingInQuotes(rule, value) +
                                       " reads as false, as meant: the plug-in reads anything "
                                       "but true as false",
                                   false, ""});
        return;
    }
    // Any other value, such as "yes" or "\"true\"", turns the setting off against what was
    // written. A quoted value gets the advice to remove its quotes first.
    account.remarks.push_back(
        readsAs(rule, value, account.reading,
                firstAdvice({quotesAdvice(written), "only true, in lower case, turns it on"})));
}

void accountKeyCode(const SettingRule& rule, const std::string& value, ValueAccount& account) {
    const int32_t code = stringToInt(value);
    account.reading = std::to_string(code) + " (" + describeSpawnKey(code) + ")";
    const std::string_view written = valueWithoutComment(value);
    // Hexadecimal is tested before the integer form, because "0x75" would also fail isPlainInteger
    // but gets more specific advice here. The key-code range test below is separate from both and
    // adds a note, not a problem.
    if (isHexadecimal(written)) {
        const std::string decimal = decimalOfHexadecimal(written);
        account.remarks.push_back(
            readsAs(rule, value, std::to_string(code),
                    "hexadecimal is not read" +
                        (decimal.empty() ? "" : "; write the decimal code " + decimal)));
    } else if (!isPlainInteger(written)) {
        account.remarks.push_back(readsAs(rule, value, std::to_string(code),
                                          firstAdvice({gluedCommentAdvice(written, isPlainInteger),
                                                       "write a plain decimal number"})));
    }
    if (!isKeyCode(code)) {
        account.remarks.push_back({"key code " + std::to_string(code) +
                                       " is not one of the key codes, " + keyCodeRange() +
                                       ": no key spawns a balloon",
                                   false, ""});
    }
}

// Anything but two different button names turns the gamepad spawn off; an empty value is off by
// choice.
void accountPadCombo(const SettingRule& rule, const std::string& value, ValueAccount& account) {
    const PadComboReading reading = readPadCombo(value);
    account.reading = describePadCombo(reading);
    // An empty value turns the gamepad spawn off by choice, so, like a valid pair, it gets no
    // remark. Any other problem gets a remark even when no advice applies, and advice is then left
    // out of the parentheses.
    if (reading.problem == PadComboProblem::none || reading.problem == PadComboProblem::empty) {
        return;
    }
    const std::string_view written = valueWithoutComment(value);
    const std::string advice = firstAdvice({quotesAdvice(written), playStationAdvice(written),
                                            gluedCommentAdvice(written, isButtonPair)});
    account.remarks.push_back({settingInQuotes(rule, value) + ": the gamepad spawn is " +
                                   account.reading + (advice.empty() ? "" : " (" + advice + ")"),
                               true, advice});
}

// The problems, or the notes, joined by "; ".
std::string remarksOf(const ValueAccount& account, bool problems) {
    // Remarks keep the order in which the account added them.
    std::string joined;
    for (const ValueRemark& remark : account.remarks) {
        if (remark.problem == problems) {
            joined += (joined.empty() ? "" : "; ") + remark.text;
        }
    }
    return joined;
}

// For a key code, the name is tried twice: without its quotes, and as the whole trimmed value.
// This catches a value like ";", which the comment stripping would otherwise empty. Other kinds
// try only quote and decimal-comma advice. The text joins the conversion failure, the plug-in's
// message, and any advice.
std::string failureOf(const SettingRule& rule, const std::string& value, const std::string& error) {
    const std::string_view written = valueWithoutComment(value);
    // ";" names a key too, though it would start a comment.
    const std::string advice =
        rule.kind == SettingKind::keyCode
            ? firstAdvice({quotesAdvice(written), keyNameAdvice(unquoted(written)),
                           keyNameAdvice(trimmedView(value))})
            : firstAdvice({quotesAdvice(written), pointAdvice(written)});
    return conversionFailureText(rule.key, &value, error) + pluginMessage(error) +
           (advice.empty() ? "" : "; " + advice);
}

} // namespace

ValueAccount accountOfValue(const SettingRule& rule, const std::string& value) {
    ValueAccount account;
    // A value that fails conversion keeps only the failure: its reading and remarks stay empty.
    const std::string error = conversionError(rule, value);
    if (!error.empty()) {
        account.failure = failureOf(rule, value, error);
        return account;
    }
    // A kind not listed here leaves the account empty.
    switch (rule.kind) {
    case SettingKind::number:
        accountNumber(rule, value, account);
        break;
    case SettingKind::onOff:
        accountOnOff(rule, value, account);
        break;
    case SettingKind::keyCode:
        accountKeyCode(rule, value, account);
        break;
    case SettingKind::padCombo:
        accountPadCombo(rule, value, account);
        break;
    }
    return account;
}

std::string whyNotAsWritten(const SettingRule& rule, const std::string& value) {
    // A conversion failure is prefixed with the setting's key. Otherwise only the problem remarks
    // are joined, which gives "" when there are none.
    const ValueAccount account = accountOfValue(rule, value);
    if (!account.failure.empty()) {
        return std::string(rule.key) + ": " + account.failure;
    }
    return remarksOf(account, true);
}

std::string notesOnValue(const SettingRule& rule, const std::string& value) {
    // The account is built anew on each call, so asking for both the problems and the notes
    // converts the value twice.
    return remarksOf(accountOfValue(rule, value), false);
}
