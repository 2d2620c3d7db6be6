#include "ui/project/strict_json.h"

#include <set>

#include "calc/failure.h"

namespace ui {

namespace {

// Far deeper than any design; keeps the recursion off the stack's end. The
// most objects and lists one may lie in, an empty one counted as any.
constexpr int kDeepest = 512;
// String and Escape both use this, so text that ends in the middle of an escape gets the same
// report as text with no closing quote.
constexpr const char* kUnended = "um texto não termina (falta a aspa que o fecha)";

// Writes the low `digits` hex digits of `code` in upper case, zero-padded, filling from the right;
// any higher digits are dropped. Example: Hex(0x1F, 4) gives "001F".
std::string Hex(unsigned code, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, code >>= 4)
        hex[static_cast<std::size_t>(i)] = kDigits[code & 0xF];
    return hex;
}

// The length of the valid UTF-8 character `text` starts with (no overlong
// form, no surrogate, nothing above U+10FFFF), or 0.
std::size_t Utf8CharacterLength(std::string_view text) {
    // Past the end this returns 0, so a character cut short fails the range or continuation test
    // instead of reading beyond the view.
    const auto byte = [text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // E0 raises `low` to A0 and F0 raises it to 90, refusing overlong forms. ED lowers `high` to
    // 9F, refusing surrogates, and F4 lowers it to 8F, keeping within U+10FFFF. Lead bytes 80..C1
    // and F5..FF fall to the else branch and give 0.
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// Example: U+00E9 becomes C0|3 = C3, then 80|29 = A9. Escape passes at most U+10FFFF here and
// never a lone surrogate.
void AppendUtf8(std::string& out, char32_t code) {
    const auto add = [&out](unsigned byte) { out += static_cast<char>(byte); };
    if (code < 0x80) {
        add(code);
    } else if (code < 0x800) {
        add(0xC0 | (code >> 6));
        add(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        add(0xE0 | (code >> 12));
        add(0x80 | ((code >> 6) & 0x3F));
        add(0x80 | (code & 0x3F));
    } else {
        add(0xF0 | (code >> 18));
        add(0x80 | ((code >> 12) & 0x3F));
        add(0x80 | ((code >> 6) & 0x3F));
        add(0x80 | (code & 0x3F));
    }
}

class Checker {
  public:
    explicit Checker(std::string_view text) : text_(text) {}

    std::optional<JsonProblem> Run() {
        // The mark is skipped only at offset 0, so a mark anywhere else is an error.
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
        // The trailing-content check runs only after a good value, so it cannot overwrite an
        // earlier problem.
        if (Value(0)) {
            Space();
            if (at_ < text_.size()) Fail("há mais conteúdo depois do fim do JSON");
        }
        return problem_;
    }

  private:
    // Returns -1 at the end, which differs from every byte value 0..255; each `c < 0` test means
    // the text has ended.
    int Peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
    static bool Digit(int c) { return c >= '0' && c <= '9'; }

    // The offset is at_ at the moment of the call. Callers that want the report placed at an
    // earlier byte, such as a repeated key or a bad escape, reset at_ before calling.
    bool Fail(std::string description) {
        problem_ = JsonProblem{at_, std::move(description)};
        return false;
    }

    void Space() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') ++at_;
    }

    bool Value(int depth) {
        Space();
        const int c = Peek();
        // The depth is checked before a container is entered. The k-th nested bracket is met at
        // depth k-1, so 512 nested containers pass and the 513th fails.
        if ((c == '{' || c == '[') && depth >= kDeepest)
            return Fail("há objetos ou listas uns dentro dos outros demais");
        if (c == '{') return Object(depth);
        if (c == '[') return Array(depth);
        if (c == '"') {
            std::string ignored;
            return String(ignored);
        }
        if (c == '-' || Digit(c)) return Number();
        // The literals are matched as prefixes only: "truex" passes here and then fails as
        // trailing content, or as a missing "," inside a list.
        for (std::string_view word : {"true", "false", "null"})
            if (text_.substr(at_).starts_with(word)) {
                at_ += word.size();
                return true;
            }
        if (c < 0) return Fail("o conteúdo termina antes do fim do JSON");
        return Fail("era esperado um valor");
    }

    bool Object(int depth) {
        ++at_;
        // This set is per object, so the same key may appear again in a sibling or nested object.
        std::set<std::string> keys;
        Space();
        // The comma operator moves past the brace and then yields true.
        if (Peek() == '}') return ++at_, true;
        for (;;) {
            Space();
            if (Peek() != '"') return Fail("era esperada uma chave entre aspas");
            const std::size_t start = at_;
            std::string key;
            if (!String(key)) return false;
            if (!keys.insert(key).second) {
                // Points the report at the opening quote of the second occurrence instead of at
                // its end.
                at_ = start;
                return Fail("a chave " + calc::QuotedText(key) +
                            " aparece duas vezes no mesmo objeto");
            }
            Space();
            if (Peek() != ':') return Fail("era esperado \":\" depois da chave");
            ++at_;
            if (!Value(depth + 1)) return false;
            Space();
            if (Peek() == '}') return ++at_, true;
            if (Peek() != ',') return Fail("era esperado \",\" ou \"}\"");
            ++at_;
        }
    }

    bool Array(int depth) {
        ++at_;
        Space();
        if (Peek() == ']') return ++at_, true;
        for (;;) {
            if (!Value(depth + 1)) return false;
            Space();
            if (Peek() == ']') return ++at_, true;
            if (Peek() != ',') return Fail("era esperado \",\" ou \"]\"");
            ++at_;
        }
    }

    // Follows the JSON number grammar without checking magnitude, so "1e999" passes. After a
    // leading 0 no further integer digits are read, so in "01" the "1" fails later as extra
    // content.
    bool Number() {
        const auto digits = [this] {
            const std::size_t start = at_;
            while (Digit(Peek())) ++at_;
            return at_ > start;
        };
        if (Peek() == '-') ++at_;
        if (Peek() == '0') {
            ++at_;
        } else if (!digits()) {
            return Fail("número inválido");
        }
        // Skips the dot, then needs at least one digit, so "1." fails.
        if (Peek() == '.' && (++at_, !digits())) return Fail("número inválido");
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!digits()) return Fail("número inválido");
        }
        return true;
    }

    // Decodes the text at the opening quote into `out` (UTF-8).
    bool String(std::string& out) {
        ++at_;
        for (;;) {
            const int c = Peek();
            if (c < 0) return Fail(kUnended);
            if (c == '"') return ++at_, true;
            // Only raw bytes below 0x20 are refused; 0x7F passes, and bytes from 0x80 up must form
            // valid UTF-8.
            if (c < 0x20) {
                return Fail("um texto tem um caractere de controle (U+" + Hex(unsigned(c), 4) +
                            ") sem escape");
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
                continue;
            }
            const std::size_t length = Utf8CharacterLength(text_.substr(at_));
            if (length == 0) return Fail("um texto tem bytes que não são UTF-8 válido");
            out += text_.substr(at_, length);
            at_ += length;
        }
    }

    bool Escape(std::string& out) {
        // The two strings are aligned by index: 'n' sits at index 5 in both, giving '\n'.
        static constexpr std::string_view kEscapes = "\"\\/bfnrt";
        static constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        const std::size_t start = at_++;
        const int c = Peek();
        if (const std::size_t i = kEscapes.find(static_cast<char>(c));
            c > 0 && i != kEscapes.npos) {
            out += kMeanings[i];
            return ++at_, true;
        }
        if (c < 0) return Fail(kUnended);
        if (c != 'u') {
            at_ = start;
            // A control character or a broken byte is not shown as it is.
            const std::size_t shown =
                c < 0x20 ? 1 : 1 + Utf8CharacterLength(text_.substr(start + 1));
            return Fail("a sequência de escape \"" + std::string(text_.substr(start, shown)) +
                        "\" não existe em JSON");
        }
        unsigned code = 0;
        if (!Hex4(start, code)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            const std::size_t second = at_;
            if (text_.substr(at_).starts_with("\\u") && (++at_, Hex4(second, low)) &&
                low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            // If the second escape's digits were bad, Hex4 has already reported at that escape.
            // Otherwise the report goes to the backslash of the first escape, naming the high
            // half.
            if (problem_) return false;
            at_ = start;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            at_ = start;
        } else {
            AppendUtf8(out, code);
            return true;
        }
        return Fail("o escape \"\\u" + Hex(code, 4) +
                    "\" é metade de um par UTF-16 (surrogate) sem a outra metade");
    }

    // Reads the four hex digits after "\u", the escape starting at `start`.
    bool Hex4(std::size_t start, unsigned& code) {
        // `start` lets a failure point at the backslash. `code` must start at 0: "00e9" builds up
        // to 0xE9.
        ++at_;  // the 'u'
        for (int i = 0; i < 4; ++i, ++at_) {
            const int c = Peek();
            const int value = Digit(c)               ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (value < 0) {
                at_ = start;
                return Fail("um escape \"\\u\" sem quatro algarismos hexadecimais");
            }
            code = code * 16 + static_cast<unsigned>(value);
        }
        return true;
    }

    // This is a view: the caller's bytes must outlive the Checker, which StrictJsonProblem ensures
    // by using it within one expression.
    std::string_view text_;
    std::size_t at_ = 0;
    std::optional<JsonProblem> problem_;
};

}  // namespace

std::optional<JsonProblem> StrictJsonProblem(std::string_view text) { return Checker(text).Run(); }

}  // namespace ui
