// Sections:
// - Numbers as written: plain decimals and integers, hexadecimal.
// - Names players use: keys by name, PlayStation buttons.
// - Advice: what to write instead.
// - One account for each kind of setting.

#include "tools/aerostat-config/ValueAccount.h"

#include "config/IniReader.h"
#include "config/KeyNames.h"
#include "config/NumberConversion.h"
#include "config/Settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

namespace {

// ---- Numbers as written ----

// The numbers players write are scanned by hand: a regular expression matcher recurses once a
// character and overflows the stack on a value of megabytes.

std::size_t skipSign(std::string_view text, std::size_t at) {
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
    const std::size_t first = skipSign(text, 0);
    std::size_t end = skipDigits(text, first);
    std::size_t digits = end - first;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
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
    return end > first && end == text.size();
}

bool isHexadecimal(std::string_view text) {
    const std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    return text.substr(digits).starts_with("0x") || text.substr(digits).starts_with("0X");
}

// "0xBA" as the decimal code a player should write instead, or "" when no hex digits follow.
std::string decimalOfHexadecimal(std::string_view text) {
    const std::size_t digits = text.find_first_of("xX") + 1;
    int64_t code = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + text.size(), code, 16);
    return result.ec == std::errc{} ? std::to_string(text.starts_with('-') ? -code : code) : "";
}

// ---- Names players use ----

// A name as compared: lower case, without spaces, so "Num 5" is "num5".
std::string nameKey(std::string_view name) {
    std::string key;
    for (const char byte : name) {
        if (byte != ' ') {
            key += byte;
        }
    }
    return lowerAscii(key);
}

std::string withoutQuotes(std::string_view label) {
    if (label.size() >= 3 && label.front() == '"' && label.back() == '"') {
        label = label.substr(1, label.size() - 2);
    }
    return std::string(label);
}

// The names the key table gives a key, "NAME, words": the name, and the label the words give
// it: "F6" in "F6, the F6 key", "OEM_1" and ";" in "OEM_1, the \";\" key on a US layout", "SHIFT"
// and "Shift" in "SHIFT, either Shift key", "NUMPAD5" and "Num 5" in "NUMPAD5, 5 on the number
// pad", "MULTIPLY" and "Num *" in "MULTIPLY, \"*\" on the number pad".
std::vector<std::string> namesOfKey(int32_t code) {
    const std::string description = describeKeyCode(code);
    const std::size_t comma = description.find(", ");
    if (comma == std::string::npos) {
        return {};
    }
    std::vector<std::string> names = {description.substr(0, comma)};
    const std::string_view words = std::string_view(description).substr(comma + 2);
    const std::string_view numberPad = " on the number pad";
    if (words.ends_with(numberPad)) {
        names.push_back("Num " + withoutQuotes(words.substr(0, words.size() - numberPad.size())));
        return names;
    }
    const std::size_t keyWord = words.find(" key");
    for (const std::string_view start : {"the ", "either "}) {
        if (words.starts_with(start) && keyWord != std::string_view::npos) {
            names.push_back(withoutQuotes(words.substr(start.size(), keyWord - start.size())));
        }
    }
    return names;
}

struct PlayStationName {
    const char* name;
    const char* button; // the plug-in's name for it
    bool faceButton;    // named by its shape, as "PlayStation Cross"
};

constexpr std::array<PlayStationName, 10> playStationNames = {{
    {"Cross", "A", true},
    {"Circle", "B", true},
    {"Square", "X", true},
    {"Triangle", "Y", true},
    {"L1", "LB", false},
    {"R1", "RB", false},
    {"L2", "LT", false},
    {"R2", "RT", false},
    {"L3", "LS", false},
    {"R3", "RS", false},
}};

const PlayStationName* findPlayStationName(std::string_view name) {
    for (const PlayStationName& entry : playStationNames) {
        if (nameKey(name) == nameKey(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// ---- Advice ----

std::string setTo(const SettingRule& rule, const std::string& value) {
    return std::string(rule.key) + "=" + quoted(value);
}

bool isQuoted(std::string_view text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front();
}

std::string_view unquoted(std::string_view text) {
    return isQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

// "0,9" as the number a decimal comma meant: "use a point: 0.9".
std::string pointAdvice(std::string_view written) {
    if (std::count(written.begin(), written.end(), ',') != 1) {
        return "";
    }
    std::string pointed(written);
    pointed[pointed.find(',')] = '.';
    return isPlainDecimal(pointed) ? "use a point: " + pointed : "";
}

// A ";" right after a value that would read whole without it does not start a comment.
std::string gluedCommentAdvice(std::string_view written, bool (*readsWhole)(std::string_view)) {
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
    const int32_t code = keyCodeOfName(written);
    if (code == 0) {
        return "";
    }
    const std::string name(written);
    const std::string argument = name.find(' ') == std::string::npos ? name : inQuotes(name);
    return "write " + std::to_string(code) + " (" + namesOfKey(code).front() +
           "), or aerostat-config set " + keySpawnKey + " " + argument;
}

// The names between the "+" signs, trimmed.
std::vector<std::string_view> comboParts(std::string_view combo) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t plus = combo.find('+', start);
        parts.push_back(trimmedView(combo.substr(start, plus - start)));
        if (plus == std::string_view::npos) {
            return parts;
        }
        start = plus + 1;
    }
}

// "R1 is RB; PlayStation Cross is A: write RB+A".
std::string playStationAdvice(std::string_view combo) {
    const PlayStationCombo meant = fromPlayStationNames(combo);
    if (meant.names.empty()) {
        return "";
    }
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
    return {setTo(rule, value) + " reads as " + reading + ": " + advice, true, advice};
}

void accountNumber(const SettingRule& rule, const std::string& value, ValueAccount& account) {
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
        account.remarks.push_back({setTo(rule, value) + ": " + effect, false, ""});
    }
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Anything but a value beginning with "true" reads as false: the words for off are read as
// meant, the others not.
void accountOnOff(const SettingRule& rule, const std::string& value, ValueAccount& account) {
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
    const std::string meaning = lowerAscii(std::string(unquoted(written)));
    if (isOneOf(meaning, {"false", "no", "off", "0", "n", "disable", "disabled"})) {
        account.remarks.push_back({setTo(rule, value) +
                                       " reads as false, as meant: the plug-in reads anything "
                                       "but true as false",
                                   false, ""});
        return;
    }
    account.remarks.push_back(
        readsAs(rule, value, account.reading,
                firstAdvice({quotesAdvice(written), "only true, in lower case, turns it on"})));
}

void accountKeyCode(const SettingRule& rule, const std::string& value, ValueAccount& account) {
    const int32_t code = stringToInt(value);
    account.reading = std::to_string(code) + " (" + describeSpawnKey(code) + ")";
    const std::string_view written = valueWithoutComment(value);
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
    if (reading.problem == PadComboProblem::none || reading.problem == PadComboProblem::empty) {
        return;
    }
    const std::string_view written = valueWithoutComment(value);
    const std::string advice = firstAdvice({quotesAdvice(written), playStationAdvice(written),
                                            gluedCommentAdvice(written, isButtonPair)});
    account.remarks.push_back({setTo(rule, value) + ": the gamepad spawn is " + account.reading +
                                   (advice.empty() ? "" : " (" + advice + ")"),
                               true, advice});
}

// The problems, or the notes, joined by "; ".
std::string remarksOf(const ValueAccount& account, bool problems) {
    std::string joined;
    for (const ValueRemark& remark : account.remarks) {
        if (remark.problem == problems) {
            joined += (joined.empty() ? "" : "; ") + remark.text;
        }
    }
    return joined;
}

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
    const std::string error = conversionError(rule, value);
    if (!error.empty()) {
        account.failure = failureOf(rule, value, error);
        return account;
    }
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
    const ValueAccount account = accountOfValue(rule, value);
    if (!account.failure.empty()) {
        return std::string(rule.key) + ": " + account.failure;
    }
    return remarksOf(account, true);
}

std::string notesOnValue(const SettingRule& rule, const std::string& value) {
    return remarksOf(accountOfValue(rule, value), false);
}

int32_t keyCodeOfName(std::string_view name) {
    const std::string wanted = nameKey(trimmedView(name));
    if (wanted.empty()) {
        return 0;
    }
    for (int32_t code = lowestKeyCode; code <= highestKeyCode; ++code) {
        for (const std::string& known : namesOfKey(code)) {
            if (nameKey(known) == wanted) {
                return code;
            }
        }
    }
    return 0;
}

// An X beside PlayStation names is taken for Cross, as PlayStation players call it.
PlayStationCombo fromPlayStationNames(std::string_view combo) {
    const std::vector<std::string_view> parts = comboParts(combo);
    if (std::none_of(parts.begin(), parts.end(),
                     [](std::string_view part) { return findPlayStationName(part) != nullptr; })) {
        return {std::string(combo), ""};
    }
    PlayStationCombo meant;
    for (const std::string_view part : parts) {
        const PlayStationName* entry = findPlayStationName(part);
        if (entry == nullptr && nameKey(part) == "x") {
            entry = &playStationNames.front();
        }
        if (entry != nullptr) {
            const std::string phrase = std::string(entry->faceButton ? "PlayStation " : "") +
                                       entry->name + " is " + entry->button;
            if (meant.names.find(phrase) == std::string::npos) {
                meant.names += meant.names.empty() ? "" : "; ";
                meant.names += phrase;
            }
        }
        meant.combo += meant.combo.empty() ? "" : "+";
        meant.combo += entry != nullptr ? std::string_view(entry->button) : part;
    }
    return meant;
}

std::string playStationNameList() {
    std::string list;
    for (const PlayStationName& entry : playStationNames) {
        list += list.empty() ? "" : ", ";
        list += entry.name;
    }
    return list;
}
